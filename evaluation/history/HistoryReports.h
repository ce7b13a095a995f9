#pragma once
// The two reports of the time-series form over the rows of HHyou13: the list
// "時系列評価結果" and the rating-scale check "評価段階チェック". Each names the
// run's conditions under its title and the chosen dates over their columns;
// the columns of an empty slot print nothing.

#include "evaluation/history/HistoryStore.h"
#include "platform/report/Document.h"

namespace history {

// DataReportHHyou13 on the time-series rows of HHyou13.
report::Document timeSeriesDocument(db::CompanyConnection& conn, const Run& run);

// DataReportHHyou15 on the rating-scale check rows of HHyou13.
report::Document scaleCheckDocument(db::CompanyConnection& conn, const Run& run);

} // namespace history
