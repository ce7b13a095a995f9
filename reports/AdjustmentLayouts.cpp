/*
 * Builds two report layouts from one frame. adjustmentReportLayout makes a fresh Layout with the
 * report header and page footer; each of the two report functions takes that value, adds its own
 * page header and detail band, and returns it. A column is a heading label in the page header and
 * a field at the same or nearly the same left edge in the detail band, so the two must be moved
 * together. No state outlives a call.
 */
#include "reports/AdjustmentLayouts.h"

namespace reports {

using namespace report;

// The frame leaves the page header and detail band untouched, so a caller must set their heights
// as well as their items. The noData text goes into a label that starts hidden and stays so until
// a user of the layout shows it. Header items stack without overlap: Label6 ends at 900 + 240 =
// 1140, Label9 at 1200 + 240 = 1440, inside the height of 1500.
Layout adjustmentReportLayout(const QString& name, const QString& noData)
{
    Layout layout;
    layout.name = name;
    layout.font.pointSize = 9;
    layout.margins.left = 1200;
    layout.margins.right = 1000;
    Section& header = layout.section(SectionKind::ReportHeader);
    header.height = 1500;
    header.add(label(QStringLiteral("Label4"), 0, 0, 5100, 567).setFont({.pointSize = 16, .bold = true}));
    header.add(label(QStringLiteral("Label6"), 0, 900, 8995, 240));
    header.add(label(QStringLiteral("Label9"), 0, 1200, 5000, 240, noData).setColour(Qt::red).setVisible(false));
    Section& footer = layout.section(SectionKind::PageFooter);
    footer.height = 600;
    footer.add(label(QStringLiteral("Label5"), 4300, 300, 1440, 240, QStringLiteral("- %p -")));
    return layout;
}

Layout dataReportHHyou09Layout()
{
    Layout layout = adjustmentReportLayout(QStringLiteral("DataReportHHyou09"), QStringLiteral("該当者はいません。"));
    Section& page = layout.section(SectionKind::PageHeader);
    page.height = 540;
    // Label12 is a group heading over the last two columns: it runs from 8160 to 9000, and Label11
    // below it ends at 8580 + 420 = 9000. Moving either column means resizing this label.
    page.add(
        label(QStringLiteral("Label12"), 8160, 0, 840, 240, QStringLiteral("【 評　価 】")).setAlign(Align::Centre));
    page.add(label(QStringLiteral("Label1"), 0, 240, 850, 240));
    page.add(label(QStringLiteral("Label2"), 870, 240, 1880, 240));
    page.add(label(QStringLiteral("Label3"), 2880, 240, 1880, 240));
    page.add(label(QStringLiteral("Label7"), 4880, 240, 1880, 240));
    page.add(label(QStringLiteral("Label8"), 6960, 240, 1080, 240).setAlign(Align::Right));
    page.add(label(QStringLiteral("Label10"), 8160, 240, 360, 240, QStringLiteral("仮")).setAlign(Align::Centre));
    page.add(label(QStringLiteral("Label11"), 8580, 240, 420, 240, QStringLiteral("最終")).setAlign(Align::Centre));
    page.add(line(QStringLiteral("Line1"), 0, 510, 9000, 0));
    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 270;
    detail.add(field(QStringLiteral("Text1"), 0, 0, 750, 240));
    detail.add(field(QStringLiteral("Text2"), 870, 0, 1880, 240));
    detail.add(field(QStringLiteral("Text3"), 2880, 0, 1880, 240));
    detail.add(field(QStringLiteral("Text4"), 4880, 0, 1880, 240));
    detail.add(field(QStringLiteral("Text5"), 6960, 0, 1080, 240)
                   .setFormat(QStringLiteral("#,##0.00"))
                   .setAlign(Align::Right));
    detail.add(field(QStringLiteral("Text6"), 8160, 0, 360, 240).setAlign(Align::Centre));
    // Starts 60 further right than its heading Label11 but ends at the same 9000, where the rule
    // ends too.
    detail.add(field(QStringLiteral("Text7"), 8640, 0, 360, 240).setAlign(Align::Centre));
    return layout;
}

Layout dataReportHHyou10Layout()
{
    Layout layout =
        adjustmentReportLayout(QStringLiteral("DataReportHHyou10"), QStringLiteral("該当データはありません。"));
    Section& page = layout.section(SectionKind::PageHeader);
    page.height = 540;
    // Spans the last two columns: 4320 + 3240 = 7560, which is also 6120 + 1440 and the length of
    // Line1.
    page.add(label(QStringLiteral("Label11"), 4320, 0, 3240, 240,
                   QStringLiteral("              【      制   限   分   布      】"))
                 .setAlign(Align::Centre));
    page.add(label(QStringLiteral("Label1"), 0, 240, 720, 240).setAlign(Align::Centre));
    page.add(label(QStringLiteral("Label2"), 1080, 240, 720, 240).setAlign(Align::Right));
    page.add(label(QStringLiteral("Label3"), 2160, 240, 720, 240).setAlign(Align::Right));
    page.add(label(QStringLiteral("Label7"), 3240, 240, 720, 240).setAlign(Align::Right));
    page.add(label(QStringLiteral("Label8"), 4320, 240, 1440, 240).setAlign(Align::Right));
    page.add(label(QStringLiteral("Label10"), 6120, 240, 1440, 240).setAlign(Align::Right));
    page.add(line(QStringLiteral("Line1"), 0, 510, 7560, 0));
    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 270;
    detail.add(field(QStringLiteral("Text1"), 0, 0, 720, 240).setAlign(Align::Centre));
    detail.add(
        field(QStringLiteral("Text2"), 1080, 0, 720, 240).setFormat(QStringLiteral("#,##0")).setAlign(Align::Right));
    detail.add(
        field(QStringLiteral("Text3"), 2160, 0, 720, 240).setFormat(QStringLiteral("#,##0.00")).setAlign(Align::Right));
    detail.add(
        field(QStringLiteral("Text4"), 3240, 0, 720, 240).setFormat(QStringLiteral("#,##0.00")).setAlign(Align::Right));
    // Text5 and Text6 get no number format here, unlike Text2 to Text4; only their right alignment
    // is fixed.
    detail.add(field(QStringLiteral("Text5"), 4320, 0, 1440, 240).setAlign(Align::Right));
    detail.add(field(QStringLiteral("Text6"), 6120, 0, 1440, 240).setAlign(Align::Right));
    return layout;
}

} // namespace reports
