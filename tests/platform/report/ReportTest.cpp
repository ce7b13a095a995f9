// Reports are checked through what reaches the page: the documents are saved
// as PDF and their text read back with pdftotext, page by page.

#include "platform/db/Db.h"
#include "platform/report/PageView.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/FileMode.h"
#include "tests/support/Pdf.h"
#include "tests/support/QtPrinters.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Every question to the font database whether a family is installed, counted:
// this test program's definition stands in for Qt's (which it calls), so the
// report code's lookups, which go through the fontconfig database and are
// slow, can be counted from outside.
namespace {
int g_familyLookups = 0;
}

bool QFontDatabase::hasFamily(const QString& family)
{
    using Lookup = bool (*)(const QString&);
    static const auto qtLookup = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "_ZN13QFontDatabase9hasFamilyERK7QString"));
    ++g_familyLookups;
    return qtLookup(family);
}

namespace {

using report::SectionKind;
using reporttest::masterList;
using reporttest::previewButton;
using reporttest::previewData;
using reporttest::ReportTest;

// "- 2 -": pdftotext's layout mode may drop the narrow blanks around the number.
QRegularExpression pageNumber(int page)
{
    return QRegularExpression(QStringLiteral("-\\s?%1\\s?-").arg(page));
}

TEST(ReportPagination, BandsFollowTheBandedOrderAndRepeatThePageHeader)
{
    const report::Layout layout = masterList();
    // A4 portrait inside the margins: 14680 twips; the footer starts at 13840.
    // Page 1 holds (13840 - 1800) / 270 = 44 rows, the next pages 50.
    const QVector<report::Page> pages = report::paginate(layout, 100);
    ASSERT_EQ(pages.size(), 3);
    const int expectedRows[] = {44, 50, 6};
    for (int p = 0; p < pages.size(); ++p) {
        const report::Page& page = pages[p];
        int rows = 0;
        for (const report::Band& band : page)
            rows += band.section == SectionKind::Detail ? 1 : 0;
        EXPECT_EQ(rows, expectedRows[p]) << "page " << p + 1;
        EXPECT_EQ(page.first().section, p == 0 ? SectionKind::ReportHeader : SectionKind::PageHeader);
        EXPECT_EQ(page.first().top, 0);
        EXPECT_EQ(page.last().section, SectionKind::PageFooter);
        EXPECT_EQ(page.last().top, 13840);
    }
    EXPECT_EQ(pages[1][1].row, 44) << "rows continue in order on the next page";
    EXPECT_EQ(pages[1][1].top, 300);

    const QVector<report::Page> empty = report::paginate(layout, 0);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0].size(), 4); // report header, page header, report footer, page footer

    report::Layout landscape = masterList();
    landscape.orientation = QPageLayout::Landscape;
    EXPECT_EQ(landscape.contentHeight(), 11900 - 1440 - 720);
    EXPECT_EQ(report::paginate(landscape, 100).size(), 4);

    report::Layout tooTall = masterList();
    tooTall.section(SectionKind::Detail).height = 14000;
    EXPECT_THROW(report::paginate(tooTall, 1), report::ReportError);
}

TEST_F(ReportTest, LongListRepeatsHeadingsAndNumbersEveryPage)
{
    addRows(60);
    const QStringList pages = savedPages(masterDocument());
    ASSERT_EQ(pages.size(), 2);

    EXPECT_TRUE(pages[0].contains(QStringLiteral("異動事由")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("株式会社ふくろう商事")));
    EXPECT_TRUE(pages[0].contains(pageNumber(1)));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("事由44番")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("事由45番")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("該当者はいません")));

    EXPECT_TRUE(pages[1].contains(QStringLiteral("Code")));
    EXPECT_TRUE(pages[1].contains(pageNumber(2)));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("事由60番")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("株式会社ふくろう商事"))) << "the report header prints once";

    // Codes in the "00" format and dates in the long form; an empty date prints nothing.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("01\\s+事由1番\\s+2018年4月2日"))));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("02\\s+事由2番\\s*\\n"))));
    EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("60\\s+事由60番\\s+2018年4月5日"))));
}

TEST_F(ReportTest, EmptyListPrintsOnePageWithTheNoDataLabel)
{
    const QStringList pages = savedPages(masterDocument());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("該当者はいません。")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Code")));
    EXPECT_TRUE(pages[0].contains(pageNumber(1)));
}

// A name a master allows may be longer than its column: condensed and then
// smaller, it prints whole rather than cut into another name.
TEST_F(ReportTest, TextTooWideWhenCondensedPrintsSmallerAndWhole)
{
    database.execute(QStringLiteral("INSERT INTO 異動事由マスタ VALUES ('1', ?, NULL)"),
                     {QStringLiteral("配偶者の祖父母の兄弟")});
    report::Document document = masterDocument();
    document.layout().item(QStringLiteral("Text2")).width = 1000; // ten letters of 9 points need 1800
    const QStringList pages = savedPages(document);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("配偶者の祖父母の兄弟")));
}

// Two lines of a name too long for one still hold the whole name where the
// box is tall enough for them, as a one-character column is for a rating
// word: cut short, やや良い and やや悪い would both print 「や…」.
TEST_F(ReportTest, TextTooWideEvenSmallerPrintsWholeOverTwoLinesWhereTheBoxHoldsThem)
{
    database.execute(QStringLiteral("INSERT INTO 異動事由マスタ VALUES ('1', ?, NULL), ('2', ?, NULL)"),
                     {QStringLiteral("やや良い"), QStringLiteral("やや悪い")});
    report::Document document = masterDocument();
    document.layout().item(QStringLiteral("Text2")).width = 195; // one letter of 9 points
    const QStringList pages = savedPages(document);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("…"))) << pages[0].toStdString();
    for (const QString& rest : {QStringLiteral("良い"), QStringLiteral("悪い")})
        EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("やや\\s*\\n[^\\n]*") + rest)))
            << rest.toStdString() << pages[0].toStdString();
}

// A half-width kana and its voiced or semi-voiced mark are one character: a
// name set over two lines or cut at its box breaks before or after both,
// never between them, where ﾀ left alone reads as another kana than ﾀﾞ.
TEST_F(ReportTest, ANameIsBrokenAndCutOnlyBetweenWholeCharacters)
{
    const QString syllables = QStringLiteral("ﾀﾞﾊﾟ");
    database.execute(QStringLiteral("INSERT INTO 異動事由マスタ VALUES ('1', ?, NULL), ('2', ?, NULL)"),
                     {syllables.repeated(4), syllables.repeated(30)});
    const QRegularExpression kanaWithoutItsMark(QStringLiteral("[ﾀﾊ](?![ﾞﾟ])"));
    for (const int width : {195, 260, 330, 400, 470, 540}) {
        report::Document document = masterDocument();
        document.layout().item(QStringLiteral("Text2")).width = width;
        const QStringList pages = savedPages(document);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_FALSE(pages[0].contains(kanaWithoutItsMark)) << width << " twips: " << pages[0].toStdString();
    }
}

TEST_F(ReportTest, TextWiderThanItsBoxIsCutAtTheBoxAndMarked)
{
    database.execute(QStringLiteral("INSERT INTO 異動事由マスタ VALUES ('1', ?, NULL)"),
                     {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(3) +
                      QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789")});
    report::Document document = masterDocument();
    document.layout().item(QStringLiteral("Text2")).width = 1440; // one inch: about a dozen letters
    const QStringList pages = savedPages(document);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("ABCDEFGH\\w*…"))))
        << "the cut is marked" << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("xyz")));
}

// Finding a font's installed family asks fontconfig and is slow: the program
// asks once for each font the reports name, when a report first needs it, and
// again only after the installed fonts changed; later reports, long or short,
// and the painting of their pages ask nothing more.
TEST_F(ReportTest, FontsAreLookedUpOnceWhateverTheReportsAndTheirLength)
{
    const auto lookupsWhileSaving = [&](int rows) {
        database.execute(QStringLiteral("DELETE FROM 異動事由マスタ"));
        addRows(rows);
        const int before = g_familyLookups;
        savedPages(masterDocument());
        return g_familyLookups - before;
    };
    emit qGuiApp->fontDatabaseChanged();
    EXPECT_GT(lookupsWhileSaving(3), 0);
    EXPECT_EQ(lookupsWhileSaving(3), 0) << "a second report asks again";
    EXPECT_EQ(lookupsWhileSaving(300), 0) << "seven pages of 300 rows ask again";

    const report::Document document = masterDocument();
    const report::Pages pages(document);
    const int laidOut = g_familyLookups;
    QImage page(800, 1100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&page);
    for (int i = pages.count() - 1; i >= 0; --i)
        pages.paint(painter, i);
    EXPECT_EQ(g_familyLookups, laidOut);

    emit qGuiApp->fontDatabaseChanged();
    EXPECT_GT(lookupsWhileSaving(3), 0) << "the installed fonts changed";
}

// A column's edge, drawn in every row, is drawn down the page as one rule
// once nothing comes near it: what a row paints over it after it (here a
// white box across the rule) still covers it, and the rule runs on unbroken
// above and below it and from row to row.
TEST_F(ReportTest, AColumnRuleRunsDownThePageBeneathWhatARowPaintsOverIt)
{
    addRows(3);
    report::Document document = masterDocument();
    report::Section& detail = document.layout().section(SectionKind::Detail);
    detail.add(report::line(QStringLiteral("Edge"), 2700, 0, 0, 270));
    detail.add(report::label(QStringLiteral("Cover"), 2600, 100, 200, 70).setBackground(Qt::white));
    const report::Pages pages(document);

    // At 288 dots an inch a twip is a fifth of a dot and the rule two dots wide.
    QImage page(2400, 3400, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(288 / 0.0254));
    page.setDotsPerMeterY(qRound(288 / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    pages.paint(painter, 0);
    painter.end();

    const auto at = [&](int xTwips, int yTwips) { return page.pixelColor(xTwips / 5, yTwips / 5); };
    const int firstRow = 1500 + 300; // below the report header and the page header
    for (int row = 0; row < 3; ++row) {
        const int top = firstRow + 270 * row;
        EXPECT_EQ(at(2700, top + 50), QColor(Qt::black)) << "row " << row;
        EXPECT_EQ(at(2700, top + 135), QColor(Qt::white)) << "row " << row << ": covered";
        EXPECT_EQ(at(2700, top + 220), QColor(Qt::black)) << "row " << row;
        EXPECT_EQ(at(2700, top + 270), QColor(Qt::black)) << "between rows " << row << " and " << row + 1;
    }
    EXPECT_EQ(at(2700, firstRow + 270 * 3 + 50), QColor(Qt::white)) << "no rule below the last row";
}

TEST_F(ReportTest, FailuresAreReportedNotSwallowed)
{
    addRows(1);
    QString error;
    EXPECT_FALSE(report::savePdf(masterDocument(), dir.filePath(QStringLiteral("no-such-folder/a.pdf")), &error));
    EXPECT_EQ(error, QStringLiteral(
                         "PDFファイル「a.pdf」を保存できませんでした。\n保存先のフォルダーがありません。\n保存先: ") +
                         dir.filePath(QStringLiteral("no-such-folder")));

    report::Document unbound = masterDocument();
    unbound.bind(QStringLiteral("Text2"), QStringLiteral("存在しない列"));
    error.clear();
    EXPECT_FALSE(report::savePdf(unbound, dir.filePath(QStringLiteral("b.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("存在しない列"))) << error.toStdString();
    EXPECT_THROW(report::preview(unbound), report::ReportError);

    EXPECT_THROW(unbound.setCaption(QStringLiteral("Text1"), QStringLiteral("x")), report::ReportError)
        << "a field has no caption";
    EXPECT_THROW(unbound.setVisible(QStringLiteral("Label99"), true), report::ReportError);
}

TEST_F(ReportTest, ColumnsAndHeadingSetTheirItemsAndLeaveTheRestAsDesigned)
{
    addRows(1);
    report::Document document(masterList(), database.query(QStringLiteral("select * from 異動事由マスタ")));
    document.setHeading({.title = QStringLiteral("異動事由"),
                         .company = QStringLiteral("株式会社ふくろう商事"),
                         .companyLabel = QStringLiteral("Label3")});
    document.bindColumns({{"Text1", "Label1", "Code", "Code", "000"}, {"Text2", "", "", "異動事由"}});
    const report::Layout& layout = document.layout();
    EXPECT_EQ(document.title(), QStringLiteral("異動事由"));
    EXPECT_EQ(layout.findItem(QStringLiteral("Label4"))->caption, QStringLiteral("異動事由"));
    EXPECT_EQ(layout.findItem(QStringLiteral("Label3"))->caption, QStringLiteral("株式会社ふくろう商事"));
    EXPECT_EQ(layout.findItem(QStringLiteral("Label1"))->caption, QStringLiteral("Code"));
    EXPECT_TRUE(layout.findItem(QStringLiteral("Label2"))->caption.isEmpty()) << "a column without heading";
    EXPECT_EQ(document.fieldText(*layout.findItem(QStringLiteral("Text1")), 0), QStringLiteral("001"));
    EXPECT_EQ(document.fieldText(*layout.findItem(QStringLiteral("Text2")), 0), QStringLiteral("事由1番"));

    EXPECT_THROW(document.bindColumns({{"Label1", "Label2", "x", "Code"}}), report::ReportError)
        << "a label is not a field";
    EXPECT_THROW(document.setHeading({.title = QStringLiteral("x"),
                                      .subtitle = QStringLiteral("y"),
                                      .subtitleLabel = QStringLiteral("Label99")}),
                 report::ReportError);
}

// The page's text that screen readers read gives a mark ("*", "**") the
// heading of its column: a row leaves its empty cells out, and a mark after
// the scores did not tell under which heading it stood. Other texts go as
// they stand.
TEST_F(ReportTest, APagesTextReadsEachMarkWithItsColumnsHeading)
{
    database.execute(QStringLiteral("CREATE TABLE marks (code TEXT, lenient TEXT, central TEXT)"));
    database.execute(QStringLiteral("INSERT INTO marks VALUES ('000004', '*', NULL), ('000005', NULL, '**')"));
    report::Layout layout;
    layout.section(SectionKind::PageHeader).height = 300;
    layout.section(SectionKind::PageHeader)
        .add(report::label(QStringLiteral("Label1"), 567, 0, 1440, 240, QStringLiteral("社員Code")))
        .add(report::label(QStringLiteral("Label2"), 2100, 0, 700, 240, QStringLiteral("寛大化")))
        .add(report::label(QStringLiteral("Label3"), 2900, 0, 700, 240, QStringLiteral("中心化")));
    layout.section(SectionKind::Detail).height = 270;
    layout.section(SectionKind::Detail)
        .add(report::field(QStringLiteral("Text1"), 567, 0, 1440, 240))
        .add(report::field(QStringLiteral("Text2"), 2200, 0, 500, 240))
        .add(report::field(QStringLiteral("Text3"), 3000, 0, 500, 240));
    report::Document document(layout, database.query(QStringLiteral("select * from marks")));
    document.bind(QStringLiteral("Text1"), QStringLiteral("code"));
    document.bind(QStringLiteral("Text2"), QStringLiteral("lenient"));
    document.bind(QStringLiteral("Text3"), QStringLiteral("central"));
    EXPECT_EQ(report::Pages(document).lines(0),
              (QStringList{QStringLiteral("社員Code 寛大化 中心化"), QStringLiteral("000004 寛大化 *"),
                           QStringLiteral("000005 中心化 **")}));
}

// A page whose header holds `headings` (labels) over rows whose `cells`
// (fields, bound to the columns c1, c2, … in order) hold `rows`: the text
// screen readers read of it.
struct RowReading {
    const char* what;
    QVector<report::Item> headings;
    QVector<report::Item> cells;
    QVector<QStringList> rows;
    QStringList heard;
};

void PrintTo(const RowReading& reading, std::ostream* out)
{
    *out << reading.what;
}

report::Item heading(int left, int top, int width, const char* caption, int height = 240)
{
    return report::label({}, left, top, width, height, QString::fromUtf8(caption));
}

report::Item cell(int left, int width, int top = 0)
{
    return report::field({}, left, top, width, 240);
}

const RowReading kRowReadings[] = {
    {"a mark under a heading stacked a character a line, as 自 over 己",
     {heading(0, 240, 900, "社員Code"), heading(1000, 0, 225, "自", 480), heading(1000, 240, 225, "己")},
     {cell(0, 900), cell(1030, 195)},
     {{"000011", "*"}},
     {"自", "社員Code 己", "000011 自己 *"}},
    {"a mark under one column of a heading spread over several",
     {heading(2000, 0, 695, "上司"), heading(2000, 240, 195, "１"), heading(2250, 240, 195, "２")},
     {cell(0, 900), cell(2000, 195), cell(2250, 195)},
     {{"000011", "3", "*"}},
     {"上司", "１ ２", "000011 3 ２ *"}},
    {"an empty cell between values, as a category not set before the remarks",
     {heading(0, 240, 900, "社員Code"), heading(1000, 240, 1800, "氏名"), heading(3000, 240, 1400, "調整区分"),
      heading(4500, 240, 1400, "備考")},
     {cell(0, 900), cell(1000, 1800), cell(3000, 1400), cell(4500, 1400)},
     {{"000011", "吉田　美紀", "", "【未登録】"}},
     {"社員Code 氏名 調整区分 備考", "000011 吉田　美紀 空欄 【未登録】"}},
    {"empty scores keep the scores after them in their columns; a row's empty code and its empty end go unsaid",
     {heading(0, 240, 900, "社員Code"), heading(1000, 240, 1800, "評価要素名"), heading(3000, 240, 195, "１"),
      heading(3250, 240, 195, "２"), heading(3500, 240, 195, "３")},
     {cell(0, 900), cell(1000, 1800), cell(3000, 195), cell(3250, 195), cell(3500, 195)},
     {{"000011", "仕事の質", "4", "", "3"}, {"", "仕事の量", "", "4", "4"}, {"", "規律性", "3", "2", ""}},
     {"社員Code 評価要素名 １ ２ ３", "000011 仕事の質 4 空欄 3", "仕事の量 空欄 4 4", "規律性 3 2"}},
    {"an empty cell before a mark, which names its column",
     {heading(0, 240, 900, "社員Code"), heading(1000, 240, 700, "寛大化"), heading(1800, 240, 700, "中心化")},
     {cell(0, 900), cell(1100, 500), cell(1900, 500)},
     {{"000005", "", "**"}},
     {"社員Code 寛大化 中心化", "000005 中心化 **"}},
    {"headings set out a letter at a time read as words; a value keeps its blanks",
     {heading(0, 0, 2800, "【　評　価　段　階　】"), heading(3000, 0, 4000, "【　上段：評価者　　下段：全員　】"),
      heading(0, 240, 1800, "氏　　名"), heading(2000, 240, 1400, "所 属 大"), heading(3500, 240, 700, "寛 大 化")},
     {cell(0, 1800), cell(2000, 1400), cell(3600, 500)},
     {{"吉田　美紀", "営業 第一課", "*"}},
     {"【評価段階】 【上段：評価者 下段：全員】", "氏名 所属大 寛大化", "吉田　美紀 営業 第一課 寛大化 *"}},
    {"a record's code and name set between its two lines read first on the upper one; a mark between them at "
     "their right after it",
     {heading(2880, 0, 1280, "初任日"), heading(4200, 0, 880, "2023/10/01"), heading(5300, 0, 700, "寛大化"),
      heading(0, 120, 850, "Code"), heading(850, 120, 1880, "氏名"), heading(2880, 240, 1280, "滞留年"),
      heading(4200, 240, 880, "2024/04/01")},
     {cell(0, 750, 120), cell(850, 1880, 120), cell(2880, 1280), cell(4200, 880), cell(5400, 500, 120),
      cell(2880, 1280, 240), cell(4200, 880, 240)},
     {{"000036", "藤井　智史", "2023/04/01", "60.90", "*", "3", "60.20"},
      {"000057", "斉藤　湊", "2024/04/01", "", "", "1", "43.90"}},
     {"Code 氏名 初任日 2023/10/01 寛大化", "滞留年 2024/04/01", "000036 藤井　智史 2023/04/01 60.90", "寛大化 *",
      "3 60.20", "000057 斉藤　湊 2024/04/01", "1 43.90"}},
};

class RowReadingTest : public ReportTest, public testing::WithParamInterface<RowReading> {};

TEST_P(RowReadingTest, APagesTextReadsEachRowByItsColumns)
{
    const RowReading& reading = GetParam();
    const int columns = int(reading.cells.size());
    QStringList names;
    for (int c = 1; c <= columns; ++c)
        names << QStringLiteral("c%1").arg(c);
    database.execute(QStringLiteral("CREATE TABLE cells (%1)").arg(names.join(u',')));
    for (const QStringList& row : reading.rows) {
        db::Params values;
        for (const QString& value : row)
            values << value;
        database.execute(
            QStringLiteral("INSERT INTO cells VALUES (%1)").arg(QStringList(columns, QStringLiteral("?")).join(u',')),
            values);
    }
    report::Layout layout;
    report::Section& header = layout.section(SectionKind::PageHeader);
    header.height = 540;
    for (int h = 0; h < reading.headings.size(); ++h) {
        header.add(reading.headings[h]);
        header.items.last().name = QStringLiteral("Label%1").arg(h + 1);
    }
    report::Section& detail = layout.section(SectionKind::Detail);
    for (const report::Item& c : reading.cells)
        detail.height = std::max(detail.height, c.top + c.height + 30);
    for (int c = 0; c < columns; ++c) {
        detail.add(reading.cells[c]);
        detail.items.last().name = QStringLiteral("Text%1").arg(c + 1);
    }
    report::Document document(layout, database.query(QStringLiteral("SELECT * FROM cells")));
    for (int c = 0; c < columns; ++c)
        document.bind(QStringLiteral("Text%1").arg(c + 1), names[c]);
    EXPECT_EQ(report::Pages(document).lines(0), reading.heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowReadingTest, testing::ValuesIn(kRowReadings));

TEST_F(ReportTest, PreviewHookReceivesTheDocumentInsteadOfAWindow)
{
    addRows(3);
    QStringList seen;
    {
        report::ScopedPreviewHook hook([&](const report::Document& shown) { seen = savedPages(shown); });
        report::preview(masterDocument());
    }
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains(QStringLiteral("事由3番")));
}

TEST_F(ReportTest, PreviewWindowShowsThePagesWithNamedButtons)
{
    addRows(60);
    const report::Document document = masterDocument();
    report::PreviewDialog dialog(document);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("異動事由"));
    EXPECT_EQ(dialog.pageCount(), 2);
    QStringList names;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        names << button->accessibleName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("印刷(I)"), QStringLiteral("PDF保存(S)"), QStringLiteral("拡大(Z)"),
                                  QStringLiteral("縮小(U)"), QStringLiteral("先頭(T)"), QStringLiteral("前へ(P)"),
                                  QStringLiteral("次へ(N)"), QStringLiteral("最後(E)"), QStringLiteral("閉じる(C)")}));
}

TEST_F(ReportTest, PreviewShowsThePageOfTheCountAndMovesBetweenPages)
{
    addRows(130); // three pages
    const report::Document document = masterDocument();
    report::PreviewDialog dialog(document);
    dialog.show();
    ASSERT_EQ(dialog.pageCount(), 3);
    const struct {
        const char* button; // pressed before the check; nullptr: none
        int page;
    } steps[] = {{nullptr, 1}, {"次へ(N)", 2}, {"次へ(N)", 3}, {"前へ(P)", 2}, {"最後(E)", 3}, {"先頭(T)", 1}};
    for (const auto& step : steps) {
        if (step.button)
            previewButton(dialog, QString::fromUtf8(step.button))->click();
        EXPECT_EQ(dialog.currentPage(), step.page) << step.button;
        EXPECT_EQ(previewData(dialog, QStringLiteral("ページ")), QStringLiteral("%1 / 3").arg(step.page));
        EXPECT_EQ(previewButton(dialog, QStringLiteral("前へ(P)"))->isEnabled(), step.page > 1);
        EXPECT_EQ(previewButton(dialog, QStringLiteral("先頭(T)"))->isEnabled(), step.page > 1);
        EXPECT_EQ(previewButton(dialog, QStringLiteral("次へ(N)"))->isEnabled(), step.page < 3);
        EXPECT_EQ(previewButton(dialog, QStringLiteral("最後(E)"))->isEnabled(), step.page < 3);
    }
    const QRegularExpression percent(QStringLiteral("^[1-9][0-9]*%$"));
    const QString fitted = previewData(dialog, QStringLiteral("倍率"));
    EXPECT_TRUE(percent.match(fitted).hasMatch()) << fitted.toStdString();
    previewButton(dialog, QStringLiteral("拡大(Z)"))->click();
    const QString larger = previewData(dialog, QStringLiteral("倍率"));
    EXPECT_TRUE(percent.match(larger).hasMatch()) << larger.toStdString();
    EXPECT_GT(larger.chopped(1).toInt(), fitted.chopped(1).toInt());

    // Scrolling moves the position too: the page that fills most of the view.
    QScrollBar* scroll = dialog.findChild<report::PageView*>()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    EXPECT_EQ(previewData(dialog, QStringLiteral("ページ")), QStringLiteral("3 / 3"));
    EXPECT_FALSE(previewButton(dialog, QStringLiteral("次へ(N)"))->isEnabled());
    scroll->setValue(0);
    EXPECT_EQ(previewData(dialog, QStringLiteral("ページ")), QStringLiteral("1 / 3"));
}

// On the pages, Home and End go to the first and the last page; with Ctrl
// they stay on the page shown (they go to its first and last line). The pages
// mark that they have the focus.
TEST_F(ReportTest, ThePagesGoToTheFirstAndLastPageByKeyAndMarkTheirFocus)
{
    addRows(130); // three pages
    const report::Document document = masterDocument();
    report::PreviewDialog dialog(document);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* pages = dialog.findChild<report::PageView*>();
    ASSERT_NE(pages, nullptr);
    pages->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pages->hasFocus());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } steps[] = {{Qt::Key_End, Qt::NoModifier, 3},
                 {Qt::Key_Home, Qt::ControlModifier, 3},
                 {Qt::Key_Home, Qt::NoModifier, 1},
                 {Qt::Key_End, Qt::ControlModifier, 1}};
    for (const auto& step : steps) {
        QTest::keyClick(pages, step.key, step.modifiers);
        EXPECT_EQ(dialog.currentPage(), step.page) << step.key;
    }

    QCoreApplication::processEvents();
    const QImage focused = pages->viewport()->grab().toImage();
    previewButton(dialog, QStringLiteral("閉じる(C)"))->setFocus();
    QCoreApplication::processEvents();
    EXPECT_NE(pages->viewport()->grab().toImage(), focused);
}

// The zoom and the page position take the room of their widest text from the
// start, so zooming in and out never widens the window under the user.
TEST_F(ReportTest, PreviewKeepsItsWidthWhileZooming)
{
    addRows(130);
    const report::Document document = masterDocument();
    report::PreviewDialog dialog(document);
    dialog.show();
    const int width = dialog.width();
    const char* steps[] = {"拡大(Z)", "拡大(Z)", "拡大(Z)", "縮小(U)", "縮小(U)", "縮小(U)",
                           "縮小(U)", "縮小(U)", "縮小(U)", "縮小(U)", "縮小(U)", "縮小(U)"};
    for (const char* step : steps) {
        previewButton(dialog, QString::fromUtf8(step))->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.width(), width) << step << " to " << previewData(dialog, QStringLiteral("倍率")).toStdString();
    }
}

// "PDF保存" proposes the open company's folder, or the home folder without
// one, writes the file owner-only whatever the umask, and shows where it went.
TEST_F(ReportTest, PdfSaveProposesTheCompanyFolderAndWritesAnOwnerOnlyFile)
{
    addRows(3);
    const report::Document document = masterDocument();
    const QString company = dir.filePath(QStringLiteral("会社"));
    QString proposed;
    QString chosen;
    report::setPdfPathChooser([&](QWidget*, const QString& start) {
        proposed = start;
        return chosen;
    });
    const struct {
        QString providerFolder;
        QString proposedFolder;
    } cases[] = {{company, company}, {QString(), QDir::homePath()}};
    for (const auto& c : cases) {
        report::setPdfFolderProvider([&] { return c.providerFolder; });
        // The chosen name lacks ".pdf", which the save adds.
        chosen = dir.filePath(c.providerFolder.isEmpty() ? QStringLiteral("家の一覧") : QStringLiteral("会社の一覧"));
        report::PreviewDialog dialog(document);
        const mode_t old = ::umask(022);
        previewButton(dialog, QStringLiteral("PDF保存(S)"))->click();
        ::umask(old);
        EXPECT_EQ(QFileInfo(proposed).path(), c.proposedFolder);
        EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("異動事由.pdf"));
        const QString written = chosen + QStringLiteral(".pdf");
        EXPECT_EQ(testsupport::fileMode(written), mode_t(0600));
        EXPECT_EQ(previewData(dialog, QStringLiteral("保存先")), QStringLiteral("PDFを保存しました: ") + written);
    }
    report::setPdfFolderProvider({});
    report::setPdfPathChooser({});
}

// A report whose heading names its file proposes that name for its PDF,
// without the characters a file name cannot hold; its title stays the
// window's and the page's.
TEST_F(ReportTest, AHeadingsFileNameIsTheProposedPdfName)
{
    addRows(3);
    report::Document document = masterDocument();
    document.setHeading(
        {.title = QStringLiteral("チェック一覧"), .fileName = QStringLiteral("評価者 チェック一覧 A/B")});
    QString proposed;
    report::setPdfPathChooser([&](QWidget*, const QString& start) {
        proposed = start;
        return QString();
    });
    report::PreviewDialog dialog(document);
    previewButton(dialog, QStringLiteral("PDF保存(S)"))->click();
    report::setPdfPathChooser({});
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("評価者 チェック一覧 A_B.pdf"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("チェック一覧"));
    EXPECT_EQ(document.layout().findItem(QStringLiteral("Label4"))->caption, QStringLiteral("チェック一覧"));
}

TEST_F(ReportTest, ASavedPdfIsOwnerOnlyAlsoWhenItReplacesAReadableFile)
{
    addRows(3);
    const QString path = dir.filePath(QStringLiteral("一覧.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    QString error;
    ASSERT_TRUE(report::savePdf(masterDocument(), path, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::fileMode(path), mode_t(0600));
    EXPECT_TRUE(testsupport::pdfText(path).contains(QStringLiteral("事由3番")));
}

// The pages' scroll bar, painted in bands (see PageView), looks pixel for
// pixel as the application's style paints it whole: at either end and in
// between, with an arrow or the handle pressed, disabled, short and tall.
TEST_F(ReportTest, PreviewScrollBarLooksAsTheStylePaintsIt)
{
    addRows(130);
    const report::Document document = masterDocument();
    report::PreviewDialog dialog(document);
    dialog.show();
    QScrollBar* bar = dialog.findChild<report::PageView*>()->verticalScrollBar();
    const QStyle* banded = bar->style();
    ASSERT_NE(banded, QApplication::style());
    const auto shown = [&](QStyle* style) {
        bar->setStyle(style);
        return bar->grab().toImage();
    };
    const auto pressAt = [&](QPoint at) { QTest::mousePress(bar, Qt::LeftButton, {}, at); };
    const auto release = [&](QPoint at) { QTest::mouseRelease(bar, Qt::LeftButton, {}, at); };
    const struct {
        const char* state;
        int height;
        std::function<void()> before;
        std::function<void()> after;
    } cases[] = {
        {"at the top", 500, [&] { bar->setValue(0); }, {}},
        {"in between", 500, [&] { bar->setValue(bar->maximum() / 3); }, {}},
        {"at the end, tall", 900, [&] { bar->setValue(bar->maximum()); }, {}},
        {"short", 90, [&] { bar->setValue(bar->maximum() / 2); }, {}},
        {"arrow pressed", 500, [&] { pressAt(QPoint(7, bar->height() - 5)); },
         [&] { release(QPoint(7, bar->height() - 5)); }},
        {"handle pressed", 500,
         [&] {
             bar->setValue(0);
             pressAt(QPoint(7, 25));
         },
         [&] { release(QPoint(7, 25)); }},
        {"disabled", 500, [&] { bar->setEnabled(false); }, [&] { bar->setEnabled(true); }},
    };
    for (const auto& c : cases) {
        bar->resize(bar->width(), c.height);
        c.before();
        const QImage inBands = shown(const_cast<QStyle*>(banded));
        const QImage whole = shown(QApplication::style());
        if (c.after)
            c.after();
        bar->setStyle(const_cast<QStyle*>(banded));
        EXPECT_EQ(inBands, whole) << c.state;
    }
}

// The preview lays a long report out without painting anything and paints
// only the pages in sight; the PDF paints every page once. A picture in every
// page header counts the pages painted.
TEST_F(ReportTest, PreviewPaintsOnlyThePagesInSight)
{
    addRows(500);
    report::Document document = masterDocument();
    int painted = 0;
    document.layout()
        .section(SectionKind::PageHeader)
        .add(report::picture(QStringLiteral("Counter"), 0, 0, 100, 100, [&](QPainter&, const QRectF&) { ++painted; }));
    report::PreviewDialog dialog(document);
    ASSERT_EQ(dialog.pageCount(), 11);
    EXPECT_EQ(painted, 0) << "laid out without painting";
    dialog.show();
    dialog.grab();
    EXPECT_GE(painted, 1);
    EXPECT_LE(painted, 2) << "the first page and at most the top of the next";
    painted = 0;
    previewButton(dialog, QStringLiteral("最後(E)"))->click();
    dialog.grab();
    EXPECT_GE(painted, 1);
    EXPECT_LE(painted, 2);
    painted = 0;
    savedPages(document);
    EXPECT_EQ(painted, 11);
}

} // namespace
