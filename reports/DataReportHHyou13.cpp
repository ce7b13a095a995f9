#include "reports/DataReportHHyou13.h"

namespace reports {

using namespace report;

report::Layout dataReportHHyou13Layout()
{
    Layout layout = historyFrame(
        QStringLiteral("DataReportHHyou13"),
        label(QStringLiteral("Label14"), 7920, 480, 1080, 240, QStringLiteral("平均点")).setAlign(Align::Right));
    Section& detail = layout.section(SectionKind::Detail);
    for (int slot = 0; slot < 6; ++slot) {
        const HistorySlotPlace& at = kHistorySlotPlaces[slot];
        detail.add(
            field(QString::fromUtf8(kHistoryScoreBoxes[slot]), at.left, at.top, 880, 240).setAlign(Align::Right));
        detail.add(
            field(QString::fromUtf8(kHistoryWordBoxes[slot]), at.left + 940, at.top, 240, 240).setAlign(Align::Centre));
    }
    detail.add(field(QStringLiteral("Text17"), 7920, 240, 1080, 240)
                   .setAlign(Align::Right)
                   .setFormat(QStringLiteral("#,##0.00")));
    return layout;
}

} // namespace reports
