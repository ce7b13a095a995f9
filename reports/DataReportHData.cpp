/*
 * Prints one of two lists of reference dates through a single layout. settingsOf picks the query,
 * the titles and the two details in which the lists differ; referenceDateListDocument joins a
 * fresh layout to the query's rows, binds the columns and then adjusts heading and rules on the
 * document's own layout.
 */
#include "reports/DataReportHData.h"

#include "reports/ListFrame.h"

namespace reports {

namespace {

// Filled by position in settingsOf, so a new or moved member has to be matched in both return
// statements there.
struct ListSettings {
    QString statement;
    QString tag;   // the report's tag: the caption of its preview window
    QString title; // Label4
    bool contentHeading;
    int ruleWidth; // Line1 and Line2
};

// In date order, a row without a date (typed in by hand) listed last: CDate
// fails on it, so it is asked only of a date.
const QString kDateOrder =
    QStringLiteral(" Order by 基準日 IS NULL, CASE WHEN 基準日 IS NOT NULL THEN CDATE(基準日) END");

// Any value other than Design gets the second table. The statement ends in the table name, so the
// order clause appended to it has to keep its leading space.
ListSettings settingsOf(ReferenceDateList list)
{
    if (list == ReferenceDateList::Design)
        return {QStringLiteral("select * from Hデータ取込年月日設計") + kDateOrder,
                QStringLiteral("評価設計 人事データ取込年月日"), QStringLiteral("《評価設計》人事データ取込年月日"),
                false, 5880};
    return {QStringLiteral("select * from Hデータ取込年月日集計") + kDateOrder,
            QStringLiteral("集計・調整 人事データ取込年月日"), QStringLiteral("《集計・調整》人事データ取込年月日"),
            true, 9000};
}

} // namespace

// Drawn for the wider list, with Label8 and rules of 9000; the narrower list is cut down
// afterwards.
report::Layout dataReportHDataLayout()
{
    using namespace report;
    Layout layout;
    layout.name = QStringLiteral("DataReportHData");
    layout.font.pointSize = 10;

    Section& header = layout.section(SectionKind::ReportHeader);
    header.height = 1320;
    header.add(label(QStringLiteral("Label4"), 0, 0, 8985, 567).setFont({.pointSize = 16, .bold = true}));
    header.add(label(QStringLiteral("Label6"), 5235, 900, 3760, 300).setAlign(Align::Right));

    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 420;
    pageHeader.add(label(QStringLiteral("Label1"), 0, 60, 1440, 255));
    pageHeader.add(label(QStringLiteral("Label2"), 2000, 60, 1440, 255));
    pageHeader.add(label(QStringLiteral("Label3"), 4000, 60, 1880, 255));
    pageHeader.add(label(QStringLiteral("Label8"), 6420, 60, 2540, 255));
    pageHeader.add(line(QStringLiteral("Line1"), 0, 380, 9000, 0));

    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 300;
    detail.add(field(QStringLiteral("Text1"), 0, 30, 1440, 255).setFormat(kLongDateFormat));
    detail.add(field(QStringLiteral("Text2"), 2000, 30, 1440, 255).setFormat(kLongDateFormat));
    detail.add(field(QStringLiteral("Text3"), 4000, 30, 1440, 255).setFormat(kLongDateFormat));
    detail.add(field(QStringLiteral("Text5"), 6435, 30, 2540, 255).setFormat(kLongDateFormat));
    // Lies just below the fields, which end at 30 + 255 = 285, and within the band's 300, so a
    // rule closes each printed row.
    detail.add(line(QStringLiteral("Line2"), 0, 290, 9000, 0));

    Section& footer = layout.section(SectionKind::PageFooter);
    footer.height = 400;
    footer.add(label(QStringLiteral("Label5"), 4300, 100, 1000, 255, QStringLiteral("- %p -")));
    return layout;
}

report::Document referenceDateListDocument(db::CompanyConnection& conn, ReferenceDateList list,
                                           const QString& companyName)
{
    const ListSettings settings = settingsOf(list);
    report::Document document(dataReportHDataLayout(), conn.spooledQuery(settings.statement));
    document.setHeading({.title = settings.title, .company = companyName});
    document.setTitle(settings.tag); // the preview's caption differs from the printed title
    // Pairs each field and its heading with a column of the query. Label8 is not among the
    // headings bound here; it is captioned or hidden just below.
    document.bindColumns({{"Text1", "Label1", "基準日", "基準日"},
                          {"Text2", "Label2", "年齢算出年月日", "年齢算出年月日"},
                          {"Text3", "Label3", "勤続年数算出年月日", "勤続年数算出年月日"},
                          {"Text5", "", "", "評価の内容"}});
    if (settings.contentHeading)
        document.setCaption(QStringLiteral("Label8"), QStringLiteral("評価の内容"));
    else
        document.setVisible(QStringLiteral("Label8"), false);
    // Both rules take the same width. 5880 is the right edge of Label3 (4000 + 1880), so without
    // the fourth heading they stop at the third; 9000 keeps the full width. The change touches
    // only this document's layout, since each call builds a new one.
    document.layout().item(QStringLiteral("Line1")).width = settings.ruleWidth;
    document.layout().item(QStringLiteral("Line2")).width = settings.ruleWidth;
    return document;
}

} // namespace reports
