// Workbooks are checked by reading the written .xlsx back: its parts are
// unzipped and their XML searched for the cells, styles and pictures.

#include "platform/workbook/Workbook.h"
#include "tests/support/Application.h"
#include "tests/support/DecimalComma.h"
#include "tests/support/FileMode.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Xlsx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using testsupport::excelSerial;
using testsupport::xlsxPart;

// While it lives, no file may grow past `bytes`: a write beyond fails with
// EFBIG, as on a disk that is full.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_was);
        const rlimit limit{bytes, m_was.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_was); }

private:
    rlimit m_was{};
};

// The files under `folder` this process holds open, deleted ones too, as
// the system names them.
QStringList openFilesUnder(const QString& folder)
{
    QStringList open;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        if (target.startsWith(folder + QLatin1Char('/')))
            open << target;
    }
    return open;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class WorkbookTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(WorkbookTest, WritesCellsFormatsAndLayoutThatReadBack)
{
    const QString file = path(QStringLiteral("社員一覧.xlsx"));
    workbook::Workbook book(file);
    ASSERT_TRUE(book.addSheet(QStringLiteral("社員一覧")));

    workbook::CellFormat title;
    title.bold = true;
    title.align = workbook::HAlign::Centre;
    title.fontColour = QColor(255, 0, 0);
    workbook::CellFormat amount;
    amount.numberFormat = QStringLiteral("#,##0");
    amount.border = true;
    workbook::CellFormat score;
    score.numberFormat = QStringLiteral("0.0");
    score.align = workbook::HAlign::Right;
    score.verticalCentre = true;
    workbook::CellFormat wrapped;
    wrapped.wrap = true;

    EXPECT_TRUE(book.write(0, 0, QStringLiteral("社員台帳"), title));
    EXPECT_TRUE(book.write(1, 0, QStringLiteral("000123")));
    EXPECT_TRUE(book.write(1, 1, 1234567, amount));
    EXPECT_TRUE(book.write(1, 2, 3.25, score));
    EXPECT_TRUE(book.write(1, 3, QDate(2018, 4, 1)));
    EXPECT_TRUE(book.write(1, 4, QVariant()));
    EXPECT_TRUE(book.writeString(1, 5, QStringLiteral("ａｂ\n改行"), wrapped));
    EXPECT_TRUE(book.setColumnWidth(0, 2, 12.5));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    EXPECT_TRUE(book.insertImage(3, 1, picture));
    ASSERT_TRUE(book.close()) << book.error().toStdString();

    EXPECT_TRUE(xlsxPart(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"社員一覧\"")));
    const QString strings = xlsxPart(file, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("社員台帳")));
    EXPECT_TRUE(strings.contains(QStringLiteral("000123"))) << "codes stay text with their zeros";
    EXPECT_TRUE(strings.contains(QStringLiteral("ａｂ\n改行")));

    const QString sheet = xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234567</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>3.25</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>%1</v>").arg(excelSerial(QDate(2018, 4, 1)))));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"E2\""))) << "a null value leaves the cell empty";
    EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"13.")));

    const QString styles = xlsxPart(file, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.0\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"yyyy/m/d\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("rgb=\"FFFF0000\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<left style=\"thin\">")));
    EXPECT_TRUE(styles.contains(QStringLiteral("wrapText=\"1\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("vertical=\"center\"")));

    EXPECT_FALSE(xlsxPart(file, QStringLiteral("xl/media/image1.png")).isEmpty());
}

// A text reads back as typed, whichever way the sheet is stored: one that
// looks like a formula or a number stays a text, a control character and a
// run a spreadsheet would take for the escape of one keep their characters,
// a character beyond the BMP, half-width kana and blanks at either end stay.
TEST_F(WorkbookTest, ATextReadsBackAsTyped)
{
    const QStringList texts{
        QStringLiteral("=1+1"),      QStringLiteral("+81"),          QStringLiteral("-5"),
        QStringLiteral("@SUM(A1)"),  QStringLiteral("000002"),       QStringLiteral("𠮷野家"),
        QStringLiteral("ｻﾄｳ ﾀﾛｳ"),   QStringLiteral(" 前後の空白 "), QStringLiteral("一行目\n二行目"),
        QStringLiteral("a\rb\x01c"), QStringLiteral("x_x0041_y"),    QStringLiteral("_x0041_x0042_"),
        QStringLiteral("_x005F_")};
    for (const workbook::Storage storage : {workbook::Storage::InMemory, workbook::Storage::RowByRow}) {
        const QString file = path(QStringLiteral("texts%1.xlsx").arg(int(storage)));
        workbook::Workbook book(file, storage);
        ASSERT_TRUE(book.addSheet(QStringLiteral("一覧")));
        for (int r = 0; r < texts.size(); ++r)
            EXPECT_TRUE(book.writeString(r, 0, texts[r]));
        ASSERT_TRUE(book.close()) << book.error().toStdString();
        const QMap<QString, QString> cells = testsupport::xlsxCells(file);
        for (int r = 0; r < texts.size(); ++r)
            EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(r + 1)), texts[r]) << int(storage) << " row " << r;
        EXPECT_FALSE(xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<f>")));
    }
}

// A saved workbook is shown as written: a column of dates or numbers is as
// wide as its widest value shows (a full-width character two units), a text
// with nothing beside it and columns of short numbers keep the default
// width, and a width set by the caller stays.
TEST_F(WorkbookTest, ColumnsOfDatesAndNumbersFitTheirWidestValue)
{
    const QString file = path(QStringLiteral("幅.xlsx"));
    workbook::Workbook book(file);
    ASSERT_TRUE(book.addSheet(QStringLiteral("一覧")));
    workbook::CellFormat longDate;
    longDate.numberFormat = QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    workbook::CellFormat amount;
    amount.numberFormat = QStringLiteral("#,##0.00");
    workbook::CellFormat weekday; // a width that the digits alone do not give
    weekday.numberFormat = QStringLiteral("dddd");
    const QDate dates[] = {QDate(1965, 2, 4), QDate(2024, 11, 30), QDate(2000, 1, 2)};
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(book.writeString(r, 10, QStringLiteral("氏名が長い社員の名前")));
        EXPECT_TRUE(book.writeDate(r, 1, dates[r], longDate));
        EXPECT_TRUE(book.writeNumber(r, 2, r == 1 ? 1234567.5 : 3.25, amount));
        EXPECT_TRUE(book.writeNumber(r, 3, 12));
        EXPECT_TRUE(book.writeDate(r, 4, dates[r].addDays(-1)));
        EXPECT_TRUE(book.writeDate(r, 5, dates[r], longDate));
        EXPECT_TRUE(book.writeDate(r, 8, QDate(2024, 1, 1 + 2 * r), weekday)); // Monday, Wednesday, Friday
    }
    EXPECT_TRUE(book.setColumnWidth(5, 20));
    ASSERT_TRUE(book.addSheet(QStringLiteral("二枚目")));
    EXPECT_TRUE(book.writeNumber(0, 0, 1234567890.0, amount));
    ASSERT_TRUE(book.close()) << book.error().toStdString();

    const QMap<int, double> widths = testsupport::xlsxColumnWidths(file);
    EXPECT_EQ(widths.keys(), (QList<int>{1, 2, 4, 5, 8}));
    const struct {
        int col;
        const char* widest;
        int units;
    } fitted[] = {{1, "2024年11月30日", 14}, {2, "1,234,567.50", 12}, {4, "2024/11/29", 10}, {8, "Wednesday", 9}};
    const QMap<int, QString> widest = testsupport::xlsxWidestShownNumbers(file);
    for (const auto& f : fitted) {
        EXPECT_EQ(widest.value(f.col), QString::fromUtf8(f.widest)) << f.col;
        EXPECT_GE(widths.value(f.col), f.units) << f.col;
        EXPECT_LE(widths.value(f.col), f.units + 3) << f.col;
    }
    EXPECT_NEAR(widths.value(5), 20, 1) << "the width the caller set";
    EXPECT_TRUE(
        xlsxPart(file, QStringLiteral("xl/worksheets/sheet2.xml")).contains(QStringLiteral("<col min=\"1\" max=\"1\"")))
        << "each sheet's columns fit its own values";
}

// A date before 1 March 1900 has no serial number that every spreadsheet
// reads as that day (Excel shows one before 1900 as ####, others read one of
// January or February 1900 as the day before): it is written as the text its
// format shows, set to the right as dates are, and its column fits it. From
// 1 March 1900 on a date is a date.
TEST_F(WorkbookTest, DatesBeforeMarch1900AreWrittenAsTheTextTheirFormatShows)
{
    workbook::CellFormat longDate;
    longDate.numberFormat = QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    const struct {
        QDate date;
        const char* cell;
    } dates[] = {
        {QDate(1899, 12, 1), "1899年12月1日"}, {QDate(195, 4, 1), "0195年4月1日"}, {QDate(1900, 1, 1), "1900年1月1日"},
        {QDate(1900, 2, 28), "1900年2月28日"}, {QDate(1900, 3, 1), "61"},          {QDate(2018, 4, 1), "43191"}};
    for (const workbook::Storage storage : {workbook::Storage::InMemory, workbook::Storage::RowByRow}) {
        const QString file = path(QStringLiteral("家族情報%1.xlsx").arg(int(storage)));
        workbook::Workbook book(file, storage);
        ASSERT_TRUE(book.addSheet(QStringLiteral("家族情報")));
        for (int r = 0; r < int(std::size(dates)); ++r) {
            EXPECT_TRUE(book.writeDate(r, 0, dates[r].date, longDate));
            EXPECT_TRUE(book.writeString(r, 1, QStringLiteral("扶養")));
        }
        ASSERT_TRUE(book.close()) << book.error().toStdString();

        const QMap<QString, QString> cells = testsupport::xlsxCells(file);
        for (int r = 0; r < int(std::size(dates)); ++r)
            EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(r + 1)), QString::fromUtf8(dates[r].cell)) << r;
        EXPECT_TRUE(xlsxPart(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("horizontal=\"right\"")));
        EXPECT_GE(testsupport::xlsxColumnWidths(file).value(0), 13) << "1900年2月28日 shows whole";
    }
}

// A text that the value beside it cuts off widens its column to show it
// whole, up to a screen's part; a text with an empty cell to its right runs
// on over it and widens nothing, as does a wrapped one. Whichever of the two
// cells is written first, in either storage.
TEST_F(WorkbookTest, ATextCutOffByItsNeighbourWidensItsColumn)
{
    const QString name = QStringLiteral("𠮷田　健太郎");          // 12 units: 𠮷 two, as a kanji
    const QString section = QStringLiteral("営業第一部東日本課"); // 18 units
    const QString endless = QString(60, u'長');                   // 120 units
    workbook::CellFormat wrapped;
    wrapped.wrap = true;
    const auto write = [&](workbook::Workbook& book) {
        EXPECT_TRUE(book.writeString(0, 0, QStringLiteral("時系列評価結果の一覧表（長い題名）"))); // B1 empty
        for (int r = 1; r < 4; ++r) {
            EXPECT_TRUE(book.writeString(r, 0, QStringLiteral("00012%1").arg(r)));
            EXPECT_TRUE(book.writeString(r, 1, name));
            EXPECT_TRUE(book.writeNumber(r, 2, 3));
            EXPECT_TRUE(book.writeString(r, 4, QStringLiteral("評語"))); // written before the text left of it
            EXPECT_TRUE(book.writeString(r, 3, section));
            EXPECT_TRUE(book.writeString(r, 5, endless));
            EXPECT_TRUE(book.writeDate(r, 6, QDate(2025, 4, 1)));
            EXPECT_TRUE(book.writeString(r, 8, section)); // beside an empty text and a blank
            EXPECT_TRUE(book.writeString(r, 9, QString(), r % 2 == 0 ? wrapped : workbook::CellFormat{}));
            EXPECT_TRUE(book.write(r, 11, QVariant()));
            EXPECT_TRUE(book.writeString(r, 10, section));
            EXPECT_TRUE(book.writeString(r, 12, section, wrapped));
            EXPECT_TRUE(book.writeNumber(r, 13, 1));
            EXPECT_TRUE(book.writeString(r, 14, section));
            EXPECT_TRUE(book.writeNumber(r, 15, 1));
            // A text whose neighbour is filled in another row only.
            EXPECT_TRUE(r == 1 ? book.writeString(r, 16, section) : book.writeNumber(r, 17, 1));
        }
        EXPECT_TRUE(book.setColumnWidth(14, 5));
    };
    for (const workbook::Storage storage : {workbook::Storage::InMemory, workbook::Storage::RowByRow}) {
        const QString file = path(QStringLiteral("文字幅%1.xlsx").arg(int(storage)));
        workbook::Workbook book(file, storage);
        ASSERT_TRUE(book.addSheet(QStringLiteral("一覧")));
        write(book);
        ASSERT_TRUE(book.close()) << book.error().toStdString();

        const QMap<int, double> widths = testsupport::xlsxColumnWidths(file);
        EXPECT_EQ(widths.keys(), (QList<int>{1, 3, 5, 6, 14})) << int(storage);
        const struct {
            int col;
            int units;
        } fitted[] = {{1, 12}, {3, 18}, {5, workbook::Workbook::kWidestText}};
        for (const auto& f : fitted)
            EXPECT_NEAR(widths.value(f.col), f.units + 1.71, 0.01) << f.col; // the library adds its padding
        EXPECT_NEAR(widths.value(14), 5, 1) << "the width the caller set";
    }
}

// A number's width is worked out once for each format and number: the same
// number in another format, the sign's own section, the room "_)" leaves and
// a number shown as a date each give their own width.
TEST_F(WorkbookTest, TheSameNumberInAnotherFormatGetsItsOwnWidth)
{
    const QString file = path(QStringLiteral("数値幅.xlsx"));
    workbook::Workbook book(file);
    ASSERT_TRUE(book.addSheet(QStringLiteral("一覧")));
    const auto formatted = [](const char* numberFormat) {
        workbook::CellFormat format;
        format.numberFormat = QString::fromUtf8(numberFormat);
        return format;
    };
    const struct {
        double first;
        double second;
        workbook::CellFormat format;
        int units; // of the wider of the two
    } columns[] = {
        {12345678901.0, -12345678901.0, {}, 15},                           // -1.23456789e+10
        {12345678901.0, -12345678901.0, formatted("#,##0"), 15},           // -12,345,678,901
        {12345678901.0, -12345678901.0, formatted("#,##0_);(#,##0)"), 16}, // (12,345,678,901)
        {12345678901.0, -0.0, formatted("#,##0.000_)"), 19},               // 12,345,678,901.000 and the room
        {45000.0, 45658.0, formatted("yyyy\"年\"m\"月\"d\"日\""), 13},     // 2023年3月15日
    };
    for (int c = 0; c < int(std::size(columns)); ++c) {
        EXPECT_TRUE(book.writeNumber(0, c, columns[c].first, columns[c].format));
        EXPECT_TRUE(book.writeNumber(1, c, columns[c].second, columns[c].format));
    }
    ASSERT_TRUE(book.close()) << book.error().toStdString();

    const QMap<int, double> widths = testsupport::xlsxColumnWidths(file);
    for (int c = 0; c < int(std::size(columns)); ++c)
        EXPECT_NEAR(widths.value(c), columns[c].units + 1.71, 0.01) << c; // the library adds its padding
}

// A sheet written row by row reads back as the same cells and column widths
// as one kept in memory; it refuses a cell of a row before the last written.
TEST_F(WorkbookTest, ARowByRowSheetReadsBackAsTheSameCells)
{
    workbook::CellFormat longDate;
    longDate.numberFormat = QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    const auto write = [&](const QString& name, workbook::Storage storage) {
        const QString file = path(name);
        workbook::Workbook book(file, storage);
        EXPECT_TRUE(book.addSheet(QStringLiteral("一覧")));
        EXPECT_TRUE(book.writeString(0, 0, QStringLiteral("題名")));
        for (int r = 2; r < 5; ++r) {
            EXPECT_TRUE(book.writeString(r, 0, QStringLiteral("社員%1").arg(r)));
            EXPECT_TRUE(book.writeNumber(r, 1, 1000.5 * r));
            EXPECT_TRUE(book.writeDate(r, 2, QDate(2024, 11, 28 + r - 2), longDate));
            EXPECT_TRUE(book.write(r, 3, QVariant()));
        }
        EXPECT_TRUE(book.close()) << book.error().toStdString();
        return file;
    };
    const QString inMemory = write(QStringLiteral("memory.xlsx"), workbook::Storage::InMemory);
    const QString byRow = write(QStringLiteral("rows.xlsx"), workbook::Storage::RowByRow);
    EXPECT_EQ(testsupport::xlsxCells(byRow), testsupport::xlsxCells(inMemory));
    EXPECT_EQ(testsupport::xlsxCells(byRow).value(QStringLiteral("A3")), QStringLiteral("社員2"));
    EXPECT_EQ(testsupport::xlsxColumnWidths(byRow), testsupport::xlsxColumnWidths(inMemory));

    workbook::Workbook book(path(QStringLiteral("order.xlsx")), workbook::Storage::RowByRow);
    ASSERT_TRUE(book.addSheet(QStringLiteral("一覧")));
    EXPECT_TRUE(book.writeString(3, 0, QStringLiteral("後")));
    EXPECT_FALSE(book.writeString(1, 0, QStringLiteral("前")));
    EXPECT_FALSE(book.close());
}

// A folder the file cannot be made in is named with the cause: one that is
// not there, and one that may not be written (/sys refuses even root).
TEST_F(WorkbookTest, AFolderThatCannotTakeTheFileIsNamedWithTheCauseAtClose)
{
    const struct {
        QString file, said;
    } cases[] = {
        {path(QStringLiteral("no-such-folder/一覧.xlsx")),
         QStringLiteral("フォルダ「%1」に書き込めません。保存先のフォルダーがありません。")
             .arg(path(QStringLiteral("no-such-folder")))},
        {QStringLiteral("/sys/一覧.xlsx"),
         QStringLiteral("フォルダ「/sys」に書き込めません。書き込む権限がありません。")},
    };
    for (const auto& c : cases) {
        workbook::Workbook book(c.file);
        ASSERT_TRUE(book.addSheet(QStringLiteral("Sheet1")));
        EXPECT_TRUE(book.write(0, 0, QStringLiteral("x")));
        EXPECT_FALSE(book.close());
        EXPECT_EQ(book.error(), c.said);
        EXPECT_FALSE(QFile::exists(c.file));
        EXPECT_FALSE(book.write(0, 0, QStringLiteral("after close")));
    }
}

// A workbook replaces its file only once it is whole: a disk that fills up
// as it is written (a file-size limit stands in for it) leaves an earlier
// file under the name as it was, no new one, and no temporary file behind.
TEST_F(WorkbookTest, AWriteThatFailsLeavesTheEarlierFileAndNoOther)
{
    const QString file = path(QStringLiteral("一覧.xlsx"));
    for (const workbook::Storage storage : {workbook::Storage::InMemory, workbook::Storage::RowByRow}) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(earlier ? "over an earlier file" : "new") +
                         (storage == workbook::Storage::RowByRow ? ", row by row" : ""));
            QFile::remove(file);
            if (earlier) {
                workbook::Workbook good(file);
                ASSERT_TRUE(good.addSheet(QStringLiteral("Sheet1")));
                ASSERT_TRUE(good.writeString(0, 0, QStringLiteral("前回")));
                ASSERT_TRUE(good.close()) << good.error().toStdString();
            }
            const QByteArray before = readAll(file);
            {
                FileSizeLimit limit(4096);
                workbook::Workbook book(file, storage);
                ASSERT_TRUE(book.addSheet(QStringLiteral("Sheet1")));
                for (int row = 0; row < 2000; ++row)
                    book.writeString(row, 0, QStringLiteral("山田　太郎 %1").arg(row));
                EXPECT_FALSE(book.close());
                EXPECT_TRUE(book.error().startsWith(QStringLiteral("フォルダ「%1」に書き込めません。").arg(dir.path())))
                    << book.error().toStdString();
            }
            EXPECT_EQ(readAll(file), before);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      earlier ? QStringList{QStringLiteral("一覧.xlsx")} : QStringList{});
        }
    }
}

// A write cut short by the end of its program (killed, or the computer
// stopped) leaves its hidden file and parts folder beside the name: the next
// workbook of that name removes them, but leaves a write of it still under way
// and what workbooks of other names left.
TEST_F(WorkbookTest, TheNextWriteOfANameRemovesWhatAWriteCutShortLeft)
{
    const QString file = path(QStringLiteral("一覧.xlsx"));
    const auto leaveOver = [this](const QString& written) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(written + QStringLiteral(".parts")));
        QFile part(path(written + QStringLiteral(".parts/worksheet1.xml")));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("<row>山田　太郎</row>");
        QFile zip(path(written));
        ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
        zip.write("PK");
    };
    workbook::Workbook underWay(file);
    ASSERT_TRUE(underWay.addSheet(QStringLiteral("Sheet1")));
    ASSERT_TRUE(underWay.writeString(0, 0, QStringLiteral("先")));
    leaveOver(QStringLiteral(".一覧.xlsx.0123456789abcdef.tmp"));
    leaveOver(QStringLiteral(".別.xlsx.fedcba9876543210.tmp"));
    const QStringList hiddenUnderWay =
        QDir(dir.path()).entryList({QStringLiteral(".一覧.xlsx.*.parts")}, QDir::Dirs | QDir::Hidden);

    workbook::Workbook book(file);
    ASSERT_TRUE(book.addSheet(QStringLiteral("Sheet1")));
    ASSERT_TRUE(book.writeString(0, 0, QStringLiteral("後")));
    ASSERT_TRUE(book.close()) << book.error().toStdString();
    ASSERT_TRUE(underWay.close()) << underWay.error().toStdString();

    EXPECT_EQ(hiddenUnderWay.size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral(".別.xlsx.fedcba9876543210.tmp"),
                           QStringLiteral(".別.xlsx.fedcba9876543210.tmp.parts"), QStringLiteral("一覧.xlsx")}));
    EXPECT_TRUE(xlsxPart(file, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("先")));
}

// The library ignores failed writes of its own temporary files: a disk that
// fills up while the rows are written, or as the workbook is closed, must
// still refuse the workbook rather than leave one with rows missing under
// the name, and leave no file behind.
TEST_F(WorkbookTest, ADiskThatFillsUpUnderTheLibrarysOwnFilesRefusesTheWorkbook)
{
    const struct {
        const char* what;
        workbook::Storage storage;
        bool whileWriting; // else as the workbook is closed
        rlim_t bytes;
    } cases[] = {
        {"in memory, full at close", workbook::Storage::InMemory, false, 300 * 1024},
        {"row by row, full at close", workbook::Storage::RowByRow, false, 300 * 1024},
        {"row by row, full while the rows are written", workbook::Storage::RowByRow, true, 64 * 1024},
    };
    const QString file = path(QStringLiteral("一覧.xlsx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            workbook::Workbook book(file, c.storage);
            ASSERT_TRUE(book.addSheet(QStringLiteral("一覧")));
            std::optional<FileSizeLimit> full;
            if (c.whileWriting)
                full.emplace(c.bytes);
            for (int row = 0; row < 20000; ++row) {
                ASSERT_TRUE(book.writeString(row, 0, QStringLiteral("山田　太郎 %1").arg(row)));
                ASSERT_TRUE(book.writeNumber(row, 1, row));
            }
            if (c.whileWriting)
                full.reset();
            else
                full.emplace(c.bytes);
            EXPECT_FALSE(book.close());
            full.reset();
            // The cause where the system still tells it, else what to do.
            EXPECT_TRUE(book.error().startsWith(QStringLiteral("フォルダ「%1」に書き込めません。").arg(dir.path())) ||
                        book.error() == QStringLiteral("ブックを最後まで書き込めませんでした。"
                                                       "ディスクの空きを確かめてください。(%1)")
                                            .arg(file))
                << book.error().toStdString();
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        QFile::remove(file);
    }
}

// Where nothing failed the workbook reads back whole: every row of every
// sheet, empty formatted cells among them.
TEST_F(WorkbookTest, AWholeWorkbookOfManyRowsIsWritten)
{
    workbook::CellFormat boxed;
    boxed.border = true;
    for (const workbook::Storage storage : {workbook::Storage::InMemory, workbook::Storage::RowByRow}) {
        const QString file = path(QStringLiteral("一覧.xlsx"));
        workbook::Workbook book(file, storage);
        for (const QString& sheet : {QStringLiteral("一覧"), QStringLiteral("二")}) {
            ASSERT_TRUE(book.addSheet(sheet));
            // Empty cells are kept only for their format.
            for (int row = 0; row < 20000; ++row)
                ASSERT_TRUE(book.writeString(row, 0, QStringLiteral("山田　太郎 %1").arg(row)));
            for (int row = 20000; row < 40000; ++row)
                ASSERT_TRUE(book.write(row, 1, QVariant(), row % 2 ? boxed : workbook::CellFormat{}));
            for (int row = 40000; row < 60000; ++row)
                ASSERT_TRUE(book.writeString(row, 1, QString(), row % 3 ? boxed : workbook::CellFormat{}));
        }
        EXPECT_TRUE(book.close()) << book.error().toStdString();
        EXPECT_TRUE(QFile::exists(file));
        QFile::remove(file);
    }
}

// A workbook gives the disk its room back whatever becomes of it: no file of
// the library stays open, nor any folder behind, when the disk refused the
// close before the rows were copied into the file, when a sheet has no rows,
// or when the workbook is dropped unclosed.
TEST_F(WorkbookTest, NoTemporaryFileStaysOpenWhateverBecomesOfTheWorkbook)
{
    const struct {
        const char* what;
        int rows;
        bool fullDisk; // the disk takes no more once the rows are written
        bool closed;
    } cases[] = {
        {"close refused by a full disk", 2000, true, true},
        {"sheet without rows", 0, false, true},
        {"workbook dropped unclosed", 2000, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            workbook::Workbook book(path(QStringLiteral("一覧.xlsx")), workbook::Storage::RowByRow);
            ASSERT_TRUE(book.addSheet(QStringLiteral("一覧")));
            for (int row = 0; row < c.rows; ++row)
                ASSERT_TRUE(book.writeString(row, 0, QStringLiteral("山田　太郎 %1").arg(row)));
            std::optional<FileSizeLimit> full;
            if (c.fullDisk)
                full.emplace(64);
            if (c.closed) {
                EXPECT_EQ(book.close(), !c.fullDisk) << book.error().toStdString();
            } else {
                EXPECT_FALSE(openFilesUnder(dir.path()).isEmpty()) << "the library holds the rows in a file";
            }
            full.reset();
        }
        EXPECT_EQ(openFilesUnder(dir.path()), QStringList{});
        QFile::remove(path(QStringLiteral("一覧.xlsx")));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }
}

TEST_F(WorkbookTest, FailedCallsMakeCloseFail)
{
    struct Case {
        const char* what;
        std::function<bool(workbook::Workbook&)> call;
        const char* named = ""; // how the error begins: the failed cell
    };
    const Case cases[] = {
        {"write before any sheet", [](workbook::Workbook& b) { return b.write(0, 0, 1); }},
        {"sheet name with a slash", [](workbook::Workbook& b) { return b.addSheet(QStringLiteral("4/1")); }},
        {"sheet name used twice",
         [](workbook::Workbook& b) {
             return b.addSheet(QStringLiteral("一覧")) && b.addSheet(QStringLiteral("一覧"));
         }},
        {"row beyond the sheet",
         [](workbook::Workbook& b) { return b.addSheet(QStringLiteral("行")) && b.write(2000000, 0, 1); },
         "セル(2000000, 0) : "},
        {"text beyond the sheet",
         [](workbook::Workbook& b) {
             return b.addSheet(QStringLiteral("列")) && b.write(0, 0, 1) && b.write(1, 20000, QStringLiteral("文字"));
         },
         "セル(1, 20000) : "},
    };
    for (const Case& c : cases) {
        workbook::Workbook book(path(QStringLiteral("failed.xlsx")));
        EXPECT_FALSE(c.call(book)) << c.what;
        EXPECT_FALSE(book.error().isEmpty()) << c.what;
        EXPECT_TRUE(book.error().startsWith(QString::fromUtf8(c.named)))
            << c.what << ": " << book.error().toStdString();
        EXPECT_FALSE(book.close()) << c.what;
    }
}

// A workbook holds personal data: owner-only whatever the umask, also when it
// replaces a file others could read.
TEST_F(WorkbookTest, AWrittenWorkbookIsOwnerOnly)
{
    const QString fresh = path(QStringLiteral("新規.xlsx"));
    const QString replaced = path(QStringLiteral("上書き.xlsx"));
    {
        QFile old(replaced);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(replaced).constData(), 0644), 0);
    const mode_t old = ::umask(022);
    for (const QString& file : {fresh, replaced}) {
        workbook::Workbook book(file);
        ASSERT_TRUE(book.addSheet(QStringLiteral("Sheet1")));
        ASSERT_TRUE(book.writeString(0, 0, QStringLiteral("山田")));
        EXPECT_TRUE(book.close()) << book.error().toStdString();
    }
    ::umask(old);
    for (const QString& file : {fresh, replaced}) {
        EXPECT_EQ(testsupport::fileMode(file), mode_t(0600)) << file.toStdString();
        EXPECT_EQ(testsupport::xlsxCells(file).value("A1"), QStringLiteral("山田"));
    }
}

// On a desktop whose language writes a decimal comma (German, French) a
// workbook holds its numbers, column widths and margins as XML writes them,
// kept row by row as in memory.
TEST_F(WorkbookTest, NumbersAreWrittenWithAPointWhateverTheDesktopsLanguage)
{
    const testsupport::DecimalComma comma;
    ASSERT_TRUE(comma.active());
    for (const auto storage : {workbook::Storage::InMemory, workbook::Storage::RowByRow}) {
        const QString file = path(QStringLiteral("点数%1.xlsx").arg(int(storage)));
        workbook::Workbook book(file, storage);
        ASSERT_TRUE(book.addSheet(QStringLiteral("点数")));
        for (int r = 0; r < 3; ++r) {
            EXPECT_TRUE(book.write(r, 0, 3.25 + r));
            EXPECT_TRUE(book.writeNumber(r, 1, 1000.5));
        }
        EXPECT_TRUE(book.setColumnWidth(2, 2, 12.5));
        ASSERT_TRUE(book.close()) << book.error().toStdString();

        const QMap<QString, QString> cells = testsupport::xlsxCells(file);
        EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("3.25"));
        EXPECT_EQ(cells.value(QStringLiteral("A3")), QStringLiteral("5.25"));
        EXPECT_EQ(cells.value(QStringLiteral("B2")), QStringLiteral("1000.5"));
        const QString sheet = xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"13.")));
        EXPECT_TRUE(sheet.contains(QStringLiteral("left=\"0.7\"")));
        EXPECT_FALSE(sheet.contains(QLatin1Char(','))) << sheet.toStdString();
    }
}

} // namespace
