#pragma once
// The report layouts of the evaluation history, both printing HHyou13: the
// time-series list (DataReportHHyou13: score and rating word per reference
// date, and the average) and the rating-scale check (DataReportHHyou15: the
// rating-word type per reference date, and the verdict).

#include "platform/report/Layout.h"

#include <array>

namespace reports {

// The date slots of both layouts: the heading over each slot's column, and
// the score (or type) box of each slot.
inline const std::array<const char*, 6> kHistoryDateHeadings{"Label7", "Label8", "Label10",
                                                            "Label11", "Label12", "Label13"};
inline const std::array<const char*, 6> kHistoryScoreBoxes{"Text4", "Text6", "Text8", "Text11", "Text13", "Text15"};
// The rating-word box of each slot (DataReportHHyou13 only).
inline const std::array<const char*, 6> kHistoryWordBoxes{"Text5", "Text7", "Text9", "Text12", "Text14", "Text16"};

// DataReportHHyou13 as designed; a run sets its captions and binds its boxes.
report::Layout dataReportHHyou13Layout();
// DataReportHHyou15 as designed; likewise.
report::Layout dataReportHHyou15Layout();

} // namespace reports
