// The query plans of every statement that fills a list, a report, an export or
// a graph (tests/plans/Operations), judged by tests/plans/PlanRecorder; and
// that no list can be added without its statements being judged: every work
// table of the schema is filled by an operation here, and every function of
// the program's headers that makes a list, a report or a sheet is run by one.

#include "evaluation/workflow/ReferenceDateStore.h"
#include "personnel/record/CodePropagation.h"
#include "personnel/record/IdouStore.h"
#include "personnel/record/KazokuStore.h"
#include "personnel/record/RirekiStore.h"
#include "personnel/record/SikakuStore.h"
#include "schema/Schema.h"
#include "tests/plans/Operations.h"
#include "tests/plans/PlanRecorder.h"
#include "tests/support/Application.h"
#include "tools/sample/Sample.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using plans::PlanRow;

class QueryPlanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::application();
        s_dir = std::make_unique<QTemporaryDir>();
        sample::Options options;
        options.employees = 80;
        options.withWage = false;
        options.withBonus = false;
        options.withHistory = true;
        s_folder = sample::makeCompany(s_dir->path(), QStringLiteral("plans"), options);
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override { m_conn.open(db::CompanyFileSet::inFolder(s_folder)); }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_folder;
    db::CompanyConnection m_conn;
};

TEST_F(QueryPlanTest, EveryListReportExportAndGraphSeeksItsRows)
{
    QSet<QString> filled;
    for (const plans::Operation& operation : plans::operations()) {
        SCOPED_TRACE(operation.name);
        plans::PlanRecorder recorder(m_conn);
        operation.run(m_conn);
        EXPECT_GT(recorder.explained(), 0);
        EXPECT_TRUE(recorder.found().isEmpty()) << recorder.found().join(u'\n').toStdString();
        filled += recorder.filled();
    }
    // A list's work table that no operation fills has statements nobody
    // judged. The dummy score tables are only ever emptied.
    const QStringList emptiedOnly = {QStringLiteral("H評価入力計得点ダミー"),
                                     QStringLiteral("H評価入力要素グループ得点ダミー"),
                                     QStringLiteral("H評価入力ダミー")};
    for (const schema::TableDef& table : schema::allTables()) {
        const QString name = QString::fromStdString(table.name);
        if (table.workTable) {
            EXPECT_EQ(filled.contains(name), !emptiedOnly.contains(name)) << table.name;
        }
    }
}

// A change of an employee's code and the employee's deletion rewrite or
// remove the employee's rows, as evaluatee and as evaluator, in every score
// table of every date: each statement seeks them and reads no score or
// assignment table whole.
TEST_F(QueryPlanTest, AnEmployeesCodeChangeAndDeletionSeekTheEmployeesRows)
{
    const QString evaluator = m_conn.scalar(QStringLiteral("SELECT 評価者Code FROM H評価入力 LIMIT 1")).toString();
    ASSERT_FALSE(evaluator.isEmpty());
    plans::PlanRecorder recorder(m_conn);
    m_conn.begin();
    personnel::carryCodeChange(m_conn, evaluator, QStringLiteral("999990"), QStringLiteral("新 名前"));
    personnel::carryDeletion(m_conn, QStringLiteral("999990"));
    m_conn.rollback();
    EXPECT_GT(recorder.explained(), 0);
    for (const QString& scan : recorder.scans()) {
        // A plan names a table of an attached file with the file's name.
        const QString table = scan.section(QStringLiteral(": "), 0, 0).section(u'.', -1);
        EXPECT_FALSE(table.startsWith(QStringLiteral("H評価入力")) || table == QStringLiteral("H評価シート対応社員"))
            << scan.toStdString();
    }
}

// Deleting a reference date removes that date's rows of every score and
// assignment table: each statement seeks them and reads none of those tables,
// which hold rows of every employee at every date, whole. A date without rows
// gives the same plans and leaves the shared company as it is.
TEST_F(QueryPlanTest, DeletingAReferenceDateSeeksTheDatesRows)
{
    const QStringList rowsOfEveryEmployee = {QStringLiteral("H評価入力"),
                                             QStringLiteral("H評価入力要素グループ得点"),
                                             QStringLiteral("H評価入力計得点"),
                                             QStringLiteral("H評価入力＿決定"),
                                             QStringLiteral("H評価入力要素グループ得点＿決定"),
                                             QStringLiteral("H評価入力計得点＿決定"),
                                             QStringLiteral("H評価シート対応社員")};
    plans::PlanRecorder recorder(m_conn);
    workflow::ReferenceDateStore(m_conn, context::Road::InputAdjust, QStringLiteral("01"), QStringLiteral("定期評価"))
        .deleteDate(QDate(1900, 1, 1));
    EXPECT_GT(recorder.explained(), 0);
    for (const QString& scan : recorder.scans()) {
        const QString table = scan.section(QStringLiteral(": "), 0, 0).section(u'.', -1);
        EXPECT_FALSE(rowsOfEveryEmployee.contains(table)) << scan.toStdString();
    }
}

// The record forms of one employee read, and check for duplicates, only that
// employee's rows (with the masters' names on the family and qualification
// grids): each statement seeks them and reads none of the tables of every
// employee's rows whole, as a form that opened on a scan of one waited a
// second at 50,000 employees.
TEST_F(QueryPlanTest, TheRecordFormsSeekTheEmployeesRows)
{
    const QString code = m_conn.scalar(QStringLiteral("SELECT 社員Code FROM 家族テーブル LIMIT 1")).toString();
    ASSERT_FALSE(code.isEmpty());
    plans::PlanRecorder recorder(m_conn);
    personnel::RirekiStore record(m_conn);
    record.lookup(code);
    record.codeExists(code);
    personnel::IdouStore transfers(m_conn, code);
    transfers.rows();
    transfers.dateTaken(QDate(2020, 4, 1));
    personnel::KazokuStore family(m_conn, code);
    family.rows();
    family.gridRows();
    family.relationTaken(QStringLiteral("01"));
    personnel::SikakuStore qualifications(m_conn, code);
    qualifications.rows();
    qualifications.gridRows();
    qualifications.qualificationHeld(QStringLiteral("01"));
    EXPECT_GT(recorder.explained(), 0);
    const QStringList everyEmployeesRows = {QStringLiteral("履歴書テーブル"), QStringLiteral("異動テーブル"),
                                            QStringLiteral("家族テーブル"), QStringLiteral("資格・免許テーブル")};
    for (const QString& scan : recorder.scans()) {
        const QString table = scan.section(QStringLiteral(": "), 0, 0).section(u'.', -1);
        EXPECT_FALSE(everyEmployeesRows.contains(table)) << scan.toStdString();
    }
}

// The functions declared in the program's headers that return a list for the
// list runner, a report document or a sheet to export (by type, also in an
// optional or a variant, and the error check's run of a list). The runner's
// own functions build what a list gives them.
QStringList builders()
{
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*(?:static\\s+)?(?:std::(?:optional|variant)<(?:Refusal,\\s*)?)?"
                       "(?:\\w+::)?(?:ListDefinition|Document|Sheet|SheetData|ErrorListRun)>?\\s+(\\w+)\\("),
        QRegularExpression::MultilineOption);
    const QString root = QStringLiteral(FK_SOURCE_DIR);
    const QStringList skipped = {QStringLiteral("build"), QStringLiteral("tests"), QStringLiteral("bench"),
                                 QStringLiteral("tools"), QStringLiteral("platform")};
    QStringList names;
    for (QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (skipped.contains(relative.section(u'/', 0, 0)) || relative.startsWith(QStringLiteral("build")) ||
            relative == QStringLiteral("reports/ListRunner.h"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = declaration.globalMatch(text); match.hasNext();)
            names << match.next().captured(1);
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

TEST(QueryPlanCoverage, EveryBuilderOfAListReportOrSheetIsRunByAnOperation)
{
    QStringList covered;
    for (const plans::Operation& operation : plans::operations())
        covered += operation.builders;
    covered.removeDuplicates();
    covered.sort();
    const QStringList found = builders();
    EXPECT_GT(found.size(), 10);
    // A builder missing here makes a list whose statements no operation runs;
    // a name only here is a builder that is gone.
    EXPECT_EQ(found.join(u' ').toStdString(), covered.join(u' ').toStdString());
}

TEST(QueryPlanFaults, AScanInsideALoopOrAnAutomaticIndexIsFoundAndAnOuterScanIsNot)
{
    const QString plain = QStringLiteral("SELECT 1");
    const QString aliased = QStringLiteral("SELECT * FROM a INNER JOIN H評価入力 AS i ON i.社員Code = a.社員Code"
                                           " LEFT JOIN H評価入力計得点＿決定 d ON d.社員Code = a.社員Code");
    const QString derived = QStringLiteral("WITH registered AS (SELECT 1) SELECT * FROM ev INNER JOIN registered AS g");
    const QString latest = QStringLiteral("SELECT * FROM H評価入力 AS a WHERE a.基準日 ="
                                          " (SELECT MAX(t.基準日) FROM H評価入力 AS t WHERE t.社員Code = a.社員Code)");
    // How check list 01 read each employee's first assignment: the date's
    // assignments numbered in a set of their own, read whole per employee.
    const QString numbered = QStringLiteral("WITH staff AS (SELECT 1), assigned AS (SELECT 1) SELECT * FROM staff AS st"
                                            " LEFT JOIN assigned AS a ON a.code = st.code AND a.occurrence = 1");
    const struct {
        QString sql;
        std::vector<PlanRow> plan;
        int faults;
    } cases[] = {
        {plain, {{2, 0, "SCAN IdoChuusyutsuMax2"}, {3, 0, "SEARCH H評価入力 USING INDEX x (社員Code=?)"}}, 0},
        {plain, {{2, 0, "SCAN a"}, {3, 0, "SCAN H評価入力計得点"}}, 1},
        {plain, {{2, 0, "SCAN a"}, {3, 0, "SEARCH H評価入力 USING AUTOMATIC COVERING INDEX (社員Code=?)"}}, 1},
        {plain, {{2, 0, "SCAN a"}, {4, 0, "CORRELATED SCALAR SUBQUERY 1"}, {7, 4, "SCAN IdoChuusyutsuMax3"}}, 1},
        {plain, {{2, 0, "MATERIALIZE x"}, {5, 2, "SCAN IdoChuusyutsuNen"}, {9, 0, "SCAN x"}}, 0},
        {plain,
         {{2, 0, "SEARCH a USING INDEX x (社員Code=?)"}, {4, 0, "LIST SUBQUERY 1"}, {6, 4, "SCAN IdoChuusyutsuMax2"}},
         0},
        {derived,
         {{2, 0, "MATERIALIZE registered"},
          {5, 2, "SEARCH H評価入力計得点 USING INDEX x (基準日=?)"},
          {9, 0, "SCAN ev"},
          {10, 0, "SCAN g"}},
         1}, // a set made from a watched table
        {derived,
         {{2, 0, "MATERIALIZE registered"}, {5, 2, "SCAN 2 CONSTANT ROWS"}, {9, 0, "SCAN ev"}, {10, 0, "SCAN g"}},
         1}, // any set read whole in a loop
        {derived,
         {{2, 0, "MATERIALIZE registered"},
          {5, 2, "SCAN H調整区分"},
          {9, 0, "SCAN ev"},
          {10, 0, "SEARCH g USING AUTOMATIC PARTIAL COVERING INDEX (code=? AND occurrence=?)"}},
         0}, // a set sought through a key built once
        {derived,
         {{2, 0, "MATERIALIZE registered"}, {5, 2, "SCAN H調整区分"}, {9, 0, "SCAN g"}, {10, 0, "SCAN ev"}},
         0}, // a set read once, as the outer loop
        {numbered,
         {{3, 0, "CO-ROUTINE staff"},
          {6, 3, "CO-ROUTINE (subquery-4)"},
          {16, 6, "SCAN m USING INDEX IdoChuusyutsuMax2_社員Code"},
          {33, 6, "SEARCH r USING INDEX sqlite_autoindex_履歴書テーブル_1 (社員Code=?)"},
          {54, 3, "SCAN (subquery-4)"},
          {105, 0, "MATERIALIZE assigned"},
          {108, 105, "CO-ROUTINE (subquery-5)"},
          {114, 108, "SEARCH a USING INDEX H評価シート対応社員_基準日_社員Code (基準日=?)"},
          {143, 105, "SCAN (subquery-5)"},
          {191, 0, "SCAN st"},
          {198, 0, "SCAN a LEFT-JOIN"},
          {227, 0, "USE TEMP B-TREE FOR ORDER BY"}},
         1},
        {aliased, {{2, 0, "SCAN a"}, {3, 0, "SCAN i"}}, 1},                   // the alias of a watched table
        {aliased, {{2, 0, "SCAN a"}, {3, 0, "SCAN d"}}, 0},                   // the alias of another table
        {plain, {{2, 0, "SCAN a"}, {3, 0, "SCAN H評価入力計得点＿決定"}}, 0}, // not a watched table
        // Each row of the whole table seeks its employee's latest date; the
        // latest dates first, then a seek per employee, is sound.
        {latest,
         {{2, 0, "SCAN a"},
          {4, 0, "CORRELATED SCALAR SUBQUERY 1"},
          {7, 4, "SEARCH t USING COVERING INDEX x (社員Code=? AND 基準日<?)"}},
         1},
        {latest,
         {{2, 0, "MATERIALIZE l"},
          {4, 2, "SCAN m"},
          {6, 2, "CORRELATED SCALAR SUBQUERY 1"},
          {9, 6, "SEARCH t USING COVERING INDEX x (社員Code=? AND 基準日<?)"},
          {20, 0, "SCAN l"},
          {21, 0, "SEARCH a USING INDEX x (社員Code=? AND 基準日=?)"}},
         0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int(plans::faults(c.plan, c.sql).size()), c.faults) << c.plan.back().detail.toStdString();
}

} // namespace
