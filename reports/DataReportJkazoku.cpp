#include "reports/DataReportJkazoku.h"

#include "reports/ListFrame.h"

namespace reports {

namespace {

// Where a heading and its field stand: the headings Label1..13 (Label4 to 6
// belong to the report header and footer) over the fields Text1..10.
struct Cell {
    int left;
    int top;
    int width;
};
constexpr Cell kCells[] = {{570, 0, 870},    {2850, 0, 1880},   {5130, 0, 780},   {6310, 0, 1440},   {8150, 0, 780},
                           {570, 270, 1880}, {2850, 270, 1880}, {5130, 270, 780}, {6310, 270, 1440}, {8150, 270, 780}};
constexpr int kHeadingLabels[] = {1, 2, 3, 7, 8, 9, 10, 11, 12, 13};

} // namespace

report::Layout dataReportJkazokuLayout()
{
    using namespace report;
    Layout layout = listFrame(QStringLiteral("DataReportJkazoku"), 6078);

    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 600;
    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 570;
    for (int i = 0; i < 10; ++i) {
        const Cell& c = kCells[i];
        // The code heading alone stands at the left of its cell.
        pageHeader.add(label(QStringLiteral("Label%1").arg(kHeadingLabels[i]), c.left, c.top, c.width, 240)
                           .setAlign(i == 0 ? Align::Left : Align::Centre));
        Item text = field(QStringLiteral("Text%1").arg(i + 1), c.left, c.top, c.width, 240);
        if (i == 0)
            text.setFormat(QStringLiteral("000000"));
        if (i == 3)
            text.setFormat(kLongDateFormat);
        detail.add(text);
    }
    pageHeader.add(line(QStringLiteral("Line1"), 495, 525, 8505, 0));
    pageHeader.add(line(QStringLiteral("Line3"), 495, 555, 8505, 0));
    detail.add(line(QStringLiteral("Line2"), 495, 525, 8505, 0));
    return layout;
}

} // namespace reports
