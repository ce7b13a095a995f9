/*
 * Builds the evaluator error list on adjustmentReportLayout by filling the page header and a
 * two-line detail. Both bands loop over the same eight slots of kSlotLeft, so headings stand over
 * their values: slots 0 to 3 are right-aligned figures with an upper and a lower box, slots 4 to 7
 * centred marks with one box between the two lines. Field names are computed from the slot number,
 * and the run addresses the fields by those names.
 */
#include "reports/DataReportHHyou11.h"

#include "reports/AdjustmentLayouts.h"

namespace reports {

namespace {

// The left edges of the value slots Text3 to Text10 (upper line) and Text11 to
// Text14 (lower line, under Text3 to Text6).
constexpr int kSlotLeft[] = {2700, 3400, 4400, 5400, 6500, 7250, 8000, 8750};
constexpr int kCountWidth = 650;
constexpr int kValueWidth = 950;
constexpr int kMarkWidth = 700;
constexpr int kLine = 250;

QString textName(int n)
{
    return QStringLiteral("Text%1").arg(n);
}

} // namespace

report::Layout dataReportHHyou11Layout()
{
    using namespace report;
    Layout layout = adjustmentReportLayout(QStringLiteral("DataReportHHyou11"), QStringLiteral("該当者はいません。"));
    layout.margins.left = 1000;
    layout.margins.right = 800;

    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 560;
    pageHeader.add(label(QStringLiteral("Label16"), 0, 0, 2600, 240, QStringLiteral("【　評価者エラー　】")));
    pageHeader.add(label(QStringLiteral("Label15"), 2700, 0, 6000, 240));
    pageHeader.add(label(QStringLiteral("Label1"), 0, 270, 800, 240));
    pageHeader.add(label(QStringLiteral("Label2"), 850, 270, 1800, 240));
    const char* headings[] = {"Label3", "Label7", "Label8", "Label10", "Label11", "Label12", "Label13", "Label14"};
    for (int slot = 0; slot < 8; ++slot) {
        // Slot 0 holds a whole number and takes 650, slots 1 to 3 hold two-decimal values and take
        // 950, and the marks take 700; the detail loop must choose the same widths.
        const int width = slot == 0 ? kCountWidth : slot < 4 ? kValueWidth : kMarkWidth;
        pageHeader.add(label(QString::fromUtf8(headings[slot]), kSlotLeft[slot], 270, width, 240)
                           .setAlign(slot < 4 ? Align::Right : Align::Centre));
    }
    pageHeader.add(line(QStringLiteral("Line1"), 0, 540, 9450, 0));

    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 2 * kLine + 60;
    detail.add(field(textName(1), 0, 0, 800, 240));
    detail.add(field(textName(2), 850, 0, 1800, 240));
    for (int slot = 0; slot < 8; ++slot) {
        const bool mark = slot >= 4;
        const int width = slot == 0 ? kCountWidth : mark ? kMarkWidth : kValueWidth;
        // A mark starts at 250 / 2 = 125 and ends at 365, the middle of the two lines that run
        // from 0 to 490.
        Item upper = field(textName(3 + slot), kSlotLeft[slot], mark ? kLine / 2 : 0, width, 240);
        upper.setAlign(mark ? Align::Centre : Align::Right)
            .setFormat(slot == 0 ? QStringLiteral("#,##0")
                       : mark    ? QString()
                                 : QStringLiteral("#,##0.00"));
        if (mark) // a lone "*" at the body size reads as a dot
            upper.setFont({.pointSize = 11, .bold = true});
        detail.add(upper);
        // Marks get no lower box, so the names end at Text14: slot 0 pairs Text3 with Text11, slot
        // 3 pairs Text6 with Text14.
        if (!mark)
            detail.add(field(textName(11 + slot), kSlotLeft[slot], kLine, width, 240)
                           .setAlign(Align::Right)
                           .setFormat(slot == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00")));
    }
    detail.add(line(QStringLiteral("Line2"), 0, 2 * kLine + 20, 9450, 0).setColour(Qt::lightGray));

    return layout;
}

} // namespace reports
