// The evaluation tables' layouts where statements read them by position, and
// the sample company's evaluation data: the entries of the self and three
// evaluators at two reference dates, with keys that resolve.

#include "platform/db/Db.h"
#include "schema/Schema.h"
#include "tests/schema/SampleSuite.h"

namespace {

using schema::DbFile;

// One expected layout: the table must be found in the schema, lie in the given file, have exactly
// the given number of columns, and carry the listed names at zero-based positions. Only the
// positions named in the list are checked, so the total count is what catches a column added or
// dropped elsewhere in the table.
struct Layout {
    const char* table;
    DbFile file;
    size_t columns;
    std::vector<std::pair<size_t, const char*>> at; // position, column name
};

TEST(EvaluationTables, ColumnsStandWhereTheyAreReadByPosition)
{
    // A statement that reads by position gets whatever column stands there, so inserting a column
    // in the middle shifts the later ones without any SQL error. In H評価種別, for example, position 9
    // must stay 評価種別グループ, the last of its 10 columns.
    const std::vector<Layout> layouts{
        {"IdoChuusyutsuNen",
         DbFile::Evaluation,
         7,
         {{0, "社員Code"}, {3, "年齢算出年月日"}, {4, "勤続年数算出年月日"}, {5, "年齢"}, {6, "勤続年数"}}},
        {"IdoChuusyutsuMax", DbFile::Evaluation, 2, {{0, "社員Code"}, {1, "MAXIdoubi"}}},
        {"IdoChuusyutsuMax2",
         DbFile::Evaluation,
         19,
         {{0, "社員Code"},
          {1, "MAXIdoubi"},
          {7, "コース"},
          {8, "年齢"},
          {12, "評語"},
          {13, "社員区分名"},
          {18, "コース名"}}},
        {"IdoChuusyutsuMax3", DbFile::Evaluation, 22, {{18, "コース名"}, {19, "評価シート"}, {21, "氏名"}}},
        {"Hデータ取込年月日集計", DbFile::Evaluation, 7, {{0, "基準日"}, {4, "評価種別Code"}, {6, "区分"}}},
        {"H評価種別", DbFile::Evaluation, 10, {{0, "Code"}, {9, "評価種別グループ"}}},
        {"H評価シート名", DbFile::Evaluation, 5, {{0, "Code"}, {3, "評価要素別の評価段階"}}},
        {"H評価要素", DbFile::Evaluation, 6, {{1, "Code"}, {2, "評価要素名"}}},
        {"H評価要素グループ名", DbFile::Evaluation, 6, {{1, "Code"}, {4, "評価要素グループ名"}, {5, "満点"}}},
        {"H評価シート対応社員",
         DbFile::Evaluation,
         12,
         {{1, "社員Code"}, {2, "評価シート名"}, {3, "基準日"}, {4, "評価種別"}, {8, "調整区分"}, {9, "調整グループ"}}},
        {"H評価入力計得点",
         DbFile::Evaluation,
         11,
         {{1, "社員Code"}, {2, "評価者Code"}, {3, "評価順位"}, {8, "評価シート名"}, {9, "基準日"}, {10, "評価種別"}}},
        {"H評価入力要素グループ得点",
         DbFile::Evaluation,
         12,
         {{3, "評価順位"},
          {4, "評価要素グループ"},
          {5, "得点"},
          {9, "評価シート名"},
          {10, "基準日"},
          {11, "評価種別"}}},
        {"H評価入力",
         DbFile::Evaluation,
         14,
         {{4, "評価要素"}, {9, "評価"}, {10, "評価シート名"}, {11, "基準日"}, {12, "評価種別"}, {13, "評価点"}}},
        {"H評価入力計得点＿決定",
         DbFile::Evaluation,
         14,
         {{1, "社員Code"}, {4, "調整後得点"}, {5, "合計評価"}, {8, "評価シート名"}, {13, "最終評価"}}},
        {"H評価入力＿決定", DbFile::Evaluation, 12, {{1, "社員Code"}, {8, "評価シート名"}, {11, "調整後評価点"}}},
        {"H評価シート対応グループ",
         DbFile::Evaluation,
         21,
         {{1, "社員区分Code"},
          {6, "１次評価者"},
          {8, "３次評価者"},
          {9, "多面評価者１"},
          {15, "多面評価者７"},
          {17, "基準日"}}},
        {"H評価入力可・付加テーブル", DbFile::Evaluation, 14, {{12, "評価シート"}, {13, "基準日"}}},
        {"H評価者ウエイトグループ", DbFile::Evaluation, 20, {{1, "社員区分Code"}, {19, "基準日"}}},
        {"H評価制度グループＹＮ", DbFile::Evaluation, 7, {{6, "基準日"}}},
        {"H調整区分", DbFile::Evaluation, 6, {{1, "Code"}, {4, "基準日"}, {5, "評価種別"}}},
        {"H調整グループ名", DbFile::Evaluation, 7, {{1, "Code"}, {4, "調整区分"}, {5, "基準日"}, {6, "評価種別"}}},
        {"hojoX", DbFile::Evaluation, 2, {{0, "評価シート名"}, {1, "MAX基準日"}}},
        {"HHyou07", DbFile::Evaluation, 5, {{1, "調整区分Code"}, {2, "調整区分"}, {3, "Code"}, {4, "調整グループ名"}}},
        {"H評価データ結合指定日", DbFile::Evaluation, 6, {{1, "基準日"}, {2, "基準日1"}, {5, "基準日4"}}},
        {"Ｈ評価実績", DbFile::Basic, 5, {{1, "基準日"}, {2, "社員Code"}, {3, "評価種別"}, {4, "最終評価"}}},
        {"H着眼点ディクショナリ", DbFile::Viewpoint, 3, {{0, "Code"}, {1, "分類小"}, {2, "着眼点"}}},
        {"C行動基準", DbFile::Competency, 4, {{0, "Code"}, {1, "コンピテンシー"}, {3, "行動基準"}}},
    };
    for (const Layout& layout : layouts) {
        // Adds the table name to the failure messages of this round, since the checks below would
        // otherwise show only numbers or column names.
        SCOPED_TRACE(layout.table);
        const schema::TableDef* table = schema::findTable(layout.table);
        // The table pointer is used right after this, so the check must be fatal. It ends the
        // whole test, and the tables after this one are then not checked.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->file, layout.file);
        // Fatal as well, because the loop below indexes the columns without a range check. Once
        // the size matches, the listed positions are in range, as long as each is below the stated
        // count.
        ASSERT_EQ(table->columns.size(), layout.columns);
        for (const auto& [position, name] : layout.at)
            EXPECT_EQ(table->columns[position].name, name) << "position " << position;
    }
}

// Looks the column up by exact name. The table must be defined in the schema, since the result of
// the search is used directly.
bool hasColumn(const char* table, const std::string& column)
{
    for (const schema::ColumnDef& c : schema::findTable(table)->columns) {
        if (c.name == column)
            return true;
    }
    return false;
}

// The confirmation lists join IdoChuusyutsuMax3 with the decided totals and
// name 基準日, 調整区分, 調整グループ and 等級 without a table: each must
// belong to one side only.
TEST(EvaluationTables, UnqualifiedNamesOfTheConfirmationJoinAreUnambiguous)
{
    // SQLite rejects an unqualified name that both sides of a join offer. These three must
    // therefore come from the decided totals, and adding one of them to IdoChuusyutsuMax3 would
    // make the join fail.
    for (const char* column : {"基準日", "調整区分", "調整グループ"}) {
        EXPECT_FALSE(hasColumn("IdoChuusyutsuMax3", column)) << column;
        EXPECT_TRUE(hasColumn("H評価入力計得点＿決定", column)) << column;
    }
    // The opposite case: 等級 comes from the extract side, so the decided totals must not gain a
    // column of that name.
    EXPECT_TRUE(hasColumn("IdoChuusyutsuMax3", "等級"));
    EXPECT_FALSE(hasColumn("H評価入力計得点＿決定", "等級"));
}

TEST(EvaluationTables, DummyTablesMirrorTheirScoreTables)
{
    // The pairs are compared by column name and order. Column types and sizes are not compared
    // here, so a change of type in a score table has to be carried over to its dummy by hand.
    for (const auto& [table, dummy] : {std::pair{"H評価入力計得点", "H評価入力計得点ダミー"},
                                       std::pair{"H評価入力要素グループ得点", "H評価入力要素グループ得点ダミー"},
                                       std::pair{"H評価入力", "H評価入力ダミー"}}) {
        const auto& a = schema::findTable(table)->columns;
        const auto& b = schema::findTable(dummy)->columns;
        // Must stop the test on a difference, because the loop runs to the size of the first list
        // and indexes the second with the same number.
        ASSERT_EQ(a.size(), b.size()) << dummy;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].name, b[i].name) << dummy << " position " << i;
    }
}

// One sample company for the data tests, opened through the company
// connection as the program opens it.
class EvaluationSample : public schematest::SampleSuite<EvaluationSample> {
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests share one company
    // and one connection. They should only read: a changed row would be seen by the tests that run
    // later. The seed is fixed, and the exact gap counts expected below belong to this data. The
    // files must be made before the connection opens them.
    static void SetUpTestSuite()
    {
        sample::Options options;
        options.employees = 80;
        options.seed = 11;
        options.withWage = false;
        options.withBonus = false;
        makeSample("評価見本", options);
        s_conn = new db::CompanyConnection;
        s_conn->open(s_files);
    }
    // The connection is closed before the base class tears down its part. This function hides the
    // one of the base class, which is why that one has to be called by name.
    static void TearDownTestSuite()
    {
        delete s_conn;
        SampleSuite::TearDownTestSuite();
    }

    // Runs a statement that yields a single number. Values are bound through params, while table
    // names have to be put into the text, since SQL cannot bind them.
    static int count(const QString& sql, const db::Params& params = {}) { return s_conn->scalar(sql, params).toInt(); }

    // The two reference dates of the sample. The first is confirmed, with final ratings and result
    // history, and the second is still in adjustment. The tests expect different things of the
    // two.
    static const QDate kFirst;
    static const QDate kSecond;
    static db::CompanyConnection* s_conn;
};

const QDate EvaluationSample::kFirst(2025, 4, 1);
const QDate EvaluationSample::kSecond(2025, 10, 1);
db::CompanyConnection* EvaluationSample::s_conn = nullptr;

TEST_F(EvaluationSample, EveryEvaluateeHasTheEntriesOfFourOrdersAtBothDates)
{
    for (const QDate& d : {kFirst, kSecond}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const int evaluatees = count("SELECT count(*) FROM H評価シート対応社員 WHERE 基準日 = ?", {d});
        // Keeps the comparisons below from passing on an empty date, where zero would equal zero.
        // With 80 employees, more than half must be evaluatees.
        EXPECT_GT(evaluatees, 40);
        for (const char* table : {"H評価入力計得点", "H評価入力要素グループ得点", "H評価入力"}) {
            // The inner query keeps an employee only with four distinct orders from '01' to '04'.
            // Someone with 01, 02 and 03 has a count of 3 and drops out, so the total falls below
            // the number of evaluatees. The orders are compared as text, which works because the
            // codes are padded to two digits.
            EXPECT_EQ(
                count(QString("SELECT count(*) FROM (SELECT 社員Code FROM %1 WHERE 基準日 = ? AND 評価順位 <= '04' "
                              "GROUP BY 社員Code HAVING count(DISTINCT 評価順位) = 4 "
                              "AND min(評価順位) = '01' AND max(評価順位) = '04')")
                          .arg(table),
                      {d}),
                evaluatees)
                << table;
        }
        EXPECT_EQ(count("SELECT count(*) FROM H評価入力 WHERE 基準日 = ? AND 評価点 IS NULL", {d}), 0);
    }
}

// The evaluatees of a date are exactly the employees that the reference-date
// snapshot keeps: employed on the date and with a transfer on or before it.
TEST_F(EvaluationSample, EvaluateesAreTheStaffOfTheSnapshot)
{
    // An employee who retires on the date itself still belongs to it: a 退職日 of 2025-04-01 is kept
    // at the first date and dropped at the second. The numbered parameter ?1 lets one bound date
    // serve all places, also after the two queries are joined into one statement.
    const QString snapshot =
        "SELECT r.社員Code FROM 履歴書テーブル r WHERE (r.退職フラグ = 0 OR r.退職日 >= ?1) "
        "AND EXISTS (SELECT 1 FROM 異動テーブル t WHERE t.社員Code = r.社員Code AND t.異動日 <= ?1)";
    const QString assigned = "SELECT 社員Code FROM H評価シート対応社員 WHERE 基準日 = ?1";
    for (const QDate& d : {kFirst, kSecond}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        // At the date in adjustment one employee is left out for the check lists to find.
        EXPECT_EQ(count("SELECT count(*) FROM (" + snapshot + " EXCEPT " + assigned + ")", {d}), d == kSecond ? 1 : 0);
        // EXCEPT works in one direction only, so the second query is needed to show that nobody is
        // assigned from outside the snapshot.
        EXPECT_EQ(count("SELECT count(*) FROM (" + assigned + " EXCEPT " + snapshot + ")", {d}), 0);
    }
}

// Each entry pairs a query that counts rows whose key finds no partner with the number expected. A
// NULL key equals nothing, so NOT EXISTS counts it too; that is why the rating words give 2, one
// invalid and one empty. In the self-evaluation check a NULL evaluator makes the comparison NULL,
// so that row is not counted there.
TEST_F(EvaluationSample, KeysOfTheEvaluationRowsResolve)
{
    // The gaps the sample holds for the check lists to find: an order without
    // an evaluator, an invalid and an empty rating word, and an assignment
    // without an adjustment category (whose decided row keeps its category).
    const QList<std::pair<QString, int>> orphans{
        // entries: evaluatee, evaluator, self-evaluation, element, sheet assignment, rating word
        {"SELECT count(*) FROM H評価入力 i WHERE NOT EXISTS (SELECT 1 FROM 履歴書テーブル r WHERE r.社員Code = i.社員Code)",
         0},
        {"SELECT count(*) FROM H評価入力計得点 i WHERE 評価者Code IS NULL OR NOT EXISTS "
         "(SELECT 1 FROM 履歴書テーブル r WHERE r.社員Code = i.評価者Code)",
         1},
        {"SELECT count(*) FROM H評価入力計得点 WHERE (評価順位 = '01') <> (評価者Code = 社員Code)", 0},
        {"SELECT count(*) FROM H評価入力 i WHERE NOT EXISTS "
         "(SELECT 1 FROM H評価要素 e WHERE e.評価シート = i.評価シート名 AND e.Code = i.評価要素)",
         0},
        {"SELECT count(*) FROM H評価入力要素グループ得点 i WHERE NOT EXISTS "
         "(SELECT 1 FROM H評価要素グループ名 g WHERE g.評価シート = i.評価シート名 AND g.Code = i.評価要素グループ)",
         0},
        {"SELECT count(*) FROM H評価入力 i WHERE NOT EXISTS (SELECT 1 FROM H評価シート対応社員 s WHERE "
         "s.社員Code = i.社員Code AND s.基準日 = i.基準日 AND s.評価種別 = i.評価種別 AND s.評価シート名 = i.評価シート名)",
         0},
        {"SELECT count(*) FROM H評価入力 i JOIN H評価シート名 s ON s.Code = i.評価シート名 WHERE NOT EXISTS "
         "(SELECT 1 FROM H評価1テーブル w WHERE w.評語タイプ = s.評価要素別の評価段階 AND w.評語 = i.評価)",
         2},
        // sheet assignments: sheet, adjustment category and group at the date and type
        {"SELECT count(*) FROM H評価シート対応社員 a WHERE NOT EXISTS (SELECT 1 FROM H評価シート名 s WHERE s.Code = a.評価シート名)",
         0},
        {"SELECT count(*) FROM H評価シート対応社員 a WHERE NOT EXISTS (SELECT 1 FROM H調整グループ名 g JOIN H調整区分 c "
         "ON c.Code = g.調整区分 AND c.基準日 = g.基準日 AND c.評価種別 = g.評価種別 WHERE g.Code = a.調整グループ "
         "AND g.調整区分 = a.調整区分 AND g.基準日 = a.基準日 AND g.評価種別 = a.評価種別)",
         1},
        {"SELECT count(*) FROM H評価シート対応社員 a WHERE NOT EXISTS (SELECT 1 FROM H評価入力可・付加テーブル t "
         "WHERE t.評価シート = a.評価シート名 AND t.基準日 = a.基準日)",
         0},
        // the type key of the rows is the registered type's key (position 9 of H評価種別)
        {"SELECT count(*) FROM H評価シート対応社員 a WHERE NOT EXISTS (SELECT 1 FROM Hデータ取込年月日集計 r "
         "JOIN H評価種別 t ON t.Code = r.評価種別Code WHERE r.基準日 = a.基準日 AND t.評価種別グループ = a.評価種別)",
         0},
        // decided totals: one per assignment
        {"SELECT count(*) FROM H評価入力計得点＿決定 d WHERE NOT EXISTS (SELECT 1 FROM H評価シート対応社員 a "
         "WHERE a.社員Code = d.社員Code AND a.基準日 = d.基準日 AND a.調整区分 = d.調整区分 AND a.評価シート名 = d.評価シート名)",
         1},
    };
    for (const auto& [sql, gaps] : orphans)
        EXPECT_EQ(count(sql), gaps) << sql.toStdString();
    // The last query above looks only from the decided totals to the assignments. Comparing the
    // totals covers the other direction, where an assignment could lack its decided row.
    EXPECT_EQ(count("SELECT count(*) FROM H評価入力計得点＿決定"), count("SELECT count(*) FROM H評価シート対応社員"));
}

TEST_F(EvaluationSample, RegistryHoldsEachDateOnceAndFirstDateIsConfirmed)
{
    EXPECT_EQ(
        count("SELECT count(*) FROM Hデータ取込年月日集計 WHERE 区分 = '1' AND 基準日 IN (?, ?)", {kFirst, kSecond}),
        2);
    // UNION ALL keeps repeated dates, which a plain UNION would merge before they could be
    // counted. A date listed twice, in one table or across both, forms a group with a count of 2
    // and so gives a result other than 0.
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT 基準日 FROM Hデータ取込年月日集計 UNION ALL "
                    "SELECT 基準日 FROM Hデータ取込年月日設計) GROUP BY 基準日 HAVING count(*) > 1"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM Hデータ取込年月日集計 r JOIN H評価種別 t ON t.Code = r.評価種別Code "
                    "WHERE t.表示 = 1 AND r.区分 = '1'"),
              2);

    const int confirmed = count("SELECT count(*) FROM H評価入力計得点＿決定 WHERE 基準日 = ?", {kFirst});
    // Every decided row of the first date must have its final rating, so the number with a rating
    // has to equal the number of rows.
    EXPECT_EQ(count("SELECT count(*) FROM H評価入力計得点＿決定 WHERE 基準日 = ? AND 最終評価 IS NOT NULL", {kFirst}),
              confirmed);
    // Each confirmed total must have its history row with the same employee, date and rating. Rows
    // still without a final rating cannot join, because NULL equals nothing.
    EXPECT_EQ(count("SELECT count(*) FROM Ｈ評価実績 h JOIN H評価入力計得点＿決定 d ON d.社員Code = h.社員Code "
                    "AND d.基準日 = h.基準日 AND d.最終評価 = h.最終評価"),
              confirmed);
    EXPECT_EQ(count("SELECT count(*) FROM Ｈ評価実績 WHERE 基準日 <> ?", {kFirst}), 0);
    // The second date is still open, so none of its decided rows may carry a final rating yet.
    EXPECT_EQ(count("SELECT count(*) FROM H評価入力計得点＿決定 WHERE 基準日 = ? AND 最終評価 IS NOT NULL", {kSecond}),
              0);
}

TEST_F(EvaluationSample, DictionaryEntriesHangUnderTheirParents)
{
    // Text order would put "10" before "9", so at least ten entries are needed for a wrong
    // ordering to show.
    EXPECT_GT(count("SELECT count(*) FROM Cコンピテンシー"), 9); // codes order as numbers beyond "9"
    EXPECT_EQ(
        count("SELECT count(*) FROM Cコンピテンシー c WHERE NOT EXISTS (SELECT 1 FROM C分野 f WHERE f.Code = c.分野)"),
        0);
    EXPECT_EQ(count("SELECT count(*) FROM C行動基準 b WHERE NOT EXISTS "
                    "(SELECT 1 FROM Cコンピテンシー c WHERE c.Code = b.コンピテンシー)"),
              0);
    EXPECT_GT(count("SELECT count(*) FROM H着眼点分類小"), 9);
    // The viewpoint dictionary has three levels. This checks the small classes against the large
    // ones, and the next query checks the viewpoints against the small classes.
    EXPECT_EQ(count("SELECT count(*) FROM H着眼点分類小 m WHERE NOT EXISTS "
                    "(SELECT 1 FROM H着眼点分類大 b WHERE b.Code = m.分類大)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM H着眼点ディクショナリ v WHERE NOT EXISTS "
                    "(SELECT 1 FROM H着眼点分類小 m WHERE m.Code = v.分類小)"),
              0);
}

} // namespace
