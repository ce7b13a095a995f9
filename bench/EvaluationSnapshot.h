#pragma once
// The evaluation road's reference-date snapshot, as a case of the road finds
// it when the user clicks. Other cases leave other snapshots in the same
// tables (the personnel search's employees, the retirees, one sheet's
// evaluatees), and a snapshot of the same date is not necessarily this one.

#include "platform/db/Db.h"

#include <QDate>

namespace bench {

// Builds the evaluation snapshot of `date` once in the case's process, and
// again only when the snapshot tables no longer hold the rows it left.
void evaluationSnapshot(db::CompanyConnection& conn, const QDate& date);

} // namespace bench
