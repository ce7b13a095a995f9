/*
 * Lays out the employee list as a ruled grid in which one column table drives the headings, the
 * fields and the vertical rules. dataReportJShainLayout sets the heights of both bands, adds a
 * heading and a field at the same place for two lines in each of the six columns, and then draws
 * the rules over the full band height. Captions and bindings are left to the run, which finds the
 * items by name.
 */
#include "reports/DataReportJShain.h"

#include "reports/ListFrame.h"

namespace reports {

namespace {

// The six columns of the page header and the detail: the rule at the left
// edge of each and where its texts stand.
struct Column {
    int rule;
    int textLeft;
    int textWidth;
};
constexpr Column kColumns[] = {{0, 0, 870},        {935, 1000, 1880},  {2940, 3000, 1440},
                               {4440, 4500, 1440}, {5940, 6000, 1440}, {7440, 7500, 1440}};
constexpr int kRightRule = 8940;
constexpr int kUpperTop = 60;
constexpr int kLowerTop = 360;
constexpr int kTextHeight = 240;

// The vertical rules of a band at the seven column edges.
void columnRules(report::Section& section, const QString& prefix)
{
    // Numbers the rules from 1, so the prefix HeaderEdge gives HeaderEdge1 to HeaderEdge7. The
    // length is read from section.height, so the height must be set before this call.
    int n = 0;
    for (const Column& c : kColumns)
        section.add(report::line(prefix + QString::number(++n), c.rule, 0, 0, section.height));
    section.add(report::line(prefix + QString::number(++n), kRightRule, 0, 0, section.height));
}

} // namespace

report::Layout dataReportJShainLayout()
{
    using namespace report;
    Layout layout;
    layout.name = QStringLiteral("DataReportJShain");

    Section& header = layout.section(SectionKind::ReportHeader);
    header.height = 1320;
    header.add(label(QStringLiteral("Label13"), 567, 0, 4560, 567).setFont({.pointSize = 20.25, .bold = true}));
    header.add(label(QStringLiteral("Label15"), 5205, 600, 3765, 240).setAlign(Align::Right));
    header.add(label(QStringLiteral("Label16"), 5205, 900, 3765, 240).setAlign(Align::Right));

    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 690;
    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 660;
    int n = 0;
    for (const Column& c : kColumns) {
        for (const int top : {kUpperTop, kLowerTop}) {
            // Numbers run down a column before moving right: column 0 gets 1 and 2, column 2 gets
            // 5 and 6, the two date fields formatted below.
            ++n;
            pageHeader.add(label(QStringLiteral("Label%1").arg(n), c.textLeft, top, c.textWidth, kTextHeight)
                               .setAlign(Align::Centre));
            Item text = field(QStringLiteral("Text%1").arg(n), c.textLeft, top, c.textWidth, kTextHeight);
            if (n <= 2)
                text.setAlign(Align::Centre);
            if (n == 5 || n == 6)
                text.setFormat(kLongDateFormat);
            detail.add(text);
        }
    }
    // The positions 660 and 690 form a double rule under the headings; each position also makes
    // its rule's name distinct.
    for (const int top : {0, 660, 690})
        pageHeader.add(line(QStringLiteral("HeaderRule%1").arg(top), 0, top, kRightRule, 0));
    columnRules(pageHeader, QStringLiteral("HeaderEdge"));
    detail.add(line(QStringLiteral("DetailRule"), 0, 660, kRightRule, 0));
    columnRules(detail, QStringLiteral("DetailEdge"));

    Section& footer = layout.section(SectionKind::PageFooter);
    footer.height = 540;
    footer.add(label(QStringLiteral("Label14"), 4300, 300, 1440, 240, QStringLiteral("- %p -")));
    layout.section(SectionKind::ReportFooter).height = 0;
    return layout;
}

} // namespace reports
