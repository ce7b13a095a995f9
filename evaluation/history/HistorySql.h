#pragma once
// The set statements behind a time-series run: the first date of every
// employee in the grade or position (HHyou13Sub), and the rows of HHyou13 as
// one INSERT ... SELECT over the run's employees with the results of each
// chosen date joined in. Every value is bound.

#include "evaluation/history/HistoryRun.h"
#include "platform/db/Db.h"

namespace history {

struct HistorySql {
    QString text;
    db::Params params;
};

// Empties HHyou13Sub and fills it, for each employee of the snapshot in the
// run's grade (or position), with his earliest transfer in it on or before
// the current date.
void refillFirstDates(db::CompanyConnection& conn, const Run& run);

// The statement that fills HHyou13 with the time series of the run.
HistorySql timeSeriesInsert(const Run& run);

// The statement that fills HHyou13 with the rating-scale check of the run.
HistorySql scaleCheckInsert(const Run& run);

} // namespace history
