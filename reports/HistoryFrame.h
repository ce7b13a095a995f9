#pragma once
// The frame both report layouts of the evaluation history share
// (DataReportHHyou13, DataReportHHyou15, both printing HHyou13): the headers
// and footer, and the six reference-date slots of the detail.

#include "platform/report/Layout.h"

#include <array>

namespace reports {

// The date slots of both layouts: the heading over each slot's column, and
// the score (or type) box of each slot.
inline const std::array<const char*, 6> kHistoryDateHeadings{"Label7",  "Label8",  "Label10",
                                                             "Label11", "Label12", "Label13"};
inline const std::array<const char*, 6> kHistoryScoreBoxes{"Text4", "Text6", "Text8", "Text11", "Text13", "Text15"};

// Left and top of each slot's column in the detail: three on each line.
struct HistorySlotPlace {
    int left;
    int top;
};
inline constexpr HistorySlotPlace kHistorySlotPlaces[6] = {{4200, 0},   {5440, 0},   {6680, 0},
                                                           {4200, 240}, {5440, 240}, {6680, 240}};

// The report header, page header and page footer that both layouts share;
// `lastHeading` is the caption over the last column.
report::Layout historyFrame(const QString& name, const report::Item& lastHeading);

} // namespace reports
