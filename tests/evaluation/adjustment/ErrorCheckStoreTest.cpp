// The three error lists on a small fixture: own and all-raters figures, the
// marks, names missing from the personnel record, a tolerance of 0, refusals
// that leave the work tables untouched, and the report's text.
#include "evaluation/adjustment/ErrorCheckStore.h"
#include "platform/report/Preview.h"
#include "tests/evaluation/adjustment/AdjustmentFixture.h"
#include "tests/support/PreviewCapture.h"

#include <functional>

using namespace adjustment;

namespace {

class ErrorCheckStoreTest : public adjtest::AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        addPerson("900001", "評価一郎");
        addPerson("900002", "評価二郎");
        addPerson("900011", "対象花子");
        addPerson("900012", "対象次郎");
        assign("900011", "1");
        assign("900012", "1");
        // 900001 rates both 60; 900002 rates 50 and 40; 900003 (no personnel
        // record) rates 900012 80; a score without an evaluator, a zero score
        // and self-ratings count in no own set.
        score("900011", "900001", "02", 60);
        score("900011", "900002", "03", 50);
        score("900011", "", "04", 70);
        score("900011", "900011", "01", 99);
        score("900012", "900001", "02", 60);
        score("900012", "900002", "03", 40);
        score("900012", "900003", "04", 80);
        score("900012", "900002", "04", 0);
    }

    ErrorCheckStore store() { return ErrorCheckStore(conn(), adjtest::kDate); }

    // 900013, whom 900001 alone rates (70).
    static void addEvaluateeOf900001Alone()
    {
        addPerson("900013", "対象三郎");
        assign("900013", "1");
        score("900013", "900001", "02", 70);
    }

    // Fills the work tables of a list that was not refused.
    static ErrorListRun filled(ErrorListRun run)
    {
        if (!run.refusal)
            reports::fillWorkTables(conn(), run.list);
        return run;
    }

    static QStringList listRows()
    {
        return column(QStringLiteral("SELECT Code, 項目, 人数, 平均得点, 人数2, 平均得点2, 寛大化, 厳格化, 中心化,"
                                     " 極端化 FROM HHyou11 ORDER BY CAST(Code AS INTEGER)"));
    }
};

TEST_F(ErrorCheckStoreTest, EvaluatorListFiguresAndMarks)
{
    const ErrorListRun run = filled(store().evaluatorList(QStringLiteral("1")));
    ASSERT_FALSE(run.refusal);
    EXPECT_FALSE(run.withoutTolerance);
    // Scale "9" of sheet 1 takes the tolerance of row "5" (5.0 in the sample).
    EXPECT_EQ(listRows(), (QStringList{"900001|評価一郎|2|60|6|60|||***|", "900002|評価二郎|2|45|6|60||***|***|",
                                       "900003||1|80|3|60|***|||"}))
        << listRows().join("\n").toStdString();
    EXPECT_EQ(count(QStringLiteral("HHyou11sub")), 5);
    EXPECT_EQ(count(QStringLiteral("HHyou11sub2")), 6);
    // The all-raters set of the last evaluator: the three ratings of 900012,
    // whole and in the order of the all-raters set.
    EXPECT_EQ(
        column(QStringLiteral("SELECT a.ID = s.ID AND a.Code = s.Code AND a.氏名 = s.氏名, a.社員Code, a.評価者Code,"
                              " a.得点 FROM HHyou11sub2_A AS a JOIN HHyou11sub2 AS s ON s.ID = a.ID ORDER BY a.rowid")),
        (QStringList{"1|900012|900001|60", "1|900012|900002|40", "1|900012|900003|80"}));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT 標準偏差 FROM HHyou11 WHERE Code = '900002'")).toDouble(), 5);
}

// The fill writes through the connection the list runner hands it (the one
// whose transaction covers the work tables), not the store's own.
TEST_F(ErrorCheckStoreTest, TheListFillsThroughTheConnectionItIsHanded)
{
    db::CompanyConnection storeConnection;
    storeConnection.open(conn().files());
    ErrorListRun run = ErrorCheckStore(storeConnection, adjtest::kDate).evaluatorList(QStringLiteral("1"));
    ASSERT_FALSE(run.refusal);
    storeConnection.close();
    reports::fillWorkTables(conn(), run.list);
    EXPECT_EQ(count(QStringLiteral("HHyou11")), 3);
}

// A tolerance of 0 or less judges no gap, and the list says so.
TEST_F(ErrorCheckStoreTest, ToleranceOfZeroOrLessGivesNoGapMarksAndSaysSo)
{
    for (const double tolerance : {0.0, -3.0}) {
        conn().execute(QStringLiteral("UPDATE H評語タイプ2 SET 点差チェック用 = ? WHERE Code = '5'"), {tolerance});
        const ErrorListRun run = filled(store().evaluatorList(QStringLiteral("1")));
        ASSERT_FALSE(run.refusal);
        EXPECT_TRUE(run.withoutTolerance) << tolerance;
        EXPECT_EQ(count(QStringLiteral("HHyou11"), QStringLiteral("寛大化 <> '' OR 厳格化 <> ''")), 0) << tolerance;
        EXPECT_EQ(count(QStringLiteral("HHyou11"), QStringLiteral("中心化 = '***'")), 2);
        testsupport::PreviewCapture previews;
        ASSERT_EQ(reports::runList(nullptr, conn(), run.list), reports::ListOutcome::Shown);
        EXPECT_TRUE(previews.lastText().contains(QStringLiteral("点差チェック用が 0 以下のため")))
            << previews.lastText().toStdString();
    }
}

// The tolerance is that of the total scale of the category's last assignment
// whose scale has a tolerance row: sheet "87" rates on scale "7" (row "3"), and
// sheet "88", on a scale without a row, is passed over.
TEST_F(ErrorCheckStoreTest, TheToleranceIsThatOfTheLastAssignmentsScale)
{
    conn().execute(QStringLiteral("UPDATE H評語タイプ2 SET 点差チェック用 = 0 WHERE Code = '3'"));
    conn().execute(
        QStringLiteral("INSERT INTO H評価シート名 (Code, 評価シート名, 合計の評価段階, 評価要素別の評価段階, 表示)"
                       " VALUES ('87', '七段階', '7', '9', 1), ('88', '段階なし', '99', '9', 1)"));
    addPerson("900013", "対象三郎");
    addPerson("900014", "対象四郎");
    const auto withoutTolerance = [&] {
        const ErrorListRun run = store().evaluatorList(QStringLiteral("1"));
        EXPECT_FALSE(run.refusal);
        return run.withoutTolerance;
    };
    assign("900013", "1", QStringLiteral("87"));
    EXPECT_TRUE(withoutTolerance());
    assign("900014", "1", QStringLiteral("88"));
    EXPECT_TRUE(withoutTolerance());
    assign("900014", "1");
    EXPECT_FALSE(withoutTolerance());
}

TEST_F(ErrorCheckStoreTest, AnEmptyCategoryIsListedUnderTheBareSubtitle)
{
    // Category 2 has no evaluatee at the date: nobody is judged, so nothing
    // is said about the leniency and strictness marks.
    testsupport::PreviewCapture previews;
    const ErrorListRun runs[] = {
        store().evaluatorList(QStringLiteral("2")),
        store().evaluateeList(QStringLiteral("900001"), QStringLiteral("評価一郎"), QStringLiteral("2")),
    };
    const char* subtitles[] = {"◆\n", "◆評価一郎\n"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(runs[i].refusal);
        ASSERT_EQ(reports::runList(nullptr, conn(), runs[i].list), reports::ListOutcome::Shown);
        const QString text = previews.lastText();
        EXPECT_TRUE(text.contains(QStringLiteral("該当者はいません。")));
        EXPECT_FALSE(text.contains(QStringLiteral("点差チェック用"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(subtitles[i]))) << text.toStdString();
    }
}

TEST_F(ErrorCheckStoreTest, RefusalsLeaveTheWorkTables)
{
    ASSERT_FALSE(filled(store().evaluatorList(QStringLiteral("1"))).refusal);
    const int rows = count(QStringLiteral("HHyou11"));
    struct Case {
        std::function<ErrorListRun()> run;
        const char* text;
    };
    const Case cases[] = {
        {[&] { return store().evaluatorList({}); }, "調整区分を指定してください。"},
        {[&] { return store().evaluateeList({}, {}, {}); }, "評価者を指定してください。"},
        {[&] { return store().evaluateeList(QStringLiteral("900001"), {}, {}); }, "調整区分を指定してください。"},
        {[&] { return store().elementList(QStringLiteral("900001"), {}, {}); },
         "評価要素別の評価段階を指定してください。"},
    };
    for (const Case& c : cases) {
        const ErrorListRun run = c.run();
        ASSERT_TRUE(run.refusal);
        EXPECT_EQ(run.refusal->text, QString::fromUtf8(c.text));
    }
    assign("900012", "1", QStringLiteral("77"));
    EXPECT_TRUE(filled(store().evaluatorList(QStringLiteral("1"))).refusal->text.contains(QStringLiteral("77")));
    conn().execute(QStringLiteral("DELETE FROM H評価シート対応社員 WHERE 評価シート名 = '77'"));
    conn().execute(QStringLiteral("DELETE FROM H標準偏差の差"));
    EXPECT_TRUE(filled(store().evaluatorList(QStringLiteral("1"))).refusal);
    EXPECT_EQ(count(QStringLiteral("HHyou11")), rows);
}

// A ratio row whose edges another program left empty sets no bands: the
// check refuses as without the row, where the empty edges read as 0 marked
// every spread 極端化.
TEST_F(ErrorCheckStoreTest, RatioBandsLeftEmptyAreRefusedAsNotSet)
{
    for (const char* edge : {"中心3", "極端3"}) {
        const QString column = QString::fromUtf8(edge);
        const QVariant kept = conn().scalar(QStringLiteral("SELECT %1 FROM H標準偏差の差").arg(column));
        conn().execute(QStringLiteral("UPDATE H標準偏差の差 SET %1 = NULL").arg(column));
        const ErrorListRun run = filled(store().evaluatorList(QStringLiteral("1")));
        ASSERT_TRUE(run.refusal) << edge;
        EXPECT_TRUE(run.refusal->text.startsWith(QStringLiteral("標準偏差の比率が設定されていません。")))
            << run.refusal->text.toStdString();
        EXPECT_EQ(count(QStringLiteral("HHyou11")), 0) << edge;
        conn().execute(QStringLiteral("UPDATE H標準偏差の差 SET %1 = ?").arg(column), {kept});
    }
}

TEST_F(ErrorCheckStoreTest, EvaluateeListComparesOneEvaluatorPerEvaluatee)
{
    ASSERT_FALSE(
        filled(store().evaluateeList(QStringLiteral("900002"), QStringLiteral("評価二郎"), QStringLiteral("1")))
            .refusal);
    EXPECT_EQ(listRows(), (QStringList{"900011|対象花子|1|50|3|60||**||", "900012|対象次郎|1|40|3|60||***||"}))
        << listRows().join("\n").toStdString();
}

TEST_F(ErrorCheckStoreTest, ElementListCountsWordedRatingsOnly)
{
    // Sheet 1 rates its elements on scale "9": tolerance row "5" (0.5).
    elementScore("900011", "900001", "1", "A", 5);
    elementScore("900012", "900001", "1", "A", 5);
    elementScore("900011", "900002", "1", "C", 3);
    elementScore("900012", "900002", "1", "", 1); // no word: not counted
    elementScore("900011", "900001", "2", "B", 4);
    ASSERT_FALSE(filled(store().elementList(QStringLiteral("900001"), {}, QStringLiteral("9"))).refusal);
    const QStringList rows = listRows();
    ASSERT_EQ(rows.size(), 2) << rows.join("\n").toStdString();
    // Element 1: own 5, 5; all 5, 5, 3 (mean 4.333…): gap 0.667 is one step.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("1|")));
    EXPECT_TRUE(rows[0].contains(QStringLiteral("|2|5|3|4.33333333333333|*||***|"))) << rows[0].toStdString();
    // Element 2: a single rating gets no mark at all.
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|4||||"))) << rows[1].toStdString();
}

// A gap of exactly one tolerance is marked as the list prints it: own 3.50
// against all 3.20 on a tolerance of 0.300 is "*", where the doubles' gap of
// the two means came out a hair short of 0.3 and left the evaluator unmarked.
TEST_F(ErrorCheckStoreTest, AGapOfExactlyOneToleranceIsMarked)
{
    // Sheet 1 rates its elements on scale "9": tolerance row "5".
    conn().execute(QStringLiteral("UPDATE H評語タイプ SET 点差チェック用 = 0.3 WHERE Code = '5'"));
    elementScore("900011", "900001", "1", "A", 4);
    elementScore("900012", "900001", "1", "B", 3);
    elementScore("900011", "900002", "1", "C", 2.9);
    elementScore("900012", "900002", "1", "C", 2.9);
    ASSERT_FALSE(filled(store().elementList(QStringLiteral("900001"), {}, QStringLiteral("9"))).refusal);
    EXPECT_EQ(column(QStringLiteral("SELECT Code, 人数, 平均得点, 人数2, 平均得点2, 寛大化, 厳格化 FROM HHyou11")),
              (QStringList{"1|2|3.5|4|3.2|*|"}));
}

// A word rated without a score (empty, or text another program left) counts
// in neither set, where it counted as a score of 0 in the count, the mean and
// the spread.
TEST_F(ErrorCheckStoreTest, ElementListLeavesOutAWordRatedWithoutAScore)
{
    elementScore("900011", "900001", "1", "A", 5);
    elementScore("900012", "900001", "1", "A", 5);
    elementScore("900011", "900002", "1", "C", 3);
    elementScore("900012", "900002", "1", "B", 4);
    for (const QVariant& missing : {QVariant(), QVariant(QStringLiteral("未入力"))}) {
        conn().execute(QStringLiteral("UPDATE H評価入力 SET 評価点 = ? WHERE 社員Code = '900012'"
                                      " AND 評価者Code = '900001'"),
                       {missing});
        ASSERT_FALSE(filled(store().elementList(QStringLiteral("900001"), {}, QStringLiteral("9"))).refusal);
        // Own 5 alone; all 5, 3, 4 (mean 4).
        EXPECT_EQ(column(QStringLiteral("SELECT Code, 人数, 平均得点, 標準偏差, 人数2, 平均得点2 FROM HHyou11")),
                  (QStringList{"1|1|5|0|3|4"}))
            << missing.toString().toStdString();
    }
}

// An element the evaluator rated without a word has no score of his: its own
// figures stand empty in the list, where they read 0.00 as if scored 0.
TEST_F(ErrorCheckStoreTest, ElementListLeavesTheFiguresOfASetWithoutScoresEmpty)
{
    elementScore("900011", "900001", "1", "", 3);
    elementScore("900011", "900002", "1", "A", 5);
    ASSERT_FALSE(filled(store().elementList(QStringLiteral("900001"), {}, QStringLiteral("9"))).refusal);
    EXPECT_EQ(column(QStringLiteral("SELECT Code, 人数, 標準偏差 IS NULL, 分散度 IS NULL, 平均得点 IS NULL, 人数2,"
                                    " 平均得点2 FROM HHyou11")),
              (QStringList{"1|0|1|1|1|1|5"}));
    testsupport::PreviewCapture previews;
    ASSERT_EQ(
        reports::runList(nullptr, conn(), store().elementList(QStringLiteral("900001"), {}, QStringLiteral("9")).list),
        reports::ListOutcome::Shown);
    const QString text = previews.lastText();
    const QStringList own = text.split(u'\n').filter(QStringLiteral("仕事の質"));
    ASSERT_EQ(own.size(), 1) << text.toStdString();
    EXPECT_FALSE(own[0].contains(u'.')) << text.toStdString();
}

// A view of one evaluator reads every rater's ratings of the evaluatees that
// evaluator rated, and nobody else's (900013 is rated by 900001 alone); its
// own set is the evaluator's ratings among them, in the same order.
TEST_F(ErrorCheckStoreTest, OneEvaluatorViewsCollectTheRatingsOfTheEvaluateesRated)
{
    addEvaluateeOf900001Alone();
    elementScore("900011", "900001", "1", "A", 5);
    elementScore("900011", "900002", "1", "C", 3);
    elementScore("900012", "900002", "2", "", 1);
    elementScore("900013", "900001", "1", "B", 4);
    const QString ratings =
        QStringLiteral("SELECT Code, 社員Code, 評価者Code, 評価, CAST(得点 AS INTEGER) FROM %1 ORDER BY ID");
    ASSERT_FALSE(
        filled(store().evaluateeList(QStringLiteral("900002"), QStringLiteral("評価二郎"), QStringLiteral("1")))
            .refusal);
    EXPECT_EQ(column(ratings.arg(QStringLiteral("HHyou11sub2"))),
              (QStringList{"900011|900011|900001||60", "900011|900011|900002||50", "900011|900011|||70",
                           "900012|900012|900001||60", "900012|900012|900002||40", "900012|900012|900003||80"}));
    EXPECT_EQ(column(ratings.arg(QStringLiteral("HHyou11sub"))),
              (QStringList{"900011|900011|900002||50", "900012|900012|900002||40"}));

    ASSERT_FALSE(filled(store().elementList(QStringLiteral("900002"), {}, QStringLiteral("9"))).refusal);
    EXPECT_EQ(column(ratings.arg(QStringLiteral("HHyou11sub2"))),
              (QStringList{"1|900011|900001|A|5", "1|900011|900002|C|3", "2|900012|900002||1"}));
    EXPECT_EQ(column(ratings.arg(QStringLiteral("HHyou11sub"))),
              (QStringList{"1|900011|900002|C|3", "2|900012|900002||1"}));
}

// A score another program left as text is no score: each view lists the
// rating as it lists one whose score is missing, where the text was counted
// as a score of 0 in the number and the average.
TEST_F(ErrorCheckStoreTest, AScoreStoredAsTextCountsInNoView)
{
    addEvaluateeOf900001Alone();
    elementScore("900011", "900001", "1", "A", 5);
    elementScore("900012", "900002", "1", "C", 3);
    score("900013", "900002", "05", 1);
    elementScore("900011", "900002", "1", "B", 1);
    const std::vector<std::function<ErrorListRun(ErrorCheckStore)>> views = {
        [](ErrorCheckStore s) { return s.evaluatorList(QStringLiteral("1")); },
        [](ErrorCheckStore s) { return s.evaluateeList(QStringLiteral("900002"), {}, QStringLiteral("1")); },
        [](ErrorCheckStore s) { return s.elementList(QStringLiteral("900002"), {}, QStringLiteral("9")); },
    };
    const auto listsWith = [&](const QVariant& stored) {
        conn().execute(QStringLiteral("UPDATE H評価入力計得点 SET 換算得点 = ? WHERE 評価順位 = '05'"), {stored});
        conn().execute(QStringLiteral("UPDATE H評価入力 SET 評価点 = ? WHERE 評価 = 'B'"), {stored});
        std::vector<QStringList> lists;
        for (const auto& view : views) {
            EXPECT_FALSE(filled(view(store())).refusal);
            lists.push_back(listRows());
        }
        return lists;
    };
    EXPECT_EQ(listsWith(QStringLiteral("未評価")), listsWith(QVariant()));
}

// An element scale that no sheet of the date uses has nothing to judge: its
// list says nothing of a missing tolerance, where a used scale whose
// tolerance row holds 0 does.
TEST_F(ErrorCheckStoreTest, OnlyAJudgedElementScaleSaysItHasNoTolerance)
{
    conn().execute(QStringLiteral("UPDATE H評語タイプ SET 点差チェック用 = 0"));
    struct Case {
        const char* scale;
        bool withoutTolerance;
    };
    const Case cases[] = {{"9", true}, {"1", false}};
    for (const Case& c : cases) {
        const ErrorListRun run =
            store().elementList(QStringLiteral("900001"), QStringLiteral("評価一郎"), QString::fromUtf8(c.scale));
        ASSERT_FALSE(run.refusal) << c.scale;
        EXPECT_EQ(run.withoutTolerance, c.withoutTolerance) << c.scale;
    }
}

TEST_F(ErrorCheckStoreTest, ReportPrintsTheListAndTheEvaluator)
{
    testsupport::PreviewCapture previews;
    const ErrorListRun run =
        store().evaluateeList(QStringLiteral("900002"), QStringLiteral("評価二郎"), QStringLiteral("1"));
    ASSERT_EQ(reports::runList(nullptr, conn(), run.list), reports::ListOutcome::Shown);
    const QString text = previews.lastText();
    for (const char* expected : {"評価者エラー（被評価者別）", "◆評価二郎", "対象花子", "50.00", "60.00", "***"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    conn().execute(QStringLiteral("DELETE FROM H評価入力計得点"));
    reports::runList(nullptr, conn(), store().evaluatorList(QStringLiteral("1")).list);
    EXPECT_TRUE(previews.lastText().contains(QStringLiteral("該当者はいません。")));
    EXPECT_TRUE(previews.lastText().contains(QStringLiteral("評価者エラー（評価者一覧）")));
}

// The three views share the report's title, but each proposes its own PDF
// name: the view's printed title, and the evaluator it lists.
TEST_F(ErrorCheckStoreTest, EachViewNamesItsPdfByWhatItPrints)
{
    testsupport::PreviewCapture previews;
    const ErrorListRun runs[] = {
        store().evaluatorList(QStringLiteral("1")),
        store().evaluateeList(QStringLiteral("900002"), QStringLiteral("評価二郎"), QStringLiteral("1")),
        store().elementList(QStringLiteral("900001"), QStringLiteral("評価一郎"), QStringLiteral("9")),
    };
    for (const ErrorListRun& run : runs) {
        ASSERT_FALSE(run.refusal);
        ASSERT_EQ(reports::runList(nullptr, conn(), run.list), reports::ListOutcome::Shown);
    }
    ASSERT_EQ(previews.count(), 3);
    const QString names[] = {QStringLiteral("評価者エラー（評価者一覧）"),
                             QStringLiteral("評価者エラー（被評価者別） 評価二郎"),
                             QStringLiteral("評価者エラー（評価要素別） 評価一郎")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(previews.documents().at(i).fileName(), names[i]);
        EXPECT_EQ(previews.documents().at(i).title(), QStringLiteral("評価者エラー一覧"));
    }
}

} // namespace
