/*
 * Builds the report header, page header, page footer and left-hand detail columns of the
 * evaluation history layouts. The detail is left open from 4200 to the right: the caller adds its
 * six slot boxes at kHistorySlotPlaces and a last column at 7920, and passes in the heading of
 * that last column. Labels without a caption here are filled in by the run, by name.
 */
#include "reports/HistoryFrame.h"

namespace reports {

using namespace report;

Layout historyFrame(const QString& name, const Item& lastHeading)
{
    Layout layout;
    layout.name = name;

    Section& header = layout.section(SectionKind::ReportHeader);
    header.height = 1500;
    header.add(label(QStringLiteral("Label4"), 0, 0, 5100, 567).setFont({.pointSize = 20.25, .bold = true}));
    header.add(label(QStringLiteral("Label6"), 0, 900, 8995, 240));
    // Hidden as built; the message stays off the report unless a run makes it visible by name.
    header.add(label(QStringLiteral("Label9"), 0, 1200, 5000, 240, QStringLiteral("該当者はいません。"))
                   .setColour(Qt::red)
                   .setVisible(false));

    Section& page = layout.section(SectionKind::PageHeader);
    page.height = 780;
    page.add(label(QStringLiteral("Label15"), 4200, 0, 3780, 240).setAlign(Align::Centre));
    page.add(label(QStringLiteral("Label3"), 2880, 240, 1275, 240, QStringLiteral("現等級初任日")));
    // The six date headings stand in two rows of three, matching the slots of the detail: Label7
    // heads the slot at 4200, 0 and Label11 the one at 4200, 240.
    page.add(label(QStringLiteral("Label7"), 4200, 240, 1260, 240));
    page.add(label(QStringLiteral("Label8"), 5440, 240, 1260, 240));
    page.add(label(QStringLiteral("Label10"), 6680, 255, 1260, 240));
    page.add(label(QStringLiteral("Label1"), 0, 360, 850, 240));
    page.add(label(QStringLiteral("Label2"), 850, 360, 1880, 240));
    page.add(label(QStringLiteral("Label16"), 2880, 480, 1280, 240, QStringLiteral("滞留年")).setAlign(Align::Centre));
    page.add(label(QStringLiteral("Label11"), 4200, 480, 1260, 240));
    page.add(label(QStringLiteral("Label12"), 5440, 480, 1260, 240));
    page.add(label(QStringLiteral("Label13"), 6680, 480, 1260, 240));
    page.add(lastHeading);
    page.add(line(QStringLiteral("Line1"), 0, 735, 9000, 0));

    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 510;
    // The slots fill two lines from 0 to 480, so a single box of height 240 is centred against
    // them at top 120.
    detail.add(field(QStringLiteral("Text1"), 0, 120, 750, 240));
    detail.add(field(QStringLiteral("Text2"), 850, 120, 1880, 240));
    detail.add(field(QStringLiteral("Text3"), 2860, 0, 1280, 240).setFormat(QStringLiteral("yyyy/MM/dd")));
    detail.add(field(QStringLiteral("Text10"), 2880, 240, 1280, 240).setAlign(Align::Centre));
    detail.add(line(QStringLiteral("Line2"), 0, 480, 9000, 0));

    Section& footer = layout.section(SectionKind::PageFooter);
    footer.height = 840;
    footer.add(label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));
    return layout;
}

} // namespace reports
