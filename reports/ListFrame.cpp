/*
 * Builds the title, company line and page number with which a list layout starts; the caller adds
 * the page header and detail bands.
 */
#include "reports/ListFrame.h"

namespace reports {

report::Layout listFrame(const QString& name, int titleWidth, const QString& companyLabel)
{
    using namespace report;
    Layout layout;
    layout.name = name;

    Section& header = layout.section(SectionKind::ReportHeader);
    header.height = 1500;
    header.add(label(QStringLiteral("Label4"), 567, 0, titleWidth, 567).setFont({.pointSize = 20.25, .bold = true}));
    // The name varies by layout: DataReportBtype passes Label3, while the default is Label6.
    header.add(label(companyLabel, 5235, 900, 3760, 240).setAlign(Align::Right));

    Section& footer = layout.section(SectionKind::PageFooter);
    footer.height = 840;
    footer.add(label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));
    return layout;
}

} // namespace reports
