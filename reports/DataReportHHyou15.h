#pragma once
// The rating-scale check of the evaluation history (DataReportHHyou15,
// printing HHyou13): the rating-word type per reference date, and the verdict.

#include "reports/HistoryFrame.h"

namespace reports {

// DataReportHHyou15 as designed; a run sets its captions and binds its boxes.
report::Layout dataReportHHyou15Layout();

} // namespace reports
