/*
 * Adds five columns to the common list frame, pairing a centred heading with a field of the same
 * left edge and width, so one printed line holds one record.
 */
#include "reports/DataReportJshikaku.h"

#include "reports/ListFrame.h"

namespace reports {

namespace {

// Left and width of the five columns: the headings Label1, 2, 3, 7, 8 over
// the fields Text1..5.
struct Column {
    int left;
    int width;
};
constexpr Column kColumns[] = {{570, 870}, {1740, 1880}, {3920, 1880}, {6100, 1000}, {7400, 1600}};
// The numbers skip 4 to 6 because listFrame already uses Label4, Label5 and Label6 for the title,
// page number and company line.
constexpr int kHeadingLabels[] = {1, 2, 3, 7, 8};

} // namespace

report::Layout dataReportJshikakuLayout()
{
    using namespace report;
    Layout layout = listFrame(QStringLiteral("DataReportJshikaku"), 7578);

    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 300;
    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 270;
    for (int i = 0; i < 5; ++i) {
        const Column& c = kColumns[i];
        pageHeader.add(
            label(QStringLiteral("Label%1").arg(kHeadingLabels[i]), c.left, 0, c.width, 240).setAlign(Align::Centre));
        Item text = field(QStringLiteral("Text%1").arg(i + 1), c.left, 0, c.width, 240);
        // Just the first and fifth fields carry a format: the code as six digits, 123 as 000123,
        // and the date.
        if (i == 0)
            text.setFormat(QStringLiteral("000000"));
        if (i == 4)
            text.setFormat(kLongDateFormat);
        detail.add(text);
    }
    pageHeader.add(line(QStringLiteral("Line1"), 495, 255, 8505, 0));
    return layout;
}

} // namespace reports
