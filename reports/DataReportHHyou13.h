#pragma once
// The time-series list of the evaluation history (DataReportHHyou13, printing
// HHyou13): score and rating word per reference date, and the average.

#include "reports/HistoryFrame.h"

namespace reports {

// The rating-word box of each date slot.
inline const std::array<const char*, 6> kHistoryWordBoxes{"Text5", "Text7", "Text9", "Text12", "Text14", "Text16"};

// DataReportHHyou13 as designed; a run sets its captions and binds its boxes.
report::Layout dataReportHHyou13Layout();

} // namespace reports
