// The settings fields' checks and the stores of tolerances, bands and rank
// ratios.
#include "common/StoredRow.h"
#include "evaluation/adjustment/SettingsStore.h"
#include "tests/common/OtherClerk.h"
#include "tests/evaluation/adjustment/AdjustmentFixture.h"

#include <functional>

using namespace adjustment;

namespace {

// These checks work on text alone, so they run as plain tests without the database fixture that
// the store tests below need.
TEST(SettingsChecks, TolerancesBandsAndGrades)
{
    const QString range = QStringLiteral("0.001～1.000を入力してください。");
    struct Case {
        const char* text;
        const char* refusal; // "" when accepted
        double value;
    };
    // 0.1234 comes back as 0.123, cut to the three decimals asked for. 1.0001 and 0.0009 would
    // both round to a value inside the limits, so their refusal pins that the range is judged on
    // the number as typed, before it is shortened. The value of a refused row is not compared.
    const Case cases[] = {
        {"0.001", "", 0.001},
        {"1.000", "", 1},
        {"0.5", "", 0.5},
        {"0.1234", "", 0.123},
        {"1.0001", "range", 0},
        {"0.0009", "range", 0},
        {"", "未入力は許されません。", 0},
        {"abc", "数字以外は許されません。 ", 0},
        {"1.2.3", "数字以外は許されません。 ", 0},
        {".", "数字以外は許されません。 ", 0},
        // A comma stands only between groups of three digits: a decimal
        // comma typed by habit is no number, not ten or a thousand times it.
        {"0,5", "数字以外は許されません。 ", 0},
        {"0,001", "数字以外は許されません。 ", 0},
        {"1,0", "数字以外は許されません。 ", 0},
        {"1,000", "range", 0},
    };
    for (const Case& c : cases) {
        const auto result = checkSetting(QString::fromUtf8(c.text), 0.001, 1, 3, range);
        const QString refusal = QString::fromUtf8(c.refusal);
        if (refusal.isEmpty()) {
            // The alternative is asserted before std::get, which would otherwise throw on the
            // wrong one and hide which input failed.
            ASSERT_TRUE(std::holds_alternative<double>(result)) << c.text;
            EXPECT_DOUBLE_EQ(std::get<double>(result), c.value) << c.text;
        } else {
            ASSERT_TRUE(std::holds_alternative<Refusal>(result)) << c.text;
            // "range" in the table marks the message handed in as the last argument, which
            // checkSetting returns unchanged; the other refusals are texts of its own.
            EXPECT_EQ(std::get<Refusal>(result).text, refusal == "range" ? range : refusal) << c.text;
            EXPECT_EQ(std::get<Refusal>(result).title, QStringLiteral("入力エラー"));
        }
    }
    // More digits than a double holds: a number all the same, out of range.
    for (const QString& tooLong : {QString(400, u'9'), QStringLiteral("0.") + QString(400, u'0') + u'1'})
        EXPECT_EQ(std::get<Refusal>(checkSetting(tooLong, 0.001, 1, 3, range)).text, range);
    // The text is padded to the given number of decimals and its thousands are grouped with a
    // comma, the one placing of a comma that checkSetting above reads as part of a number.
    EXPECT_EQ(settingText(0.5, 3), QStringLiteral("0.500"));
    EXPECT_EQ(settingText(1234.5, 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(settingText(7, 0), QStringLiteral("7"));

    for (const char* ok : {"1", "05", "20"})
        EXPECT_TRUE(std::holds_alternative<int>(checkGrade(QString::fromUtf8(ok)))) << ok;
    // Text that is no number gets the same message as a number outside 1 to 20; only an empty
    // grade has a message of its own.
    for (const char* bad : {"0", "21", "1a", "100", "-1", "' OR 1=1"})
        EXPECT_EQ(std::get<Refusal>(checkGrade(QString::fromUtf8(bad))).text,
                  QStringLiteral("1～20を入力してください。"))
            << bad;
    EXPECT_EQ(std::get<Refusal>(checkGrade({})).text, QStringLiteral("等級を入力してください。"));
}

class SettingsStoreTest : public adjtest::AdjustmentFixture {};

TEST_F(SettingsStoreTest, RankRatiosStoreRunningTotalsOnlyAt100)
{
    SettingsStore store(conn());
    const std::vector<SettingsStore::Rank> ranks = store.ranks(QStringLiteral("7"));
    ASSERT_EQ(ranks.size(), 7u);
    // These shares add up to 99, so a refusal is expected; the next call raises the last one to 5
    // for a sum of 100. The ranks read beforehand go back in with the shares.
    EXPECT_TRUE(store.saveRanks(QStringLiteral("7"), ranks, {5, 10, 20, 30, 20, 10, 4}));
    ASSERT_FALSE(store.saveRanks(QStringLiteral("7"), ranks, {5, 10, 20, 30, 20, 10, 5}));
    EXPECT_EQ(column(QStringLiteral("SELECT 割合 || '/' || 累積 FROM H評価2テーブル WHERE 評語タイプ = '7'"
                                    " ORDER BY CAST(Code AS INTEGER)")),
              (QStringList{"5/5", "10/15", "20/35", "30/65", "20/85", "10/95", "5/100"}));
    EXPECT_EQ(store.defaultTotalScale(), QStringLiteral("9"));
}

TEST_F(SettingsStoreTest, RankRatiosOutside0To100AreRefusedWhateverTheTotal)
{
    SettingsStore store(conn());
    const QString scale = QStringLiteral("9"); // A to E
    // The inner query puts the ranks in order and group_concat joins them, so that one string
    // comparison covers each share and running total of the scale.
    const QString stored =
        QStringLiteral("SELECT group_concat(割合 || '/' || 累積, ' ') FROM (SELECT 割合, 累積"
                       " FROM H評価2テーブル WHERE 評語タイプ = '9' ORDER BY CAST(Code AS INTEGER))");
    // The refused cases are compared with this state, so the case that stores must stay last in
    // the table.
    const QString before = conn().scalar(stored).toString();
    struct Case {
        std::vector<int> percents;
        const char* refusal; // "" when stored
    };
    // Both refused rows add up to 100, so the sum cannot be what refuses them. In the first, A
    // (-5) and E (105) are both outside and the message names A, the earlier one. The second has
    // two shares for five ranks and still gets the range message. The last row shows that 0 and
    // 100 themselves are allowed.
    const Case cases[] = {
        {{-5, 0, 0, 0, 105}, "0～100を入力してください。･･･A"},
        {{101, -1}, "0～100を入力してください。･･･A"},
        {{0, 0, 0, 0, 100}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<Refusal> refusal = store.saveRanks(scale, store.ranks(scale), c.percents);
        if (*c.refusal == '\0') {
            EXPECT_FALSE(refusal) << refusal->text.toStdString();
            EXPECT_EQ(conn().scalar(stored).toString(), QStringLiteral("0/0 0/0 0/0 0/0 100/100"));
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(refusal->title, QStringLiteral("入力エラー"));
            EXPECT_EQ(conn().scalar(stored).toString(), before);
        }
    }
}

TEST_F(SettingsStoreTest, TolerancesAndBands)
{
    SettingsStore store(conn());
    EXPECT_FALSE(store.saveTolerance(ScaleKind::Total, QStringLiteral("3"), 7.25));
    EXPECT_DOUBLE_EQ(store.tolerance(ScaleKind::Total, QStringLiteral("3"))->value.toDouble(), 7.25);
    // Element and total scales can share a code: saving 7.25 for total scale 3 must leave element
    // scale 3 at its 0.5.
    EXPECT_DOUBLE_EQ(store.tolerance(ScaleKind::Element, QStringLiteral("3"))->value.toDouble(), 0.5);
    EXPECT_FALSE(store.tolerance(ScaleKind::Element, QStringLiteral("13")));
    store.saveBands({0.4, 0.6, 0.8, 1.2, 1.4, 1.6});
    // The edges come back in the order they were saved, index 3 being the fourth. Each is an
    // optional of its own, apart from the optional around the whole set, which is empty once the
    // row is gone.
    EXPECT_EQ((*store.bands())[3], std::optional<double>(1.2));
    conn().execute(QStringLiteral("DELETE FROM H標準偏差の差"));
    EXPECT_FALSE(store.bands());
}

// Another clerk on the company (or the program that designs the scales)
// deletes or adds, after a settings form read them, the scale or ranks the
// form shows: the form's write is refused and changes nothing, where it
// reported a write that touched no row or put a share on another rank.
TEST_F(SettingsStoreTest, ASettingOfAScaleOrRankDeletedOrAddedMeanwhileIsRefused)
{
    SettingsStore store(conn());
    shelltest::OtherClerk otherClerk(QStringLiteral("評価テスト"));
    using Ranks = std::vector<SettingsStore::Rank>;
    const auto shares = [](const char* scale) {
        return QStringLiteral("SELECT group_concat(Code || 評語 || ':' || 割合 || '/' || 累積, ' ') FROM"
                              " (SELECT * FROM H評価2テーブル WHERE 評語タイプ = '%1' ORDER BY CAST(Code AS INTEGER))")
            .arg(QString::fromUtf8(scale));
    };
    // The shares offered in the rank cases add up to 100 and fit the ranks as they were shown, so
    // only the change made in between can cause a refusal.
    const struct {
        const char* what;
        const char* rankScale; // the rank scale the form shows, if any
        QString otherClerkDoes;
        std::function<MaybeRefusal(const Ranks& shown)> write;
        QString stored; // what the form wrote, read back
        const char* expected;
    } cases[] = {
        {"nobody else writes", "9", QString(),
         [&](const Ranks& shown) {
             return store.saveRanks(QStringLiteral("9"), shown, {10, 20, 40, 20, 10});
         },
         shares("9"), "1A:10/10 2B:20/30 3C:40/70 4D:20/90 5E:10/100"},
        {"a rank is deleted", "10", QStringLiteral("DELETE FROM H評価2テーブル WHERE 評語タイプ = '10' AND Code = '2'"),
         [&](const Ranks& shown) {
             // The expected 3C:40/90 still includes the share of 40 that the deleted rank 2 had
             // (10 + 40 + 40), which shows that the refused save did not recompute the running
             // totals of the remaining ranks.
             return store.saveRanks(QStringLiteral("10"), shown, {25, 25, 25, 25});
         },
         shares("10"), "1A:10/10 3C:40/90 4D:10/100"},
        {"a rank is added", "11",
         QStringLiteral(
             "INSERT INTO H評価2テーブル (Code, 評語タイプ, 評語, 割合, 累積) VALUES ('4', '11', 'D', 0, 100)"),
         [&](const Ranks& shown) {
             return store.saveRanks(QStringLiteral("11"), shown, {30, 40, 30});
         },
         shares("11"), "1A:20/20 2B:60/80 3C:20/100 4D:0/100"},
        {"every rank is deleted", "12", QStringLiteral("DELETE FROM H評価2テーブル WHERE 評語タイプ = '12'"),
         [&](const Ranks& shown) {
             // A count of 0 afterwards shows that the save did not put the deleted ranks back; the
             // two tolerance cases check the same for a deleted scale.
             return store.saveRanks(QStringLiteral("12"), shown, {40, 60});
         },
         QStringLiteral("SELECT count(*) FROM H評価2テーブル WHERE 評語タイプ = '12'"), "0"},
        {"the element scale is deleted", nullptr, QStringLiteral("DELETE FROM H評語タイプ WHERE Code = '3'"),
         [&](const Ranks&) { return store.saveTolerance(ScaleKind::Element, QStringLiteral("3"), 0.7); },
         QStringLiteral("SELECT count(*) FROM H評語タイプ WHERE Code = '3'"), "0"},
        {"the total scale is deleted", nullptr, QStringLiteral("DELETE FROM H評語タイプ2 WHERE Code = '3'"),
         [&](const Ranks&) { return store.saveTolerance(ScaleKind::Total, QStringLiteral("3"), 7.0); },
         QStringLiteral("SELECT count(*) FROM H評語タイプ2 WHERE Code = '3'"), "0"},
    };
    for (const auto& c : cases) {
        // The ranks must be read before the other clerk writes. Read afterwards, they would match
        // the table and there would be no stale form to refuse. Tolerance cases have no rank scale
        // and pass an empty list, which their write ignores.
        const Ranks shown = c.rankScale ? store.ranks(QString::fromUtf8(c.rankScale)) : Ranks{};
        if (!c.otherClerkDoes.isEmpty())
            otherClerk.execute(c.otherClerkDoes);

        const MaybeRefusal refusal = c.write(shown);

        // The first case, where nobody else writes, is the control: it must store, so that a store
        // refusing everything would fail here.
        EXPECT_EQ(refusal.has_value(), !c.otherClerkDoes.isEmpty()) << c.what;
        if (refusal) {
            EXPECT_EQ(refusal->text, storedrow::changedRefusal(storedrow::AfterRefusal::Reopen).text) << c.what;
        }
        // Read back whether or not the write was refused: the control must show the new shares,
        // the others just what the other clerk left.
        EXPECT_EQ(conn().scalar(c.stored).toString(), QString::fromUtf8(c.expected)) << c.what;
    }
}

} // namespace
