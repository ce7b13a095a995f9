// The series of the result graphs against plain queries of the sample
// company, the pairing of rows by code, and the refusals of the structure.

#include "tests/evaluation/graphs/GraphFixture.h"

namespace {

using graphs::Aggregate;
using graphs::DataKind;
using graphs::Values;
using graphtest::kSheet;

// Checks the functions that turn evaluation tables into graph series. A series is a Values list
// with one optional number per work row, in the sheet's code order, and an empty entry means no
// score. Tests take a GraphBasis from the fixture's basis(), ask for a series, and compare it
// through expectValues() with what plain() reads by direct SQL, or change rows first and expect a
// known figure. Lookups that can be turned down return a variant holding a Refusal, while wrong
// calls throw db::DbError.
void expectValues(const Values& actual, const Values& expected)
{
    // Sizes are asserted first because the loop indexes both lists. An ASSERT leaves only this
    // helper; the calling test runs on, marked as failed.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << "row " << i;
        if (actual[i]) {
            // The tolerance allows for averages summed in another way than SQLite's AVG, whose
            // last binary digits may differ.
            EXPECT_NEAR(*actual[i], *expected[i], 1e-9) << "row " << i;
        }
    }
}

// Also true for a list without rows, so a test that expects scores uses its negation, which proves
// at least one value.
bool allEmpty(const Values& values)
{
    return std::none_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); });
}

class GraphStoreTest : public graphtest::GraphFixture {};

TEST_F(GraphStoreTest, ScaleTopsFollowTheScaleCodes)
{
    // Codes are matched as text, not as numbers: "7" gives 7 but "07" gives nothing. Two codes may
    // share a top, as "3" and "7" do.
    const std::pair<const char*, std::optional<double>> cases[] = {{"1", 9},
                                                                   {"2", 8},
                                                                   {"3", 7},
                                                                   {"7", 7},
                                                                   {"4", 6},
                                                                   {"8", 6},
                                                                   {"5", 5},
                                                                   {"9", 5},
                                                                   {"6", 4},
                                                                   {"10", 4},
                                                                   {"11", 3},
                                                                   {"12", 2},
                                                                   {"13", std::nullopt},
                                                                   {"07", std::nullopt},
                                                                   {"", std::nullopt}};
    for (const auto& [code, top] : cases)
        EXPECT_EQ(graphs::scaleTop(QString::fromUtf8(code)), top) << code;
}

TEST_F(GraphStoreTest, StructureComesFromTheEvaluateesOneSheet)
{
    EXPECT_EQ(std::get<QString>(graphs::evaluateeSheet(conn(), evaluatee, evaltest::kSecondDate, evaltest::kTypeKey)),
              kSheet);
    // An employee with no rows on that date has no sheet to draw, which is a refusal and not an
    // empty sheet code.
    EXPECT_TRUE(std::holds_alternative<Refusal>(
        graphs::evaluateeSheet(conn(), QStringLiteral("999999"), evaltest::kSecondDate, evaltest::kTypeKey)));
    // One more group row under sheet 1, with the same date and type, puts the evaluatee on two
    // sheets at once. Neither may be picked silently, so the lookup must refuse.
    conn().execute(
        "INSERT INTO H評価入力要素グループ得点 (社員Code, 評価順位, 評価要素グループ, 評価シート名, 基準日, 評価種別) "
        "VALUES (?, '02', '1', '1', '2025-10-01', '10')",
        {evaluatee});
    EXPECT_TRUE(std::holds_alternative<Refusal>(
        graphs::evaluateeSheet(conn(), evaluatee, evaltest::kSecondDate, evaltest::kTypeKey)));

    for (DataKind kind : {DataKind::Element, DataKind::Group}) {
        // std::get throws when the variant holds the other alternative, so an unexpected Refusal
        // fails the test here.
        EXPECT_EQ(std::get<std::optional<double>>(graphs::sheetScaleTop(conn(), kSheet, kind)), 5);
        EXPECT_TRUE(std::holds_alternative<Refusal>(graphs::sheetScaleTop(conn(), QStringLiteral("99"), kind)));
    }

    // One switch per evaluator order; the sample has the first seven on and the last four off.
    const auto switches = std::get<std::array<bool, 11>>(graphs::orderSwitches(conn(), kSheet, evaltest::kSecondDate));
    EXPECT_EQ(switches, (std::array<bool, 11>{true, true, true, true, true, true, true, false, false, false, false}));
    EXPECT_GE(graphs::firstEvaluatorGroupRows(conn(), evaluatee, evaltest::kSecondDate, evaltest::kTypeKey), 3);

    const QVector<graphs::WorkRow> groups = graphs::workRows(conn(), kSheet, DataKind::Group);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].name, QStringLiteral("成績"));
    EXPECT_EQ(groups[0].fullScore, 50);
}

// A scale code outside "1" to "12" gives no top: elements are drawn as
// scored, while groups, whose scores are drawn scaled by the top, are refused.
TEST_F(GraphStoreTest, AScaleCodeOutsideTheTableGivesElementsNoTopAndRefusesGroups)
{
    for (const QVariant& code : {QVariant(QString()), QVariant(QStringLiteral("13")), QVariant(QStringLiteral("07")),
                                 QVariant(QStringLiteral("０５")), QVariant()}) {
        SCOPED_TRACE(code.isNull() ? std::string("NULL") : code.toString().toStdString());
        conn().execute("UPDATE H評価シート名 SET 評価要素別の評価段階 = ? WHERE Code = ?", {code, kSheet});
        // Three outcomes have to be told apart: a top, no top (the optional is there but empty)
        // and a Refusal. Elements get the second, groups the third.
        const auto elements = graphs::sheetScaleTop(conn(), kSheet, DataKind::Element);
        ASSERT_TRUE(std::holds_alternative<std::optional<double>>(elements));
        EXPECT_EQ(std::get<std::optional<double>>(elements), std::nullopt);
        const auto groups = graphs::sheetScaleTop(conn(), kSheet, DataKind::Group);
        ASSERT_TRUE(std::holds_alternative<Refusal>(groups));
        EXPECT_EQ(std::get<Refusal>(groups).text, QStringLiteral("評価シートの評価段階が正しくありません。"));
    }
    // Group scores are never scaled by a top that is not there.
    graphs::GraphBasis groups = basis(DataKind::Group);
    // Builds by hand a basis that sheetScaleTop() would have refused. The series function must
    // throw, since a group score has no scaled value without a top.
    groups.scaleTop.reset();
    EXPECT_THROW(graphs::evaluatorAggregate(conn(), groups, Aggregate::Average), db::DbError);
}

TEST_F(GraphStoreTest, EvaluatorSeriesMatchPlainQueries)
{
    const graphs::GraphBasis elements = basis(DataKind::Element);
    const db::Params keys{evaluatee, kSheet, evaltest::kSecondDate, evaltest::kTypeKey};
    // Order 01 is left out of the evaluators' aggregates; the loop below shows that its scores can
    // still be read as a series of their own.
    expectValues(graphs::evaluatorAggregate(conn(), elements, Aggregate::Average),
                 plain("SELECT 評価要素, AVG(評価点) FROM H評価入力 WHERE 社員Code = ? AND 評価順位 <> '01' "
                       "AND 評価シート名 = ? AND 基準日 = ? AND 評価種別 = ? GROUP BY 評価要素",
                       keys, elements));
    expectValues(graphs::evaluatorAggregate(conn(), elements, Aggregate::Minimum),
                 plain("SELECT 評価要素, MIN(評価点) FROM H評価入力 WHERE 社員Code = ? AND 評価順位 <> '01' "
                       "AND 評価シート名 = ? AND 基準日 = ? AND 評価種別 = ? GROUP BY 評価要素",
                       keys, elements));
    for (const char* order : {"01", "02", "05", "07"}) {
        const Values scores = graphs::orderScores(conn(), elements, QString::fromUtf8(order));
        // Checked before the comparison because two series that are both empty would agree and
        // prove nothing.
        EXPECT_FALSE(allEmpty(scores)) << order;
        expectValues(scores,
                     plain("SELECT 評価要素, 評価点 FROM H評価入力 WHERE 社員Code = ? AND 評価順位 = ? "
                           "AND 評価シート名 = ? AND 基準日 = ? AND 評価種別 = ?",
                           {evaluatee, QString::fromUtf8(order), kSheet, evaltest::kSecondDate, evaltest::kTypeKey},
                           elements));
    }
    EXPECT_FALSE(graphs::orderEvaluatorName(conn(), elements, QStringLiteral("05")).isEmpty());
}

TEST_F(GraphStoreTest, GroupValuesAreScaledToTheSheetsScale)
{
    graphs::GraphBasis groups = basis(DataKind::Group);
    groups.scaleTop = 5;
    // No condition on the order, so every evaluator's row of group 1 becomes 40, order 01
    // included. The average and the single order must then give the same figure: 40 / 50 * 5 = 4.
    conn().execute("UPDATE H評価入力要素グループ得点 SET 換算得点 = 40 WHERE 社員Code = ? AND 基準日 = '2025-10-01' "
                   "AND 評価要素グループ = '1'",
                   {evaluatee});
    // Full score 50, S 5, every evaluator 40: 4.
    EXPECT_DOUBLE_EQ(*graphs::evaluatorAggregate(conn(), groups, Aggregate::Average)[0], 4);
    EXPECT_DOUBLE_EQ(*graphs::orderScores(conn(), groups, QStringLiteral("01"))[0], 4);
    groups.scaleTop = 7;
    conn().execute("UPDATE H評価入力要素グループ得点＿決定 SET 調整後得点 = 50 WHERE 社員Code = ? "
                   "AND 基準日 = '2025-10-01' AND 評価要素グループ = '1'",
                   {evaluatee});
    // The full score has to land on the top of the scale: 50 / 50 * 7 = 7. The decided scores come
    // from their own table, so they are scaled in a separate check.
    EXPECT_DOUBLE_EQ(*graphs::decidedScores(conn(), groups, evaltest::kSecondDate)[0], 7);
}

// The evaluatee's groups and the sheet's groups are paired by their codes,
// so a group missing from his rows leaves only that row empty.
TEST_F(GraphStoreTest, GroupRowsArePairedByCode)
{
    const graphs::GraphBasis groups = basis(DataKind::Group);
    const Values before = graphs::evaluatorAggregate(conn(), groups, Aggregate::Maximum);
    conn().execute("DELETE FROM H評価入力要素グループ得点 WHERE 社員Code = ? AND 基準日 = '2025-10-01' "
                   "AND 評価要素グループ = '1'",
                   {evaluatee});
    // The basis keeps its rows from before the deletion, as they belong to the sheet and not to
    // the evaluatee. The series therefore still has three entries, and pairing by position would
    // have moved the second group's score into the first.
    const Values after = graphs::evaluatorAggregate(conn(), groups, Aggregate::Maximum);
    EXPECT_FALSE(after[0].has_value());
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
}

TEST_F(GraphStoreTest, AnOrderWithoutRowsOrWithMissingRowsIsAnEmptySeries)
{
    const graphs::GraphBasis elements = basis(DataKind::Element);
    // Order 11 is switched off in the sample and has no rows: that gives an empty series and an
    // empty evaluator name, not an error.
    EXPECT_TRUE(allEmpty(graphs::orderScores(conn(), elements, QStringLiteral("11"))));
    EXPECT_EQ(graphs::orderEvaluatorName(conn(), elements, QStringLiteral("11")), QString());
    // One element's row is removed from order 01. A single evaluator's series needs all its rows,
    // so the whole series becomes empty, unlike an aggregate, which loses only the row concerned.
    conn().execute("DELETE FROM H評価入力 WHERE 社員Code = ? AND 基準日 = '2025-10-01' AND 評価順位 = '01' "
                   "AND 評価要素 = '3'",
                   {evaluatee});
    EXPECT_TRUE(allEmpty(graphs::orderScores(conn(), elements, QStringLiteral("01"))));
}

TEST_F(GraphStoreTest, DecidedSeriesMatchPlainQueriesAndNeedEveryRow)
{
    const graphs::GraphBasis elements = basis(DataKind::Element);
    // The result holds average, maximum and minimum in that order. There is no condition on the
    // employee, as these figures cover everyone decided on the sheet at that date.
    expectValues(graphs::decidedAggregates(conn(), elements)[0],
                 plain("SELECT 評価要素, AVG(調整後評価点) FROM H評価入力＿決定 WHERE 評価シート名 = ? AND 基準日 = ? "
                       "GROUP BY 評価要素",
                       {kSheet, evaltest::kSecondDate}, elements));
    expectValues(graphs::decidedAggregates(conn(), elements)[1],
                 plain("SELECT 評価要素, MAX(調整後評価点) FROM H評価入力＿決定 WHERE 評価シート名 = ? AND 基準日 = ? "
                       "GROUP BY 評価要素",
                       {kSheet, evaltest::kSecondDate}, elements));
    // The same function serves the current series and the past ones; only the date changes.
    for (const QDate& date : {evaltest::kSecondDate, evaltest::kFirstDate, graphtest::kPastDate}) {
        const Values own = graphs::decidedScores(conn(), elements, date);
        EXPECT_FALSE(allEmpty(own));
        expectValues(own, plain("SELECT 評価要素, 調整後評価点 FROM H評価入力＿決定 WHERE 社員Code = ? "
                                "AND 評価シート名 = ? AND 基準日 = ?",
                                {evaluatee, kSheet, date}, elements));
    }
    // Takes one element from the earlier date only. That date's series must come back empty as a
    // whole, so no past line is drawn with a gap.
    conn().execute("DELETE FROM H評価入力＿決定 WHERE 社員Code = ? AND 基準日 = '2025-04-01' AND 評価要素 = '8'",
                   {evaluatee});
    EXPECT_TRUE(allEmpty(graphs::decidedScores(conn(), elements, evaltest::kFirstDate)));
}

// Three evaluatees of the sheet with the same decided score, 2.7, which a
// double cannot hold: their average is that score, as the sheet's difference
// from the evaluatee's own score is then 0 rather than a hair below it.
TEST_F(GraphStoreTest, EqualDecidedScoresAverageToTheScore)
{
    const graphs::GraphBasis elements = basis(DataKind::Element);
    const db::Params keys{kSheet, evaltest::kSecondDate, elements.rows[0].code};
    // Numbered parameters let this condition be appended to several statements with the same keys,
    // and leave ?4 free for one that needs another value.
    const QString where = QStringLiteral(" WHERE 評価シート名 = ?1 AND 基準日 = ?2 AND 評価要素 = ?3");
    // Leaves the evaluatee's own row as the only one for this element, so that it can serve as the
    // pattern for the copies.
    conn().execute(QStringLiteral("DELETE FROM H評価入力＿決定") + where + QStringLiteral(" AND 社員Code <> ?4"),
                   db::Params(keys) << evaluatee);
    // Joining his row with a two-row list of codes copies it once for each code. With his own that
    // makes three rows, which then all get the same score.
    conn().execute(
        QStringLiteral("INSERT INTO H評価入力＿決定 (社員Code, 評価要素, 基準日, 評価種別, 評価シート名,"
                       " 評価要素グループ) SELECT o.code, 評価要素, 基準日, 評価種別, 評価シート名, 評価要素グループ"
                       " FROM H評価入力＿決定, (SELECT '900001' AS code UNION ALL SELECT '900002') AS o") +
            where,
        keys);
    conn().execute(QStringLiteral("UPDATE H評価入力＿決定 SET 調整後評価点 = 2.7") + where, keys);
    // Proves that the case is a real one: SQLite's plain AVG of three times 2.7 is not exactly
    // 2.7. If it were, the exact checks below would pass whatever the function did.
    ASSERT_NE(conn().scalar(QStringLiteral("SELECT AVG(調整後評価点) FROM H評価入力＿決定") + where, keys).toDouble(),
              2.7);
    const double average = *graphs::decidedAggregates(conn(), elements)[0][0];
    // Compared exactly on purpose; a tolerance would hide the very remainder this test is about.
    EXPECT_EQ(average, 2.7);
    EXPECT_EQ(average - *graphs::decidedScores(conn(), elements, evaltest::kSecondDate)[0], 0.0);
}

// A score another program left as text ("x") is no score: the average, the
// highest and the lowest are those of the scores, as SQLite would count the
// text as 0 in an average and rank it above every number.
TEST_F(GraphStoreTest, AScoreStoredAsTextCountsInNoAggregate)
{
    const graphs::GraphBasis elements = basis(DataKind::Element);
    const QString element = elements.rows[0].code;
    const QString entries =
        QStringLiteral(" FROM H評価入力 WHERE 社員Code = ?1 AND 評価順位 <> '01' AND 評価シート名 = ?2"
                       " AND 基準日 = ?3 AND 評価種別 = ?4 AND 評価要素 = ?5");
    // Uses ?2, ?3 and ?5 of the shared keys and skips ?1 and ?4, because decided scores are taken
    // over all employees. The numbering lets both conditions be bound with one parameter list.
    const QString decided =
        QStringLiteral(" FROM H評価入力＿決定 WHERE 評価シート名 = ?2 AND 基準日 = ?3 AND 評価要素 = ?5");
    const db::Params keys{evaluatee, kSheet, evaltest::kSecondDate, evaltest::kTypeKey, element};
    // Overwrites the score in the matching row with the lowest ID and returns that ID, so the
    // expected figures can leave the same row out.
    const auto spoil = [&](const QString& table, const QString& column, const QString& rows) {
        const QVariant id = conn().scalar(QStringLiteral("SELECT MIN(ID)") + rows, keys);
        // MIN over no rows gives NULL, and the update would then change nothing and leave the test
        // without a spoilt score.
        EXPECT_FALSE(id.isNull());
        conn().execute(QStringLiteral("UPDATE %1 SET %2 = 'x' WHERE ID = ?").arg(table, column), {id});
        return id;
    };
    const QVariant entry = spoil(QStringLiteral("H評価入力"), QStringLiteral("評価点"), entries);
    const QVariant decision = spoil(QStringLiteral("H評価入力＿決定"), QStringLiteral("調整後評価点"), decided);
    // The expected figure: the plain aggregate over the same rows without the spoilt one, whose ID
    // is bound as ?6. With scores 4 and "x" that is an average of 4, where counting the text as 0
    // would give 2.
    const auto scoresOnly = [&](const char* aggregate, const char* column, const QString& rows, const QVariant& id) {
        const QVariant value =
            conn().scalar(QStringLiteral("SELECT %1(%2)").arg(QString::fromUtf8(aggregate), QString::fromUtf8(column)) +
                              rows + QStringLiteral(" AND ID <> ?6"),
                          db::Params(keys) << id);
        EXPECT_FALSE(value.isNull());
        return value.toDouble();
    };
    // The order must stay that of decidedAggregates(), because the loop uses one index for both
    // lists.
    const std::array<std::pair<Aggregate, const char*>, 3> aggregates = {
        {{Aggregate::Average, "AVG"}, {Aggregate::Maximum, "MAX"}, {Aggregate::Minimum, "MIN"}}};
    const std::array<Values, 3> references = graphs::decidedAggregates(conn(), elements);
    for (size_t a = 0; a < aggregates.size(); ++a) {
        const auto& [aggregate, function] = aggregates[a];
        SCOPED_TRACE(function);
        const std::optional<double> ofEvaluators = graphs::evaluatorAggregate(conn(), elements, aggregate)[0];
        // Asserted before the value is dereferenced; a text score must not empty the entry either,
        // as other scores remain.
        ASSERT_TRUE(ofEvaluators.has_value());
        EXPECT_NEAR(*ofEvaluators, scoresOnly(function, "評価点", entries, entry), 1e-9);
        ASSERT_TRUE(references[a][0].has_value());
        EXPECT_NEAR(*references[a][0], scoresOnly(function, "調整後評価点", decided, decision), 1e-9);
    }
}

// Files kept by another program hold Yes as -1: a sheet shown so is offered,
// among all sheets and among the type's, like one shown with 1, and one
// hidden or never set is not.
TEST_F(GraphStoreTest, ASheetIsOfferedWhateverNumberItsShownFlagHoldsForYes)
{
    // Looks for the fixture's sheet in column 0 of the offered list, either among all sheets or
    // among those of the evaluation type.
    const auto offers = [this](bool allSheets) {
        const db::Recordset sheets = graphs::offeredSheets(conn(), allSheets, evaltest::kTypeKey);
        for (int row = 0; row < sheets.recordCount(); ++row) {
            if (sheets.value(row, 0).toString() == kSheet)
                return true;
        }
        return false;
    };
    for (const evaltest::StoredFlag& c : evaltest::kStoredFlags) {
        SCOPED_TRACE(c.name());
        conn().execute(QStringLiteral("UPDATE H評価シート名 SET 表示 = ? WHERE Code = ?"), {c.stored, kSheet});
        // Both lists are checked for each stored form, so that the two ways of choosing sheets
        // cannot read the flag differently.
        EXPECT_EQ(offers(true), c.yes);
        EXPECT_EQ(offers(false), c.yes);
    }
}

TEST_F(GraphStoreTest, PastDatesAreTheEarlierDatesOnTheSheetOldestFirst)
{
    const db::Recordset onSheet = conn().query("SELECT DISTINCT 基準日 FROM H評価シート対応社員 WHERE 社員Code = ? "
                                               "AND 評価シート名 = ? AND 基準日 < '2025-10-01' ORDER BY 基準日",
                                               {evaluatee, kSheet});
    const QVector<graphs::PastDate> dates = graphs::pastDates(conn(), evaluatee, kSheet, evaltest::kSecondDate);
    // Stops on a difference in size, since the loop indexes the query's rows by the position of
    // the dates.
    ASSERT_EQ(dates.size(), onSheet.recordCount());
    // The fixture picked an evaluatee who was on the sheet on 2024-10-01 and 2025-04-01, so at
    // least two earlier dates are certain and the order can really be checked.
    ASSERT_GE(dates.size(), 2);
    for (int i = 0; i < dates.size(); ++i)
        EXPECT_EQ(db::dates::iso(dates[i].date), onSheet.value(i, 0).toString());
    // Oldest first puts the nearest earlier date last.
    EXPECT_EQ(dates.back().date, evaltest::kFirstDate);
    EXPECT_EQ(dates.back().content, QStringLiteral("定期評価"));
    // A date registered by combining (区分 "2") is no past evaluation.
    conn().execute("UPDATE Hデータ取込年月日集計 SET 区分 = '2' WHERE 基準日 = '2025-04-01'");
    // Exactly one date fewer: the combined date is dropped although the evaluatee's assignment on
    // it still exists.
    EXPECT_EQ(graphs::pastDates(conn(), evaluatee, kSheet, evaltest::kSecondDate).size(), dates.size() - 1);
}

TEST_F(GraphStoreTest, WorkTablesAreRewrittenWholeOrNotAtAll)
{
    const QVector<graphs::WorkRow> rows = graphs::workRows(conn(), kSheet, DataKind::Element);
    // The second series has no values at all; its column must be written as NULL in every row, not
    // as 0 and not refused.
    graphs::writeWorkTable(conn(), QStringLiteral("H評価結果グラフ２"), rows,
                           {{QStringLiteral("平均"), Values(rows.size(), 3.5)}, {QStringLiteral("被評価者"), {}}});
    db::Recordset written = graphs::readWorkTable(conn(), QStringLiteral("H評価結果グラフ２"));
    ASSERT_EQ(written.recordCount(), rows.size());
    EXPECT_EQ(written.value(0, QStringLiteral("評価要素")).toString(), rows[0].name);
    EXPECT_DOUBLE_EQ(written.value(0, QStringLiteral("平均")).toDouble(), 3.5);
    EXPECT_TRUE(written.value(0, QStringLiteral("被評価者")).isNull());

    // The column 過去2 is not accepted for this table, though Hgraph3B takes it below. The failure
    // must come with the old contents intact, which the row count after it confirms.
    EXPECT_THROW(graphs::writeWorkTable(conn(), QStringLiteral("H評価結果グラフ２"), rows,
                                        {{QStringLiteral("過去2"), Values(rows.size(), 1.0)}}),
                 db::DbError);
    EXPECT_EQ(graphs::readWorkTable(conn(), QStringLiteral("H評価結果グラフ２")).recordCount(), rows.size());

    // The two-date table is made afresh each time, whether or not it exists.
    for (int i = 0; i < 2; ++i)
        graphs::writeWorkTable(conn(), QStringLiteral("Hgraph3B"), rows,
                               {{QStringLiteral("過去2"), Values(rows.size(), 2.0)}});
    written = graphs::readWorkTable(conn(), QStringLiteral("Hgraph3B"));
    // All three date columns are there although only 過去2 was given, so a reader finds the same
    // layout whatever series were written.
    EXPECT_EQ(written.columnNames(), (QStringList{"ID", "Code", "評価要素", "今回", "過去", "過去2"}));
    // The table was written twice; a count equal to one set of rows shows that the second writing
    // replaced the first.
    EXPECT_EQ(written.recordCount(), rows.size());
}

} // namespace
