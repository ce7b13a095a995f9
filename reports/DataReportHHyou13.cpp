#include "reports/DataReportHHyou13.h"

namespace reports {

using namespace report;

namespace {

// A slot's score and rating word share its 1240 twips: the word box is wide
// enough for a word of the four characters the company file keeps (full-width
// ones set a little smaller), and the score box still holds "評価なし" and a
// score in the thousands.
constexpr int kScoreWidth = 720;
constexpr int kGap = 40;
constexpr int kWordWidth = 460;

} // namespace

report::Layout dataReportHHyou13Layout()
{
    Layout layout = historyFrame(
        QStringLiteral("DataReportHHyou13"),
        label(QStringLiteral("Label14"), 7920, 480, 1080, 240, QStringLiteral("平均点")).setAlign(Align::Right));
    Section& detail = layout.section(SectionKind::Detail);
    for (int slot = 0; slot < 6; ++slot) {
        const HistorySlotPlace& at = kHistorySlotPlaces[slot];
        detail.add(field(QString::fromUtf8(kHistoryScoreBoxes[slot]), at.left, at.top, kScoreWidth, 240)
                       .setAlign(Align::Right));
        detail.add(
            field(QString::fromUtf8(kHistoryWordBoxes[slot]), at.left + kScoreWidth + kGap, at.top, kWordWidth, 240)
                .setAlign(Align::Centre));
    }
    detail.add(field(QStringLiteral("Text17"), 7920, 240, 1080, 240)
                   .setAlign(Align::Right)
                   .setFormat(QStringLiteral("#,##0.00")));
    return layout;
}

} // namespace reports
