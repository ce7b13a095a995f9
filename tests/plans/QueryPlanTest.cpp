// The query plans of the heavy evaluation operations. Every statement an
// operation runs is explained while it runs (its temporary tables exist
// then); the test fails when a plan reads a score table or a snapshot table
// whole inside a loop, or builds an automatic index over one of them: both
// are what makes an operation grow with the square of the employees. Without
// ANALYZE data the planner's choices do not depend on the tables' sizes, so a
// small company shows the plans of a large one.

#include "common/ReferenceDateSnapshot.h"
#include "evaluation/adjustment/ConfirmationStore.h"
#include "evaluation/adjustment/ErrorCheckStore.h"
#include "evaluation/checklists/CheckLists.h"
#include "evaluation/graphs/EvaluateeSearchStore.h"
#include "evaluation/graphs/GraphStore.h"
#include "evaluation/history/HistoryStore.h"
#include "evaluation/preparation/PreparationStore.h"
#include "tools/sample/Sample.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace {

const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");
const QString kKey = QStringLiteral("10");

// The tables whose rows grow with the employees and the reference dates.
const QStringList kWatched = {QStringLiteral("H評価入力"),         QStringLiteral("H評価入力計得点"),
                              QStringLiteral("IdoChuusyutsuNen"),  QStringLiteral("IdoChuusyutsuMax"),
                              QStringLiteral("IdoChuusyutsuMax2"), QStringLiteral("IdoChuusyutsuMax3")};

struct PlanRow {
    int id = 0;
    int parent = 0;
    QString detail;
};

bool isLoop(const QString& detail)
{
    return detail.startsWith(QStringLiteral("SCAN ")) || detail.startsWith(QStringLiteral("SEARCH "));
}

// The table a SCAN or SEARCH line reads ("" for another line).
QString loopTable(const QString& detail)
{
    if (!isLoop(detail))
        return {};
    return detail.section(u' ', 1, 1);
}

// The names a plan shows for the tables or sets `names`: a plan names one by
// its alias where the statement gives one.
QStringList withAliases(const QString& sql, const QStringList& names)
{
    static const QStringList keywords = {"ON",     "WHERE",  "JOIN",      "INNER",   "LEFT",   "RIGHT", "FULL",
                                         "OUTER",  "CROSS",  "NATURAL",   "GROUP",   "ORDER",  "SET",   "USING",
                                         "UNION",  "EXCEPT", "INTERSECT", "LIMIT",   "AND",    "OR",    "NOT",
                                         "VALUES", "SELECT", "WINDOW",    "INDEXED", "DEFAULT"};
    QStringList out = names;
    for (const QString& name : names) {
        const QRegularExpression aliased(
            QStringLiteral("(?<![\\w.])%1(?:\\s+AS)?\\s+(\\w+)").arg(QRegularExpression::escape(name)),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        for (auto it = aliased.globalMatch(sql); it.hasNext();) {
            const QString alias = it.next().captured(1);
            if (!keywords.contains(alias.toUpper()))
                out << alias;
        }
    }
    return out;
}

// The sets a plan materializes or runs as a co-routine from the rows of a
// watched table ("MATERIALIZE x" above a line reading one): scanning such a
// set inside a loop is as bad as scanning the table.
QStringList derivedNames(const std::vector<PlanRow>& plan, const QStringList& watched)
{
    std::map<int, int> parentOf;
    for (const PlanRow& row : plan)
        parentOf[row.id] = row.parent;
    std::map<int, bool> readsWatched;
    for (const PlanRow& row : plan) {
        if (!watched.contains(loopTable(row.detail)))
            continue;
        for (int id = row.parent; id != 0; id = parentOf.count(id) ? parentOf[id] : 0)
            readsWatched[id] = true;
    }
    QStringList names;
    for (const PlanRow& row : plan) {
        const bool builds = row.detail.startsWith(QStringLiteral("MATERIALIZE ")) ||
                            row.detail.startsWith(QStringLiteral("CO-ROUTINE "));
        if (builds && readsWatched[row.id])
            names << row.detail.section(u' ', 1, 1);
    }
    return names;
}

// What is wrong with the plan of the statement `sql`, one line per fault;
// empty when it is sound.
QStringList faults(const std::vector<PlanRow>& plan, const QString& sql)
{
    const QStringList watched = withAliases(sql, kWatched);
    const QStringList derived = withAliases(sql, derivedNames(plan, watched));
    // A loop runs repeatedly when a loop before it at its level encloses it;
    // a correlated subquery runs once per row; what lies under a repeated
    // line is repeated too. A subquery that is not correlated runs once
    // wherever it stands.
    std::map<int, bool> repeated;
    std::map<int, bool> loopSeen; // per parent: a loop line came before
    // A correlated subquery run for every row of a whole watched table reads
    // the table again for each of its rows, of every date.
    std::map<int, bool> perWholeRow;
    std::map<int, bool> wholeScanSeen; // per parent: a scan of a watched table came before
    std::map<int, bool> inCorrelated;
    QStringList out;
    for (const PlanRow& row : plan) {
        const bool parentRepeated = repeated[row.parent];
        const bool correlated = row.detail.startsWith(QStringLiteral("CORRELATED "));
        repeated[row.id] = parentRepeated || correlated || (isLoop(row.detail) && loopSeen[row.parent]);
        perWholeRow[row.id] = perWholeRow[row.parent] || wholeScanSeen[row.parent];
        inCorrelated[row.id] = inCorrelated[row.parent] || correlated;
        const QString table = loopTable(row.detail);
        if (!table.isEmpty() && watched.contains(table)) {
            if (row.detail.contains(QStringLiteral("AUTOMATIC")))
                out << QStringLiteral("automatic index: ") + row.detail;
            else if (row.detail.startsWith(QStringLiteral("SCAN ")) && repeated[row.id])
                out << QStringLiteral("scan inside a loop: ") + row.detail;
            else if (inCorrelated[row.id] && perWholeRow[row.id])
                out << QStringLiteral("subquery for every row of a whole score or snapshot table: ") + row.detail;
            if (row.detail.startsWith(QStringLiteral("SCAN ")))
                wholeScanSeen[row.parent] = true;
        } else if (!table.isEmpty() && derived.contains(table) && row.detail.startsWith(QStringLiteral("SCAN ")) &&
                   repeated[row.id]) {
            out << QStringLiteral("scan of a set of score or snapshot rows inside a loop: ") + row.detail;
        }
        if (isLoop(row.detail))
            loopSeen[row.parent] = true;
    }
    return out;
}

// Explains every data statement the connection runs while it is installed.
class PlanRecorder {
public:
    explicit PlanRecorder(db::CompanyConnection& conn) : m_handle(conn.database().handle())
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &PlanRecorder::onStatement, this);
    }
    ~PlanRecorder() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    PlanRecorder(const PlanRecorder&) = delete;
    PlanRecorder& operator=(const PlanRecorder&) = delete;

    int explained() const { return m_explained; }
    const QStringList& found() const { return m_faults; }

private:
    static int onStatement(unsigned, void* self, void* statement, void*)
    {
        static_cast<PlanRecorder*>(self)->explain(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        return 0;
    }

    void explain(const char* text)
    {
        const QString sql = QString::fromUtf8(text).trimmed();
        static const QRegularExpression data(QStringLiteral("^(SELECT|INSERT|UPDATE|DELETE|WITH)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        if (m_explaining || !data.match(sql).hasMatch())
            return;
        m_explaining = true;
        sqlite3_stmt* eqp = nullptr;
        const QByteArray query = "EXPLAIN QUERY PLAN " + sql.toUtf8();
        std::vector<PlanRow> plan;
        if (sqlite3_prepare_v2(m_handle, query.constData(), int(query.size()), &eqp, nullptr) == SQLITE_OK) {
            while (sqlite3_step(eqp) == SQLITE_ROW)
                plan.push_back({sqlite3_column_int(eqp, 0), sqlite3_column_int(eqp, 1),
                                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(eqp, 3)))});
            ++m_explained;
        }
        sqlite3_finalize(eqp);
        m_explaining = false;
        const QStringList found = faults(plan, sql);
        if (found.isEmpty())
            return;
        QStringList lines;
        for (const PlanRow& row : plan)
            lines << QStringLiteral("      %1 %2 %3").arg(row.id).arg(row.parent).arg(row.detail);
        m_faults << found.join(u'\n') + QStringLiteral("\n    in: ") + sql + QStringLiteral("\n    plan:\n") +
                        lines.join(u'\n');
    }

    sqlite3* m_handle;
    bool m_explaining = false;
    int m_explained = 0;
    QStringList m_faults;
};

void snapshotAt(db::CompanyConnection& conn, const QDate& date)
{
    snapshot::build(conn, snapshot::evaluationRequest(date, date, date));
}

void errorCheck(db::CompanyConnection& conn)
{
    snapshotAt(conn, kDate);
    adjustment::ErrorCheckStore store(conn, kDate);
    db::Recordset categories = store.categories();
    ASSERT_GT(categories.recordCount(), 0);
    const QString category = categories.value(0, 0).toString();
    const QString evaluator = conn.scalar(QStringLiteral("SELECT 評価者Code FROM H評価入力計得点 WHERE 基準日 = ?"
                                                         " AND 評価順位 = '02' LIMIT 1"),
                                          {kIso})
                                  .toString();
    reports::fillWorkTables(conn, store.evaluatorList(category).list);
    reports::fillWorkTables(conn, store.evaluateeList(evaluator, QStringLiteral("評価者"), category).list);
    reports::fillWorkTables(conn, store.elementList(evaluator, QStringLiteral("評価者"), QStringLiteral("1")).list);
}

void preparationOfANewDate(db::CompanyConnection& conn)
{
    const QDate date(2026, 4, 1);
    snapshotAt(conn, date);
    preparation::PreparationStore(conn, date, kKey).create(context::Road::InputAdjust);
}

void checkLists(db::CompanyConnection& conn)
{
    snapshotAt(conn, kDate);
    checklists::ListChoice choice;
    choice.referenceDate = kDate;
    choice.typeKey = kKey;
    choice.categoryCode = conn.scalar(QStringLiteral("SELECT 社員区分 FROM IdoChuusyutsuMax2 GROUP BY 社員区分"
                                                     " ORDER BY COUNT(*) DESC LIMIT 1"))
                              .toString();
    choice.sheetCode = QStringLiteral("1");
    choice.multiRaters = true;
    for (int list = 1; list <= 7; ++list) {
        for (checklists::Variant variant : {checklists::Variant::AllRows, checklists::Variant::Flagged}) {
            auto definition = checklists::checkListDefinition(conn, checklists::CheckList(list), variant, choice, {});
            if (auto* runnable = std::get_if<reports::ListDefinition>(&definition))
                reports::fillWorkTables(conn, *runnable);
        }
    }
}

void graphs2(db::CompanyConnection& conn)
{
    const QString sheet = QStringLiteral("1");
    graphs::EvaluateeSearchStore search(conn, sheet, kDate, kDate, kDate);
    search.buildSnapshot();
    search.list({});
    graphs::GraphBasis basis{{}, sheet, kDate, kKey, graphs::DataKind::Element, 5, {}};
    basis.rows = graphs::workRows(conn, sheet, basis.kind);
    graphs::decidedAggregates(conn, basis);
}

void historyList(db::CompanyConnection& conn)
{
    history::Conditions c;
    c.currentDate = QDate(2026, 4, 1);
    c.dates = {QDate(2023, 10, 1), QDate(2024, 4, 1),  QDate(2024, 10, 1),
               QDate(2025, 4, 1),  QDate(2025, 10, 1), QDate(2025, 12, 1)};
    c.grade = QStringLiteral("3");
    auto run = history::prepareRun(conn, c);
    ASSERT_TRUE(std::holds_alternative<history::Run>(run));
    history::fillTimeSeries(conn, std::get<history::Run>(run));
    history::fillScaleCheck(conn, std::get<history::Run>(run));
}

void confirmation(db::CompanyConnection& conn)
{
    snapshotAt(conn, kDate);
    adjustment::ConfirmationStore store(conn, kDate);
    db::Recordset categories = store.categories();
    ASSERT_GT(categories.recordCount(), 0);
    const QString category = categories.value(0, 0).toString();
    const QString scale = conn.scalar(QStringLiteral("SELECT s.合計の評価段階 FROM H評価入力計得点＿決定 d"
                                                     " JOIN H評価シート名 s ON s.Code = d.評価シート名"
                                                     " WHERE d.基準日 = ? AND d.調整区分 = ? LIMIT 1"),
                                      {kIso, category})
                              .toString();
    store.distribute(category, scale);
    std::vector<qint64> ids;
    QStringList words;
    for (const adjustment::ConfirmationRow& row : store.rows({category})) {
        ids.push_back(row.id);
        words << row.startingWord();
    }
    store.saveFinals(category, scale, ids, words);
    store.confirmAll(kKey);
}

class QueryPlanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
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

TEST_F(QueryPlanTest, TheHeavyOperationsSeekTheScoreAndSnapshotTables)
{
    const std::vector<std::pair<const char*, std::function<void(db::CompanyConnection&)>>> operations = {
        {"error check", errorCheck}, {"preparation", preparationOfANewDate},
        {"check lists", checkLists}, {"graphs", graphs2},
        {"history", historyList},    {"confirmation", confirmation},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        PlanRecorder recorder(m_conn);
        operation(m_conn);
        EXPECT_GT(recorder.explained(), 0);
        EXPECT_TRUE(recorder.found().isEmpty()) << recorder.found().join(u'\n').toStdString();
    }
}

TEST(QueryPlanFaults, AScanInsideALoopOrAnAutomaticIndexIsFoundAndAnOuterScanIsNot)
{
    const QString plain = QStringLiteral("SELECT 1");
    const QString aliased = QStringLiteral("SELECT * FROM a INNER JOIN H評価入力 AS i ON i.社員Code = a.社員Code"
                                           " LEFT JOIN H評価入力計得点＿決定 d ON d.社員Code = a.社員Code");
    const QString derived = QStringLiteral("WITH registered AS (SELECT 1) SELECT * FROM ev INNER JOIN registered AS g");
    const QString latest = QStringLiteral("SELECT * FROM H評価入力 AS a WHERE a.基準日 ="
                                          " (SELECT MAX(t.基準日) FROM H評価入力 AS t WHERE t.社員Code = a.社員Code)");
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
         0},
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
        EXPECT_EQ(int(faults(c.plan, c.sql).size()), c.faults) << c.plan.back().detail.toStdString();
}

} // namespace
