// The employee, family and qualification sheets, read back from the .xlsx
// files they are written to; the sample company's sheets show every date and
// number whole.

#include "personnel/search/PersonnelSheets.h"
#include "tests/personnel/search/SearchFixture.h"
#include "tests/support/FileMode.h"
#include "tests/support/Xlsx.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace personnel;
using testsupport::excelSerial;
using testsupport::xlsxCells;

namespace {

// Writes the employee, family and qualification sheets to .xlsx files and reads the cells back by
// name. SetUp stores three employees, narrows the search to them and builds their postings, in
// that order, before any sheet is made. It also replaces the sheet opener, so an export records
// its path in the test instead of starting an application. The last test works on the sample
// company and checks that the columns are wide enough for what they show.
const QDate kDate(2018, 4, 1);

class PersonnelSheetTest : public searchtest::SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        // 000010 has no hire date, which must leave H3 empty rather than drop the row.
        const searchtest::Person people[] = {
            {"000010", "佐藤一郎", "ｻﾄｳｲﾁﾛｳ", "2", "1965-12-24", nullptr},
            {"000002", "山本花子", "ﾔﾏﾓﾄﾊﾅｺ", "3", "1972-02-29", "1995-04-01"},
            {"000003", "鈴木次郎", "ｽｽﾞｷｼﾞﾛｳ", "2", "1960-01-01", "1985-04-01"},
        };
        for (const searchtest::Person& p : people)
            addPerson(p);
        // Neither 7 nor the birthplace 99 below has a master row, but the effects differ: an
        // unknown householder code leaves the whole employee out, an unknown birthplace just its
        // cell empty.
        conn().execute("UPDATE 履歴書テーブル SET 世帯主区分 = '7' WHERE 社員Code = '000003'");
        conn().execute("UPDATE 履歴書テーブル SET 出身地 = '99', 自由1 = NULL WHERE 社員Code = '000010'");
        addTransfer("000010", "1990-04-01", "02", "01", "03");
        addTransfer("000002", "1995-04-01", "01", "02");
        addTransfer("000003", "1985-04-01", "01", "01");
        SearchStore store(conn());
        // 000003 is among the narrowed employees, so only its householder code can keep it off the
        // sheet.
        store.fillNarrowedEmployees({"000002", "000003", "000010"});
        store.buildPostings(ListScope::AllListed, kDate, {});
        // The return value tells exportSheet whether the file could be opened; a test sets opens
        // to false to play a desktop without a suitable application.
        sheets::setSheetOpener([this](const QString& path) {
            opened << path;
            return opens;
        });
    }

    void TearDown() override
    {
        // The opener holds a pointer to this test object, so it must be removed before the object
        // goes.
        sheets::setSheetOpener({});
        SearchFixture::TearDown();
    }

    QMap<QString, QString> written(const SheetData& sheet)
    {
        // The path is reused by each call in a test, so the cells are read before the next sheet
        // replaces the file.
        const QString path = m_dir.filePath(QStringLiteral("sheet.xlsx"));
        QString error;
        EXPECT_TRUE(writeSheet(sheet, path, &error)) << error.toStdString();
        return xlsxCells(path);
    }

    QTemporaryDir m_dir;
    QStringList opened;
    bool opens = true;
};

TEST_F(PersonnelSheetTest, TheEmployeeSheetHoldsThePersonnelRecordAndThePosting)
{
    const QMap<QString, QString> cells = written(employeeSheet(conn(), ListScope::AllListed, {}));
    const struct {
        const char* cell;
        const char* value;
    } expected[] = {
        {"A1", "社員Code"}, {"J1", "住所１"},   {"L1", "tel"},        {"P1", "採用区分"}, {"Q1", "血液型"},
        {"R1", "通勤方法"}, {"U1", "未設定"},   {"V1", "社員区分名"}, {"AD1", "評語"},    {"A2", "000002"},
        {"B2", "山本花子"}, {"D2", "女"},       {"E2", "既婚"},       {"F2", "世帯主"},   {"N2", "大学卒"},
        {"O2", "東京都"},   {"P2", "新卒採用"}, {"Q2", "B型"},        {"V2", "正社員"},   {"W2", "総務部"},
        {"X2", "人事課"},   {"AB2", "3"},       {"AC2", "12"},        {"AD2", "B"},       {"A3", "000010"},
        {"X3", "経理課"},   {"Y3", "課長"},
    };
    // Rows follow the employee code below the headings: 000002 is row 2 and 000010 is row 3.
    for (const auto& e : expected)
        EXPECT_EQ(cells.value(e.cell), QString::fromUtf8(e.value)) << e.cell;
    // A real date cell holds a day count instead of text; in the usual 1900 date system 29
    // February 1972 is 26358.
    EXPECT_EQ(cells.value("G2"), excelSerial(QDate(1972, 2, 29))) << "a birth date is a date";
    EXPECT_EQ(cells.value("H2"), excelSerial(QDate(1995, 4, 1)));
    // Empty cells are tested with contains(), since value() gives an empty string for a cell that
    // is not there.
    EXPECT_FALSE(cells.contains("H3")) << "no hiring date, an empty cell";
    EXPECT_FALSE(cells.contains("O3")) << "a birthplace without a master row leaves its cell empty";
    EXPECT_FALSE(cells.contains("Q3"));
    EXPECT_FALSE(cells.contains("A4")) << "a householder code without a master row leaves the employee out";

    const QMap<QString, QString> one = written(employeeSheet(conn(), ListScope::OneEmployee, "000010"));
    EXPECT_EQ(one.value("A2"), "000010");
    EXPECT_FALSE(one.contains("A3"));
}

TEST_F(PersonnelSheetTest, FamilyAndQualificationSheets)
{
    addFamily("000010", "佐藤花子", "01", "1975-04-01");
    addFamily("000002", "山本太郎", "02", nullptr);
    // Dependant code 8 has no master row. If this member were kept, 000010 would move down from
    // row 3.
    addFamily("000002", "山本不明", "03", "2000-01-01", "8");
    addQualification("000002", "05", "2", "2005-10-03");

    const QMap<QString, QString> family = written(familySheet(conn(), ListScope::AllListed, {}));
    EXPECT_EQ(family.value("C1"), "家族フリガナ");
    EXPECT_EQ(family.value("J1"), "障害");
    EXPECT_EQ(family.value("A2"), "000002");
    EXPECT_EQ(family.value("D2"), "山本太郎");
    // 山本太郎 has no birth date: the member stays and the date cell is empty.
    EXPECT_FALSE(family.contains("G2"));
    EXPECT_EQ(family.value("A3"), "000010");
    EXPECT_EQ(family.value("E3"), "妻");
    EXPECT_EQ(family.value("G3"), excelSerial(QDate(1975, 4, 1)));
    EXPECT_FALSE(family.contains("A4")) << "a member without a dependant master row is left out";
    // The heading of column C depends on the scope: 家族フリガナ for all listed employees, フリガナ for one.
    EXPECT_EQ(written(familySheet(conn(), ListScope::OneEmployee, "000010")).value("C1"), "フリガナ");

    const QMap<QString, QString> qualification = written(qualificationSheet(conn(), ListScope::AllListed, {}));
    EXPECT_EQ(qualification.value("C1"), "資格・免許");
    EXPECT_EQ(qualification.value("C2"), "宅地建物取引士");
    EXPECT_EQ(qualification.value("D2"), "有");
    EXPECT_EQ(qualification.value("E2"), excelSerial(QDate(2005, 10, 3)));
}

TEST_F(PersonnelSheetTest, AnExportKeepsEarlierFilesAndOpensTheNewOne)
{
    const SheetData sheet = qualificationSheet(conn(), ListScope::AllListed, {});
    const QString first = exportSheet(sheet, m_dir.path(), kDate);
    // The same sheet, folder and date give the same file name, so the second export has to step
    // aside with " (2)" and leave the first file in place.
    const QString second = exportSheet(sheet, m_dir.path(), kDate);
    EXPECT_EQ(QFileInfo(first).fileName(), "資格・免許保有状況_2018年4月1日.xlsx");
    EXPECT_EQ(QFileInfo(second).fileName(), "資格・免許保有状況_2018年4月1日 (2).xlsx");
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(opened, (QStringList{first, second}));
    // An export that opens its file says nothing.
    EXPECT_TRUE(messages.empty());

    // Where the desktop cannot open it, the message says so and names the file.
    opens = false;
    // The file is saved although it cannot be opened, so a path is still returned and the message
    // ends with it.
    const QString third = exportSheet(sheet, m_dir.path(), kDate);
    EXPECT_LAST_MESSAGE(messages,
                        "このファイルを開くアプリケーションが見つからないため、開けませんでした。\n"
                        "次のファイルに保存しました。\n" +
                            third,
                        "保存の確認", ui::Icon::Information);
}

// Every personnel sheet holds personal data: owner-only whatever the umask.
TEST_F(PersonnelSheetTest, EverySheetIsOwnerOnly)
{
    // With this umask a new file would normally be readable by everyone, so 0600 must come from
    // the export itself. The mask belongs to the whole process and is put back before the checks.
    const mode_t old = ::umask(022);
    const QStringList paths = {exportSheet(employeeSheet(conn(), ListScope::AllListed, {}), m_dir.path(), kDate),
                               exportSheet(familySheet(conn(), ListScope::AllListed, {}), m_dir.path(), kDate),
                               exportSheet(qualificationSheet(conn(), ListScope::AllListed, {}), m_dir.path(), kDate)};
    ::umask(old);
    for (const QString& path : paths)
        EXPECT_EQ(testsupport::fileMode(path), mode_t(0600)) << path.toStdString();
}

TEST_F(PersonnelSheetTest, AFileThatCannotBeWrittenIsReported)
{
    // The folder is never created, which makes the write fail.
    const QString folder = m_dir.filePath(QStringLiteral("消えたフォルダ"));
    // An empty path is how exportSheet reports the failure to its caller.
    EXPECT_TRUE(exportSheet(familySheet(conn(), ListScope::AllListed, {}), folder, kDate).isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("ファイルを書き込めませんでした。"))
        << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().title, "書き込みエラー");
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    // The opener must not be called for a file that was not written.
    EXPECT_TRUE(opened.isEmpty());
}

// The sample company's sheets as a spreadsheet shows them: every column of
// dates or numbers is as wide as its widest value in its format.
class SampleSheetTest : public shelltest::ShellFixture {};

TEST_F(SampleSheetTest, EveryColumnOfDatesOrNumbersFitsItsWidestValue)
{
    makeCompany(QStringLiteral("見本"));
    openCompany(QStringLiteral("見本"));
    db::CompanyConnection& conn = shell::companyConnection();
    QStringList codes;
    const db::Recordset employees = conn.query(QStringLiteral("SELECT 社員Code FROM 履歴書テーブル"));
    for (int r = 0; r < employees.recordCount(); ++r)
        codes << employees.value(r, 0).toString();
    SearchStore store(conn);
    // Every employee of the sample is narrowed in, so the widest values of the whole company take
    // part.
    store.fillNarrowedEmployees(codes);
    store.buildPostings(ListScope::AllListed, kDate, {});

    QTemporaryDir dir;
    for (const SheetData& sheet :
         {employeeSheet(conn, ListScope::AllListed, {}), familySheet(conn, ListScope::AllListed, {}),
          qualificationSheet(conn, ListScope::AllListed, {})}) {
        // The sheets have different names, so each gets its own file in the folder.
        const QString path = dir.filePath(sheet.name + QStringLiteral(".xlsx"));
        QString error;
        ASSERT_TRUE(writeSheet(sheet, path, &error)) << error.toStdString();
        const QMap<int, QString> widest = testsupport::xlsxWidestShownNumbers(path);
        // Dates are shown in the Japanese form, which ends in 日. A date column without any value
        // gives an empty string here and fails, so the width check cannot pass on empty columns.
        for (const int col : sheet.dateColumns)
            EXPECT_TRUE(widest.value(col).endsWith(u'日')) << sheet.name.toStdString() << " column " << col;
        // The helper below checks the columns itself, and this adds the sheet's name to its
        // failures.
        SCOPED_TRACE(sheet.name.toStdString());
        testsupport::expectColumnsFitTheirValues(path);
    }
}

} // namespace
