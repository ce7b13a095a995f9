/*
 * Fills the shared history frame with six plain type boxes and a centred verdict column, whose
 * heading is handed to historyFrame.
 */
#include "reports/DataReportHHyou15.h"

namespace reports {

using namespace report;

report::Layout dataReportHHyou15Layout()
{
    Layout layout = historyFrame(
        QStringLiteral("DataReportHHyou15"),
        label(QStringLiteral("Label14"), 7920, 480, 1080, 240, QStringLiteral("判定")).setAlign(Align::Centre));
    // historyFrame creates Label15 without a caption; this lookup by name needs the frame to have
    // been built first.
    layout.item(QStringLiteral("Label15")).caption = QStringLiteral("【指定した各基準日における要素別の評価段階】");
    Section& detail = layout.section(SectionKind::Detail);
    for (int slot = 0; slot < 6; ++slot) {
        const HistorySlotPlace& at = kHistorySlotPlaces[slot];
        detail.add(field(QString::fromUtf8(kHistoryScoreBoxes[slot]), at.left, at.top, 1260, 240));
    }
    detail.add(field(QStringLiteral("Text17"), 7920, 240, 1080, 240)
                   .setAlign(Align::Centre)
                   .setFormat(QStringLiteral("#,##0.00")));
    return layout;
}

} // namespace reports
