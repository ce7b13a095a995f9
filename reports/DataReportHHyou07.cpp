/*
 * Builds the fixed geometry of the adjustment-group check list and leaves the title and column
 * captions empty; the run reaches Label1 to Label4 and Text1 to Text3 by name, so renaming an item
 * here breaks its bindings.
 */
#include "reports/DataReportHHyou07.h"

namespace reports {

report::Layout dataReportHHyou07Layout()
{
    using namespace report;
    Layout layout;
    layout.name = QStringLiteral("DataReportHHyou07");
    layout.font.pointSize = 10;

    Section& header = layout.section(SectionKind::ReportHeader);
    header.height = 800;
    header.add(label(QStringLiteral("Label4"), 0, 0, 5100, 567).setFont({.pointSize = 16, .bold = true}));

    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 300;
    // Headings and fields share left edge and width, here 0 and 1880 for Label1 and Text1, so a
    // column moved in one band must be moved in the other.
    pageHeader.add(label(QStringLiteral("Label1"), 0, 0, 1880, 240));
    pageHeader.add(label(QStringLiteral("Label2"), 2100, 0, 500, 240));
    pageHeader.add(label(QStringLiteral("Label3"), 2800, 0, 3660, 240));
    pageHeader.add(line(QStringLiteral("Line1"), 0, 255, 6460, 0));

    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 270;
    // The category's name stands on its first group's line only.
    detail.add(field(QStringLiteral("Text1"), 0, 0, 1880, 240).setCarried());
    detail.add(field(QStringLiteral("Text2"), 2100, 0, 500, 240));
    detail.add(field(QStringLiteral("Text3"), 2800, 0, 3660, 240));

    Section& footer = layout.section(SectionKind::PageFooter);
    footer.height = 840;
    footer.add(label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -")).setAlign(Align::Centre));
    return layout;
}

} // namespace reports
