#pragma once
// The adjustment-group check list: every adjustment category shown at a
// reference date with its shown adjustment groups, as the preparation carried
// them into the date. The rows go through the work table HHyou07.

#include "platform/db/Db.h"
#include "platform/report/Document.h"

#include <QDate>

namespace evaluation {

// Empties HHyou07 and fills it with one row per category and group code at
// the date, ordered by the codes as numbers; the category's name stands on
// its first row only. One transaction.
void fillAdjustmentGroupList(db::CompanyConnection& conn, const QDate& date);

// The check list of HHyou07's rows, ready for the preview.
report::Document adjustmentGroupListDocument(db::CompanyConnection& conn);

} // namespace evaluation
