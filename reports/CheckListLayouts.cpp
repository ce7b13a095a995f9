/*
 * Builds the check list layouts in steps: checkListFrame turns a Frame of differences into a
 * layout with its bands, addColumns puts heading and field pairs into it, and some lists then add
 * evaluator columns, group headings or carried fields. Each public function returns a fresh
 * layout. Items are addressed by name, so the numbers after "Label" and "Text" have to stay
 * distinct within a list. The order matters where a later step looks up an item that an earlier
 * one added.
 */
#include "reports/CheckListLayouts.h"

namespace reports {

namespace {

using namespace report;

const QColor kRed(255, 0, 0);
const QColor kLightGreen(192, 255, 192);
const QColor kLightYellow(255, 255, 192);

// What differs between the lists' frames; a list names only the values that depart from these
// defaults. Designated initializers must follow the order of the members, so reordering them
// breaks the calls below.
struct Frame {
    QString name;
    int titleWidth = 5100;
    // Has to be a label name the list does not use otherwise. Label9 is a column heading in lists
    // 02, 03 and 04, so those pass Label3, Label20 and Label21 instead.
    QString noDataLabel;
    int noDataWidth = 5000;
    // 300 fits one row of headings with a rule at 255. Lists with a second row at 240 pass 540:
    // the headings end at 480 and the rule lies at 495.
    int pageHeaderHeight = 300;
    Margins margins{};
};

// Creates all four bands with their heights, so the steps that follow only add items to the page
// header and detail band. The subtitle and the hidden no-data label stand at 900 and 1200, inside
// the header's 1500.
Layout checkListFrame(const Frame& frame)
{
    Layout layout;
    layout.name = frame.name;
    layout.margins = frame.margins;

    Section& header = layout.section(SectionKind::ReportHeader);
    header.height = 1500;
    header.add(
        label(QStringLiteral("Label4"), 0, 0, frame.titleWidth, 567).setFont({.pointSize = 20.25, .bold = true}));
    header.add(label(QStringLiteral("Label6"), 0, 900, 8995, 240));
    header.add(label(frame.noDataLabel, 0, 1200, frame.noDataWidth, 240, QStringLiteral("該当者はいません。"))
                   .setColour(kRed)
                   .setVisible(false));

    layout.section(SectionKind::PageHeader).height = frame.pageHeaderHeight;
    layout.section(SectionKind::Detail).height = 270;

    Section& footer = layout.section(SectionKind::PageFooter);
    footer.height = 840;
    footer.add(label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));
    return layout;
}

// One column: its heading label and its detail field, both 240 high.
struct Column {
    // The label and text numbers are separate because they drift apart: in list 01 {7, 4560, 1440,
    // 4, 4560, 1440} puts Label7 over Text4. The positions are separate too, as some headings and
    // fields differ slightly in left edge or width.
    int labelNo;
    int labelLeft, labelWidth;
    int textNo;
    int textLeft, textWidth;
};

// headingTop is 0 for a single heading row and 240 when a group heading stands above it; the
// fields stay at the top of the detail band either way. The items get no alignment or format here,
// so a column that needs one is added by hand.
void addColumns(Layout& layout, int headingTop, std::initializer_list<Column> columns)
{
    // This reference is still used after section() has been called for the detail band, so the
    // code relies on that call leaving it valid.
    Section& heading = layout.section(SectionKind::PageHeader);
    Section& detail = layout.section(SectionKind::Detail);
    for (const Column& c : columns) {
        heading.add(label(QStringLiteral("Label%1").arg(c.labelNo), c.labelLeft, headingTop, c.labelWidth, 240));
        detail.add(field(QStringLiteral("Text%1").arg(c.textNo), c.textLeft, 0, c.textWidth, 240));
    }
}

// The code and name of lists 02 to 04, which stand on an evaluatee's first
// line only: a page that begins among its lines prints them again.
void carryCodeAndName(Layout& layout)
{
    // Finds the fields by name, so it must run after addColumns has added Text1 and Text2.
    layout.item(QStringLiteral("Text1")).setCarried();
    layout.item(QStringLiteral("Text2")).setCarried();
}

// The evaluator columns of lists 03 and 04: "上司" over the first to third
// evaluator (Label7 to Label9, Text4 to Text6), "多面" over the seven
// multi-raters in light green (Label10 to Label16, Text7 to Text13), each
// under a bracket, and the remarks column (Label17 "備考", Text14).
void addEvaluatorColumns(Layout& layout, Align cellAlign)
{
    Section& heading = layout.section(SectionKind::PageHeader);
    Section& detail = layout.section(SectionKind::Detail);
    // The group headings take the row at 0 and the digits the row at 240, so the list's page
    // header must be 540 high.
    heading.add(label(QStringLiteral("Label18"), 5200, 0, 695, 240, QStringLiteral("上司")).setAlign(Align::Centre));
    heading.add(label(QStringLiteral("Label19"), 5950, 0, 1695, 240, QStringLiteral("多面")).setAlign(Align::Centre));
    const QString digits = QStringLiteral("１２３４５６７");
    for (int k = 0; k < 10; ++k) {
        // Ten narrow columns, 195 wide at steps of 250. k = 0 to 2 stand at 5200 to 5700, ending
        // at 5895; k = 3 to 9 stand at 5950 to 7450, ending at 7645. The brackets below repeat
        // these edges as plain numbers and must change with them.
        const int left = 5200 + 250 * k;
        const bool multiRater = k >= 3;
        // The count starts again at the second group: k = 2 takes the third digit, k = 3 the first
        // and k = 9 the seventh.
        const QString caption = digits.mid(multiRater ? k - 3 : k, 1);
        // The numbers run from Label7 to Label16 and from Text4 to Text13, so a list that calls
        // this keeps its own columns to numbers outside those ranges.
        Item heads = label(QStringLiteral("Label%1").arg(7 + k), left, 240, 195, 240, caption).setAlign(Align::Centre);
        Item cell = field(QStringLiteral("Text%1").arg(4 + k), left, 0, 195, 240).setAlign(cellAlign);
        if (multiRater) {
            heads.setBackground(kLightGreen);
            cell.setBackground(kLightGreen);
        }
        heading.add(heads);
        detail.add(cell);
    }
    heading.add(label(QStringLiteral("Label17"), 7800, 240, 1200, 240, QStringLiteral("備考")).setAlign(Align::Centre));
    detail.add(field(QStringLiteral("Text14"), 7800, 0, 1200, 240).setAlign(Align::Centre));
    heading.add(line(QStringLiteral("Line1"), 0, 495, 9000, 0));
    // Line2 with the ticks Line3 and Line4 forms the first bracket, Line7 with Line6 and Line5 the
    // second. A line of zero width is an upright tick, one of zero height a horizontal stroke.
    heading.add(line(QStringLiteral("Line2"), 5200, 210, 695, 0));
    heading.add(line(QStringLiteral("Line3"), 5200, 210, 0, 120));
    heading.add(line(QStringLiteral("Line4"), 5895, 210, 0, 120));
    heading.add(line(QStringLiteral("Line5"), 7645, 210, 0, 120));
    heading.add(line(QStringLiteral("Line6"), 5950, 210, 0, 117));
    heading.add(line(QStringLiteral("Line7"), 5950, 210, 1695, 0));
}

} // namespace

Layout dataReportHHyou01Layout()
{
    Layout layout =
        checkListFrame({.name = QStringLiteral("DataReportHHyou01"), .noDataLabel = QStringLiteral("Label9")});
    addColumns(layout, 0,
               {{1, 0, 870, 1, 0, 870},
                {2, 990, 1880, 2, 990, 1880},
                {3, 3000, 1440, 3, 2990, 1440},
                {7, 4560, 1440, 4, 4560, 1440},
                {8, 6120, 2880, 5, 6120, 2880}});
    layout.section(SectionKind::PageHeader).add(line(QStringLiteral("Line1"), 0, 255, 9000, 0));
    return layout;
}

// Wider than the others: the last column ends at 7900 + 1800 = 9700, hence the longer rule and the
// side margins of 1000.
Layout dataReportHHyou02Layout()
{
    Layout layout = checkListFrame({.name = QStringLiteral("DataReportHHyou02"),
                                    .titleWidth = 4533,
                                    .noDataLabel = QStringLiteral("Label3"),
                                    .noDataWidth = 4995,
                                    .margins = {.left = 1000, .right = 1000}});
    addColumns(layout, 0,
               {{1, 0, 870, 1, 0, 870},
                {2, 900, 1800, 2, 900, 1800},
                {7, 3000, 1000, 3, 3000, 1000},
                {8, 4300, 1800, 4, 4300, 1800},
                {9, 6100, 1800, 5, 6100, 1800},
                {10, 7900, 1800, 6, 7900, 1800}});
    layout.section(SectionKind::PageHeader).add(line(QStringLiteral("Line1"), 0, 255, 9700, 0));
    carryCodeAndName(layout);
    return layout;
}

Layout dataReportHHyou03Layout()
{
    Layout layout = checkListFrame({.name = QStringLiteral("DataReportHHyou03"),
                                    .titleWidth = 4533,
                                    .noDataLabel = QStringLiteral("Label20"),
                                    .pageHeaderHeight = 540});
    addColumns(layout, 240, {{1, 0, 870, 1, 0, 870}, {2, 990, 1880, 2, 1000, 1880}, {3, 3000, 1880, 3, 3000, 1880}});
    // Scores are set to the right here, while list 04 centres its ratings; the remarks column is
    // centred in both.
    addEvaluatorColumns(layout, Align::Right);
    carryCodeAndName(layout);
    return layout;
}

Layout dataReportHHyou04Layout()
{
    Layout layout = checkListFrame({.name = QStringLiteral("DataReportHHyou04"),
                                    .titleWidth = 4533,
                                    .noDataLabel = QStringLiteral("Label21"),
                                    .pageHeaderHeight = 540});
    // The third column ends at 2870 + 1880 = 4750, which leaves room for the narrow box from 4920
    // to 5145 before the evaluator columns begin at 5200.
    addColumns(layout, 240, {{1, 0, 870, 1, 0, 870}, {2, 870, 1880, 2, 870, 1880}, {3, 2870, 1880, 3, 2870, 1880}});
    // "自己" stands one character a line in its narrow box: the box prints
    // its first line, Label22 the second over the same background.
    layout.section(SectionKind::PageHeader)
        .add(label(QStringLiteral("Label20"), 4920, 0, 225, 480, QStringLiteral("自"))
                 .setAlign(Align::Centre)
                 .setBackground(kLightYellow))
        .add(label(QStringLiteral("Label22"), 4920, 240, 225, 240, QStringLiteral("己")).setAlign(Align::Centre));
    // Takes number 15 because addEvaluatorColumns uses Text4 to Text14. It ends at 4950 + 195 =
    // 5145, flush with the box above it.
    layout.section(SectionKind::Detail)
        .add(field(QStringLiteral("Text15"), 4950, 0, 195, 240).setAlign(Align::Centre).setBackground(kLightYellow));
    addEvaluatorColumns(layout, Align::Centre);
    carryCodeAndName(layout);
    return layout;
}

Layout dataReportHHyou05Layout()
{
    Layout layout =
        checkListFrame({.name = QStringLiteral("DataReportHHyou05"), .noDataLabel = QStringLiteral("Label9")});
    addColumns(layout, 0,
               {{1, 0, 870, 1, 0, 870},
                {2, 990, 1880, 2, 990, 1880},
                {3, 3000, 2880, 3, 2990, 2880},
                {7, 6000, 1440, 4, 6000, 1440},
                {8, 7560, 1440, 5, 7560, 1440}});
    layout.section(SectionKind::PageHeader).add(line(QStringLiteral("Line1"), 0, 255, 9000, 0));
    return layout;
}

Layout dataReportHHyou14Layout()
{
    Layout layout = checkListFrame({.name = QStringLiteral("DataReportHHyou14"),
                                    .noDataLabel = QStringLiteral("Label9"),
                                    .pageHeaderHeight = 540});
    addColumns(layout, 240,
               {{1, 0, 850, 1, 0, 750},
                {2, 850, 1880, 2, 850, 1880},
                {3, 2860, 2880, 3, 2860, 2880},
                {7, 5860, 1080, 4, 5860, 1080},
                {8, 7060, 1080, 5, 7060, 1080}});
    Section& heading = layout.section(SectionKind::PageHeader);
    // Spans the columns of Label7 and Label8: 5860 + 2280 = 8140, which is 7060 + 1080.
    heading.add(label(QStringLiteral("Label11"), 5860, 0, 2280, 240, QStringLiteral("【　評　価　段　階　】")));
    // Label10 and Text6 are centred, which a Column cannot express, so this last pair is added
    // outside addColumns.
    heading.add(label(QStringLiteral("Label10"), 8260, 240, 740, 240).setAlign(Align::Centre));
    heading.add(line(QStringLiteral("Line1"), 0, 495, 9000, 0));
    layout.section(SectionKind::Detail).add(field(QStringLiteral("Text6"), 8260, 0, 740, 240).setAlign(Align::Centre));
    return layout;
}

} // namespace reports
