// The confirmation on a small fixture: the restricted distribution with its
// tie order and refusals, the list with evaluatees missing from the snapshot,
// final ratings stored by row, the rank shares and 【確定】.
#include "evaluation/adjustment/ConfirmationStore.h"
#include "platform/report/Preview.h"
#include "tests/common/OtherClerk.h"
#include "tests/evaluation/adjustment/AdjustmentFixture.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/PreviewCapture.h"

using namespace adjustment;

namespace {

class ConfirmationStoreTest : public adjtest::AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        snapshot::build(conn(), snapshot::evaluationRequest(adjtest::kDate, adjtest::kDate, adjtest::kDate));
        // Sample employees of the snapshot: the first ten by code.
        db::Recordset rs = conn().query(QStringLiteral("SELECT 社員Code FROM IdoChuusyutsuMax2"
                                                       " ORDER BY CAST(社員Code AS INTEGER) LIMIT 10"));
        for (int i = 0; i < rs.recordCount(); ++i)
            codes << rs.value(i, 0).toString();
        ASSERT_EQ(codes.size(), 10);
        // Scale "11" (A, B, C) at 20 / 70 / 100 on sheet 9.
        conn().execute(QStringLiteral("INSERT INTO H評価シート名 (Code, 評価シート名, 合計の評価段階,"
                                      " 評価要素別の評価段階, 表示) VALUES ('9', '試験', '11', '9', 1)"));
        conn().execute(QStringLiteral("UPDATE H評価2テーブル SET 累積 = CASE Code WHEN '1' THEN 20 WHEN '2' THEN 70"
                                      " ELSE 100 END WHERE 評語タイプ = '11'"));
    }

    void decideAll(const std::vector<double>& scores)
    {
        for (size_t i = 0; i < scores.size(); ++i)
            decided(codes[int(i)], QStringLiteral("7"), scores[i], {}, QStringLiteral("9"));
    }

    QStringList provisional()
    {
        return column(QStringLiteral("SELECT 社員Code || ':' || 合計評価 FROM H評価入力計得点＿決定"
                                     " WHERE 調整区分 = '7' ORDER BY CAST(社員Code AS INTEGER)"));
    }

    ConfirmationStore store() { return ConfirmationStore(conn(), adjtest::kDate); }
    std::vector<ConfirmationRow> listed(const ListScope& scope)
    {
        return std::get<std::vector<ConfirmationRow>>(store().rows(scope));
    }
    QString nameOf(const QString& code)
    {
        return conn().scalar(QStringLiteral("SELECT 氏名 FROM 履歴書テーブル WHERE 社員Code = ?"), {code}).toString();
    }
    QStringList codes;
};

TEST_F(ConfirmationStoreTest, DistributionCutsInScoreOrderWithTiesByCode)
{
    // Ten evaluatees, all with the same score: the order is the code's.
    decideAll(std::vector<double>(10, 50));
    const auto scale = store().commonScale(QStringLiteral("7"), Road::Distribution);
    ASSERT_TRUE(std::holds_alternative<QString>(scale));
    EXPECT_EQ(std::get<QString>(scale), QStringLiteral("11"));
    ASSERT_FALSE(store().distribute(QStringLiteral("7"), QStringLiteral("11")));
    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << codes[i] + (i < 2 ? ":A" : i < 7 ? ":B" : ":C");
    EXPECT_EQ(provisional(), expected);
}

// The distribution reads the decided totals before it writes them; another
// clerk printing a list meanwhile (the list's work table being filled in the
// evaluation file) holds the file only for a moment, which it waits for.
TEST_F(ConfirmationStoreTest, DistributionWaitsForAnotherClerksWriting)
{
    decideAll(std::vector<double>(10, 50));
    shelltest::OtherClerk otherClerk(conn().files());
    otherClerk.writeForAWhile(QStringLiteral("DELETE FROM HHyou02"));
    MaybeRefusal refusal;
    EXPECT_NO_THROW(refusal = store().distribute(QStringLiteral("7"), QStringLiteral("11")));
    otherClerk.waitForTheWrite();
    EXPECT_FALSE(refusal);
    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << codes[i] + (i < 2 ? ":A" : i < 7 ? ":B" : ":C");
    EXPECT_EQ(provisional(), expected);
}

TEST_F(ConfirmationStoreTest, DistributionRefusals)
{
    EXPECT_EQ(std::get<Refusal>(store().commonScale(QStringLiteral("7"), Road::Correction)).title,
              QStringLiteral("データなし"));
    decideAll({90, 80});
    decided(codes[2], QStringLiteral("7"), 70, {}, QStringLiteral("1")); // sheet 1: scale "9"
    const auto mixed = store().commonScale(QStringLiteral("7"), Road::NoDistribution);
    EXPECT_TRUE(std::get<Refusal>(mixed).text.endsWith(QStringLiteral("調整区分を再確認してください。")));
    // A last cumulative below 100 is refused before anything is written.
    conn().execute(QStringLiteral("UPDATE H評価2テーブル SET 累積 = 90 WHERE 評語タイプ = '11' AND Code = '3'"));
    const QStringList before = provisional();
    EXPECT_TRUE(store().distribute(QStringLiteral("7"), QStringLiteral("11")));
    EXPECT_EQ(provisional(), before);
}

// A cumulative share below 0, which another program may leave in the first
// rank, is refused like one above 100: its cut would give the first word to
// no row (and a huge one overflowed the count of rows cut).
TEST_F(ConfirmationStoreTest, ANegativeCumulativeShareIsRefusedBeforeAnythingIsWritten)
{
    decideAll({90, 80, 70});
    for (const double first : {-5.0, -1e300}) {
        conn().execute(QStringLiteral("UPDATE H評価2テーブル SET 累積 = ? WHERE 評語タイプ = '11' AND Code = '1'"),
                       {first});
        const QStringList before = provisional();
        const MaybeRefusal refusal = store().distribute(QStringLiteral("7"), QStringLiteral("11"));
        ASSERT_TRUE(refusal) << first;
        EXPECT_EQ(refusal->title, QStringLiteral("評価ランク別割合の確認"));
        EXPECT_EQ(provisional(), before) << first;
    }
}

// An adjusted score that is no number (sorted last, it took the worst word
// and was listed as 0.00) is refused by name: the distribution writes no
// word and the list is not read.
TEST_F(ConfirmationStoreTest, AnAdjustedScoreThatIsNoNumberIsRefusedAndNothingIsWritten)
{
    decideAll({90, 80, 70});
    const struct {
        const char* name;
        QVariant score;
        const char* stored;
    } cases[] = {{"NULL", QVariant(), "null"},
                 {"empty text", QStringLiteral(""), "text"},
                 {"other text", QStringLiteral("未入力"), "text"}};
    for (const auto& c : cases) {
        conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 調整後得点 = ? WHERE 社員Code = ?"),
                       {c.score, codes[1]});
        ASSERT_EQ(conn()
                      .scalar(QStringLiteral("SELECT typeof(調整後得点) FROM H評価入力計得点＿決定 WHERE 社員Code = ?"),
                              {codes[1]})
                      .toString(),
                  QLatin1String(c.stored))
            << c.name;
        const QStringList before = provisional();
        const MaybeRefusal refused = store().distribute(QStringLiteral("7"), QStringLiteral("11"));
        ASSERT_TRUE(refused) << c.name;
        EXPECT_EQ(refused->title, QStringLiteral("調整後得点の確認")) << c.name;
        EXPECT_TRUE(refused->text.contains(codes[1] + u' ' + nameOf(codes[1]))) << refused->text.toStdString();
        EXPECT_FALSE(refused->text.contains(codes[0])) << refused->text.toStdString();
        EXPECT_EQ(provisional(), before) << c.name;
        const auto rows = store().rows({QStringLiteral("7")});
        ASSERT_TRUE(std::holds_alternative<Refusal>(rows)) << c.name;
        EXPECT_TRUE(std::get<Refusal>(rows).text.contains(codes[1])) << c.name;
    }
    // A score given as numeric text is a number.
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 調整後得点 = '75' WHERE 社員Code = ?"), {codes[1]});
    EXPECT_FALSE(store().distribute(QStringLiteral("7"), QStringLiteral("11")));
    EXPECT_EQ(listed({QStringLiteral("7")}).size(), 3u);
}

// Many evaluatees without a score: a few are named, the others counted.
TEST_F(ConfirmationStoreTest, ARefusalNamesAFewEvaluateesWithoutAScoreAndCountsTheRest)
{
    decideAll({90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 調整後得点 = NULL WHERE 調整後得点 < 75"));
    const MaybeRefusal refused = store().distribute(QStringLiteral("7"), QStringLiteral("11"));
    ASSERT_TRUE(refused);
    for (int i = 2; i < 7; ++i)
        EXPECT_TRUE(refused->text.contains(codes[i])) << refused->text.toStdString();
    for (int i : {0, 1, 7, 8, 9})
        EXPECT_FALSE(refused->text.contains(codes[i])) << refused->text.toStdString();
    EXPECT_TRUE(refused->text.contains(QStringLiteral("ほか 3 人"))) << refused->text.toStdString();
}

TEST_F(ConfirmationStoreTest, ListsMissingEvaluateesAndStoresEachRowByItsKey)
{
    decideAll({70, 90});
    // The same evaluatee on a second sheet of the same scale: two rows of its own.
    conn().execute(QStringLiteral("INSERT INTO H評価シート名 (Code, 評価シート名, 合計の評価段階, 表示)"
                                  " VALUES ('8', '試験2', '11', 1)"));
    decided(codes[1], QStringLiteral("7"), 60, {}, QStringLiteral("8"));
    addPerson(QStringLiteral("990001"), QStringLiteral("未異動太郎")); // no transfer: not in the snapshot
    decided(QStringLiteral("990001"), QStringLiteral("7"), 80, {}, QStringLiteral("9"));
    const std::vector<ConfirmationRow> rows = listed({QStringLiteral("7")});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].code, codes[1]);
    EXPECT_EQ(rows[1].name, QStringLiteral("未異動太郎"));
    EXPECT_TRUE(rows[1].department.isEmpty());
    EXPECT_EQ(rows[3].code, codes[1]);
    EXPECT_FALSE(rows[1].inSnapshot);
    EXPECT_EQ(missingFromSnapshot(rows), QStringList{QStringLiteral("990001")});

    std::vector<qint64> ids;
    for (const ConfirmationRow& row : rows)
        ids.push_back(row.id);
    const auto refused = store().saveFinals(QStringLiteral("7"), QStringLiteral("11"), ids, {"A", "B", "", "C"});
    EXPECT_EQ(refused.focusRow, 2);
    EXPECT_EQ(store().saveFinals(QStringLiteral("7"), QStringLiteral("11"), ids, {"A", "B", "X", "C"}).focusRow, 2);
    EXPECT_EQ(store().unconfirmedCount(), 4);
    ASSERT_FALSE(store().saveFinals(QStringLiteral("7"), QStringLiteral("11"), ids, {"A", "B", "B", "C"}).refusal);
    EXPECT_EQ(column(QStringLiteral("SELECT 評価シート名 || 最終評価 FROM H評価入力計得点＿決定 WHERE 社員Code = ?"
                                    " AND 調整区分 = '7' ORDER BY 評価シート名"),
                     {codes[1]}),
              (QStringList{"8C", "9A"}));
    // A row gone meanwhile rolls every row back.
    conn().execute(QStringLiteral("DELETE FROM H評価入力計得点＿決定 WHERE ID = ?"), {ids[3]});
    const auto gone = store().saveFinals(QStringLiteral("7"), QStringLiteral("11"), ids, {"C", "C", "C", "C"});
    ASSERT_TRUE(gone.refusal);
    EXPECT_EQ(gone.refusal->text, QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n"
                                                 "確定する社員のデータが見つかりません。"));
    EXPECT_EQ(gone.refusal->title, QStringLiteral("取消"));
    EXPECT_EQ(count(QStringLiteral("H評価入力計得点＿決定"), QStringLiteral("調整区分 = '7' AND 最終評価 = 'C'")), 0);
}

// The disk filling up as the final ratings are stored: the cancellation says
// why on the line below, and no rating is stored.
TEST_F(ConfirmationStoreTest, AFullDiskWhileStoringTheFinalsIsNamedAndStoresNothing)
{
    decideAll({90, 80, 70});
    std::vector<qint64> ids;
    for (const ConfirmationRow& row : listed({QStringLiteral("7")}))
        ids.push_back(row.id);
    testsupport::FailingDisk disk;
    const db::CompanyFileSet files = conn().files();
    conn().open(files); // through the failing disk
    disk.fail(SQLITE_FULL);
    const auto full = store().saveFinals(QStringLiteral("7"), QStringLiteral("11"), ids, {"A", "B", "C"});
    disk.heal();
    ASSERT_TRUE(full.refusal);
    EXPECT_TRUE(full.refusal->text.startsWith(QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n"
                                                             "ディスクがいっぱいです。")))
        << full.refusal->text.toStdString();
    EXPECT_EQ(full.refusal->title, QStringLiteral("取消"));
    EXPECT_EQ(count(QStringLiteral("H評価入力計得点＿決定"), QStringLiteral("調整区分 = '7' AND 最終評価 IS NOT NULL")),
              0);
    conn().close(); // before the failing disk goes
}

TEST_F(ConfirmationStoreTest, CodesWithoutMasterRowsAndMissingNamesListEmptyTextAndGoOn)
{
    decideAll({90, 80, 70});
    // The first evaluatee's department and position are codes no master
    // holds, and his personnel record has no name.
    conn().execute(QStringLiteral("UPDATE IdoChuusyutsuMax2 SET 所属大 = '98', 所属大名 = NULL, 役職 = '98',"
                                  " 役職名 = NULL WHERE 社員Code = ?"),
                   {codes[0]});
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 氏名 = NULL WHERE 社員Code = ?"), {codes[0]});
    const std::vector<ConfirmationRow> rows = listed({QStringLiteral("7")});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].code, codes[0]);
    EXPECT_TRUE(rows[0].name.isEmpty());
    EXPECT_TRUE(rows[0].department.isEmpty());
    EXPECT_TRUE(rows[0].position.isEmpty());
    EXPECT_FALSE(rows[2].department.isEmpty());

    testsupport::PreviewCapture previews;
    ASSERT_EQ(reports::runList(nullptr, conn(),
                               store().checkList({QStringLiteral("7")}, true, QStringLiteral("一般職"), false)),
              reports::ListOutcome::Shown);
    EXPECT_EQ(count(QStringLiteral("HHyou09")), 3);
    EXPECT_TRUE(previews.lastText().contains(codes[2])) << previews.lastText().toStdString();
}

// The check list by code puts one evaluatee's rows (two sheets) in score
// order, whatever their order of entry; by score, equal scores stand by code.
TEST_F(ConfirmationStoreTest, CheckListOrders)
{
    conn().execute(QStringLiteral("INSERT INTO H評価シート名 (Code, 評価シート名, 合計の評価段階, 表示)"
                                  " VALUES ('8', '試験2', '11', 1)"));
    decided(codes[1], QStringLiteral("7"), 70, {}, QStringLiteral("9"));
    decided(codes[1], QStringLiteral("7"), 90, {}, QStringLiteral("8"));
    decided(codes[0], QStringLiteral("7"), 90, {}, QStringLiteral("9"));
    decided(codes[2], QStringLiteral("7"), 80, {}, QStringLiteral("9"));
    const auto listed = [&](bool byCode) {
        const reports::ListDefinition list =
            store().checkList({QStringLiteral("7")}, byCode, QStringLiteral("一般職"), true);
        reports::fillWorkTables(conn(), list);
        const db::Recordset rs = conn().query(list.query);
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r)
            rows << rs.value(r, QStringLiteral("社員Code")).toString() + u':' +
                        QString::number(rs.value(r, QStringLiteral("評価点")).toDouble());
        return rows;
    };
    const auto row = [&](int i, int score) { return codes[i] + u':' + QString::number(score); };
    EXPECT_EQ(listed(true), (QStringList{row(0, 90), row(1, 90), row(1, 70), row(2, 80)}));
    EXPECT_EQ(listed(false), (QStringList{row(0, 90), row(1, 90), row(2, 80), row(1, 70)}));
}

TEST_F(ConfirmationStoreTest, RankSharesFromTheListedRows)
{
    // 32 listed rows at one sample date would be many: 3 rows, one per word,
    // give 33.33 each and a last cumulative of 100.
    decideAll({90, 80, 70});
    std::vector<ConfirmationRow> rows = listed({QStringLiteral("7")});
    std::vector<qint64> ids;
    for (const ConfirmationRow& row : rows)
        ids.push_back(row.id);
    ASSERT_FALSE(store().saveFinals(QStringLiteral("7"), QStringLiteral("11"), ids, {"A", "B", "C"}).refusal);
    // A stored final rating of the category outside the list counts nowhere.
    decided(codes[5], QStringLiteral("7"), 10, QStringLiteral("A"), QStringLiteral("9"), QStringLiteral("2"));
    testsupport::PreviewCapture previews;
    ASSERT_EQ(reports::runList(nullptr, conn(),
                               store().rankShares({QStringLiteral("7"), QStringLiteral("1")}, QStringLiteral("11"),
                                                  QStringLiteral("一般職  3人"), false)),
              reports::ListOutcome::Shown);
    EXPECT_EQ(column(QStringLiteral("SELECT 評価 || ' ' || 人数 || ' ' || 占有率 || ' ' || 累積 FROM HHyou10"
                                    " ORDER BY ID")),
              (QStringList{"A 1 33.33 33.33", "B 1 33.33 66.66", "C 1 33.33 100.0"}));
    const QString text = previews.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("評価ランク別割合"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("◆一般職 3人"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("100.00"))) << text.toStdString();

    reports::runList(nullptr, conn(), store().checkList({QStringLiteral("7")}, false, QStringLiteral("一般職"), true));
    const QString list = previews.lastText();
    EXPECT_TRUE(list.contains(QStringLiteral("確定処理チェック一覧")));
    EXPECT_LT(list.indexOf(codes[0]), list.indexOf(codes[2])) << list.toStdString();
}

// The rank shares are written through the connection the list runner hands
// over (the one whose transaction covers HHyou10), not the store's own.
TEST_F(ConfirmationStoreTest, RankSharesFillThroughTheConnectionTheyAreHanded)
{
    decideAll({90, 80, 70});
    db::CompanyConnection unopened;
    const reports::ListDefinition list = ConfirmationStore(unopened, adjtest::kDate)
                                             .rankShares({QStringLiteral("7"), QStringLiteral("1")},
                                                         QStringLiteral("11"), QStringLiteral("一般職  3人"), false);
    reports::fillWorkTables(conn(), list);
    EXPECT_GT(count(QStringLiteral("HHyou10")), 0);
}

TEST_F(ConfirmationStoreTest, ConfirmAllRefusesEmptyFinalsAndReplacesTheDate)
{
    decideAll({90, 80});
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = '' WHERE 社員Code = ?"), {codes[0]});
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = 'B' WHERE 社員Code = ?"), {codes[1]});
    conn().execute(QStringLiteral("INSERT INTO Ｈ評価実績 (基準日, 社員Code, 評価種別, 最終評価)"
                                  " VALUES (?, '000999', '99', 'S')"),
                   {db::dates::iso(adjtest::kDate)});
    const auto refused = store().confirmAll(QStringLiteral("10"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.startsWith(QStringLiteral("1 人の未確定データがあります。")));
    EXPECT_EQ(countAt(QStringLiteral("Ｈ評価実績"), adjtest::kDate), 1);
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = 'A' WHERE 社員Code = ?"), {codes[0]});
    EXPECT_FALSE(store().confirmAll(QStringLiteral("10")));
    EXPECT_EQ(column(QStringLiteral("SELECT 社員Code || 評価種別 || 最終評価 FROM Ｈ評価実績 WHERE 基準日 = ?"
                                    " ORDER BY 社員Code"),
                     {db::dates::iso(adjtest::kDate)}),
              (QStringList{codes[0] + "10A", codes[1] + "10B"}));
}

// A date without decided totals (emptied by a new preparation, say) has
// nothing to record: 【確定】 refuses and keeps the date's results, which it
// deleted and reported as confirmed.
TEST_F(ConfirmationStoreTest, ConfirmAllRefusesADateWithoutDecidedTotalsAndKeepsItsResults)
{
    conn().execute(QStringLiteral("INSERT INTO Ｈ評価実績 (基準日, 社員Code, 評価種別, 最終評価)"
                                  " VALUES (?, ?, '10', 'B')"),
                   {db::dates::iso(adjtest::kDate), codes[0]});
    const MaybeRefusal refused = store().confirmAll(QStringLiteral("10"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, QStringLiteral("確定する評価データがありません。\r先に確定処理を行ってください。"));
    EXPECT_EQ(refused->title, QStringLiteral("データなし"));
    EXPECT_EQ(refused->icon, ui::Icon::Critical);
    EXPECT_EQ(column(QStringLiteral("SELECT 社員Code || 評価種別 || 最終評価 FROM Ｈ評価実績 WHERE 基準日 = ?"),
                     {db::dates::iso(adjtest::kDate)}),
              QStringList{codes[0] + "10B"});
}

// The refusal of missing final ratings names whose are missing, a few by
// code and name and the others counted: an evaluatee without a category shown
// in the confirmation is found in no list, only by the name.
TEST_F(ConfirmationStoreTest, ConfirmAllNamesTheEvaluateesWithoutAFinalRating)
{
    decideAll({90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
    const struct {
        std::vector<int> missing; // indexes into codes, in code order
        const char* others;
    } cases[] = {{{1, 4}, ""}, {{0, 2, 3, 5, 6, 8, 9}, " ほか 2 人"}};
    for (const auto& c : cases) {
        conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = 'A'"));
        QStringList named;
        for (int i : c.missing) {
            conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = NULL WHERE 社員Code = ?"),
                           {codes[i]});
            if (named.size() < 5)
                named << codes[i] + u' ' + nameOf(codes[i]);
        }
        // One of them in no category at all.
        conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 調整区分 = NULL WHERE 社員Code = ?"),
                       {codes[c.missing.front()]});
        const MaybeRefusal refused = store().confirmAll(QStringLiteral("10"));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->text, QString::number(c.missing.size()) + QStringLiteral(" 人の未確定データがあります。\r") +
                                     named.join(QStringLiteral("、")) + QString::fromUtf8(c.others) +
                                     QStringLiteral("\r先に確定処理を行ってください。"));
        EXPECT_EQ(refused->title, QStringLiteral("未確定データあり"));
        EXPECT_EQ(countAt(QStringLiteral("Ｈ評価実績"), adjtest::kDate), 0);
    }
}

} // namespace
