#pragma once
// The two reports of the time-series form over the work table HHyou13: the
// list "時系列評価結果" and the rating-scale check "評価段階チェック". Each
// names the run's conditions under its title and the chosen dates over their
// columns; the columns of an empty slot print nothing.

#include "evaluation/history/HistoryStore.h"
#include "reports/ListRunner.h"

namespace history {

// DataReportHHyou13 on the time-series rows of the run.
reports::ListDefinition timeSeriesList(const Run& run);

// DataReportHHyou15 on the rating-scale check rows of the run.
reports::ListDefinition scaleCheckList(const Run& run);

} // namespace history
