// The dictionary exports, read back from the written workbook: the title, the
// headers, one line per minor category or competency in the codes' numeric
// order, the items side by side, and texts longer than the work table's
// columns exported whole; the menu's buttons save them in the company folder.
#include "evaluation/workflow/DictionaryExport.h"
#include "evaluation/workflow/frmMenuHyouka.h"
#include "platform/base/Clock.h"
#include "tests/evaluation/EvaluationFixture.h"
#include "tests/support/FileMode.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/Xlsx.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <sys/stat.h>

namespace {

using workflow::Dictionary;

// Replaces the stored competency dictionary with a handful of rows chosen so that wrong sorting, a
// missed join or a cut-off text each changes a cell. The tests then export through the sheet
// writer or the menu's buttons and read the workbook back by cell address.
class DictionaryExportTest : public evaltest::EvaluationFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the deletes below clear whatever it left in these three
        // tables and the expected lines come from the rows added here alone.
        EvaluationFixture::SetUp();
        for (const char* table : {"C分野", "Cコンピテンシー", "C行動基準"})
            conn().execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        // Fields 9 and 10 (10 after 9 as numbers), 3 without competencies;
        // competency 8 belongs to a field that does not exist.
        addField("10", "対人関係");
        // This name has 25 characters, so a copy cut to twenty would fail the comparison of B4.
        addField("9", "二十文字を超える長い分野の名前もそのまま出力される");
        // Code 3 sorts before 9 and 10, so if this field got a line of its own it would take row 4
        // and push the others down.
        addField("3", "使われない分野");
        // Inserted out of order on purpose: as text, field 10 precedes 9 and competency 11
        // precedes 5, while the expected lines follow the numbers.
        addCompetency("2", "10", "傾聴", "相手の話を最後まで聴く");
        addCompetency("11", "9", "計画力", "段取りを組む");
        addCompetency("5", "9", "実行力", "やり切る");
        addCompetency("8", "99", "孤立", "分野がない");
        // One item more than the sheet's thirty item columns.
        for (int item = 1; item <= 31; ++item)
            addStandard(QString::number(item), "5", QStringLiteral("行動%1").arg(item));
        // Item 2 goes in before item 1, so insertion order alone would put the wrong text in E5.
        addStandard("2", "11", QStringLiteral("後の基準"));
        addStandard("1", "11", QStringLiteral("先の基準"));
    }

    static void addField(const char* code, const char* name)
    {
        conn().execute("INSERT INTO C分野 (Code, 分野) VALUES (?, ?)",
                       {QString::fromUtf8(code), QString::fromUtf8(name)});
    }
    static void addCompetency(const char* code, const char* field, const char* name, const char* definition)
    {
        conn().execute("INSERT INTO Cコンピテンシー (Code, 分野, コンピテンシー, 定義) VALUES (?, ?, ?, ?)",
                       {QString::fromUtf8(code), QString::fromUtf8(field), QString::fromUtf8(name),
                        QString::fromUtf8(definition)});
    }
    static void addStandard(const QString& code, const char* competency, const QString& text)
    {
        conn().execute("INSERT INTO C行動基準 (Code, コンピテンシー, レベル, 行動基準) VALUES (?, ?, 1, ?)",
                       {code, QString::fromUtf8(competency), text});
    }

    QString path() const { return programFolder() + QStringLiteral("/dictionary.xlsx"); }

    // The dictionary's sheet, written to path().
    QMap<QString, QString> written(Dictionary dictionary)
    {
        QString error;
        // EXPECT rather than ASSERT, since ASSERT's bare return does not compile in a function
        // that returns a value; after a failed write the reading below still runs.
        EXPECT_TRUE(sheets::writeSheet(workflow::dictionarySheet(conn(), dictionary), path(), &error))
            << error.toStdString();
        return testsupport::xlsxCells(path());
    }
};

TEST_F(DictionaryExportTest, TheCompetencySheetReadsBack)
{
    conn().execute("CREATE TABLE Hsheet (ID INTEGER, 残り VARCHAR(10))"); // left by an interrupted export
    const QMap<QString, QString> cells = written(Dictionary::Competency);

    EXPECT_EQ(cells.value("A1"), "コンピテンシーディクショナリ");
    EXPECT_FALSE(cells.contains("A2"));
    EXPECT_EQ(cells.value("A3"), "連番");
    EXPECT_EQ(cells.value("B3"), "分野");
    EXPECT_EQ(cells.value("C3"), "コンピテンシー");
    EXPECT_EQ(cells.value("D3"), "定義");
    EXPECT_EQ(cells.value("E3"), "行動基準1");
    // Four leading columns put item 1 in E, the fifth column, and item 30 in AH, the
    // thirty-fourth.
    EXPECT_EQ(cells.value("AH3"), "行動基準30");

    struct Line {
        const char* row;
        const char* field;
        const char* competency;
        const char* firstItem;
    };
    // Field 9 comes before field 10, and its name stands only on the first of its two lines. An
    // empty string here matches an absent cell too, because QMap::value returns an empty QString
    // for a missing key.
    const Line lines[] = {
        {"4", "二十文字を超える長い分野の名前もそのまま出力される", "実行力", "行動1"},
        {"5", "", "計画力", "先の基準"},
        {"6", "対人関係", "傾聴", ""},
    };
    for (const Line& line : lines) {
        const QString row = QString::fromUtf8(line.row);
        EXPECT_EQ(cells.value("B" + row), QString::fromUtf8(line.field)) << line.row;
        EXPECT_EQ(cells.value("C" + row), QString::fromUtf8(line.competency)) << line.row;
        EXPECT_EQ(cells.value("E" + row), QString::fromUtf8(line.firstItem)) << line.row;
    }
    EXPECT_EQ(cells.value("A4"), "1");
    // The serial number runs on across fields: row 6 opens field 10 yet holds 3.
    EXPECT_EQ(cells.value("A6"), "3");
    EXPECT_FALSE(cells.contains("A7")) << "a competency without its field is left out";
    // This also proves the numeric order of the items: sorted as text, the thirtieth of the codes
    // 1 to 31 would be 8.
    EXPECT_EQ(cells.value("AH4"), "行動30") << "the thirtieth item is the last";
    EXPECT_EQ(cells.value("F5"), "後の基準");
    EXPECT_FALSE(cells.contains("F6"));
    EXPECT_FALSE(conn().tableExists("Hsheet"));
}

TEST_F(DictionaryExportTest, TheElementSheet)
{
    const QMap<QString, QString> cells = written(Dictionary::Element);
    EXPECT_EQ(cells.value("A1"), "評価要素ディクショナリ");
    EXPECT_EQ(cells.value("B3"), "分類大");
    EXPECT_EQ(cells.value("C3"), "分類小");
    EXPECT_EQ(cells.value("AH3"), "着眼点30");
    // Counts by the same rule the sheet has to follow: a minor category without its major one gets
    // no line. Lines start at row 4, so the last is row 3 + minors.
    const int minors = count("H着眼点分類小 s JOIN H着眼点分類大 b ON b.Code = s.分類大");
    // With no minor categories the next check would look at C3, the header, and pass without
    // proving anything.
    ASSERT_GT(minors, 0);
    EXPECT_TRUE(cells.contains(QStringLiteral("C%1").arg(3 + minors)));
    EXPECT_FALSE(cells.contains(QStringLiteral("C%1").arg(4 + minors)));
    EXPECT_FALSE(conn().tableExists("Hsheet"));
}

// Each button saves its dictionary in the company folder, owner-only whatever
// the umask, under the day's name (a second export of the day beside the
// first), and opens it.
TEST_F(DictionaryExportTest, TheMenuSavesEachDictionaryInTheCompanyFolder)
{
    // The file names carry the day, so the clock is held still to make them predictable.
    appclock::setFixed(QDateTime(QDate(2025, 5, 7), QTime(9, 0)));
    QStringList opened;
    // Stands in for opening the workbook: it records the path and reports success. It refers to
    // the local list, so it is taken out again before the test ends.
    sheets::setSheetOpener([&](const QString& file) {
        opened << file;
        return true;
    });
    frmMenuHyouka menu;
    // Under 022 a file created with the usual 0666 would end up 0644, so the 0600 expected below
    // has to come from the export itself. The umask belongs to the whole process and is put back
    // right after the clicks.
    const mode_t old = ::umask(022);
    for (const char* button : {"Command7", "Command8", "Command7"})
        menu.findChild<QPushButton*>(QString::fromUtf8(button))->click();
    ::umask(old);
    sheets::setSheetOpener({});
    appclock::clearFixed();

    const QString folder = conn().files().folderPath + u'/';
    EXPECT_EQ(opened, (QStringList{folder + "評価要素ディクショナリ_2025年5月7日.xlsx",
                                   folder + "コンピテンシーディクショナリ_2025年5月7日.xlsx",
                                   folder + "評価要素ディクショナリ_2025年5月7日 (2).xlsx"}));
    for (const QString& file : opened)
        EXPECT_EQ(testsupport::fileMode(file), mode_t(0600)) << file.toStdString();
    EXPECT_EQ(testsupport::xlsxCells(opened.last()).value("A1"), "評価要素ディクショナリ");
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'|').toStdString();
}

// A company folder the user may not write to: the export says so and names
// the folder, and writes nothing.
TEST_F(DictionaryExportTest, AFolderThatCannotBeWrittenIsNamed)
{
    // Permission bits do not stop the superuser from writing, so the test has to act as an
    // ordinary user for the folder to refuse.
    const testsupport::OrdinaryUser clerk(shell::programFolder());
    if (!clerk.acting())
        GTEST_SKIP() << "the superuser could not act as an ordinary user";
    const QString folder = conn().files().folderPath;
    // 0500 lets the owner list and enter the folder but create nothing in it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    frmMenuHyouka menu;
    menu.findChild<QPushButton*>(QStringLiteral("Command7"))->click();
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // Checked only after the folder's mode is restored, since a failing ASSERT leaves the test at
    // once and would otherwise leave the folder locked.
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.last().text.startsWith(
        QStringLiteral("フォルダ「%1」に書き込めません。").arg(QDir::toNativeSeparators(folder))))
        << messages.last().text.toStdString();
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.xlsx")}).isEmpty());
}

} // namespace
