// The evaluatee search: the one-sheet snapshot and the lists drawn from it.

#include "evaluation/graphs/EvaluateeSearchStore.h"
#include "tests/evaluation/graphs/GraphFixture.h"

namespace {

using graphs::EvaluateeSearchStore;
using graphs::SearchConditions;
using graphtest::kSheet;

// Runs the evaluatee search against the fixture's company database. A search store first builds
// the snapshot table IdoChuusyutsuMax3 for one sheet, and list() then draws evaluatees from it
// under typed conditions; the evaluator check alone needs no snapshot. Readings and retirement
// dates are changed in 履歴書テーブル after the build, and the lists must follow without a rebuild.
// Expected counts come from direct queries, so the store is never compared with itself.
class EvaluateeSearchTest : public graphtest::GraphFixture {
protected:
    EvaluateeSearchStore store() const
    {
        return EvaluateeSearchStore(conn(), kSheet, evaltest::kSecondDate, evaltest::kSecondDate,
                                    evaltest::kSecondDate);
    }

    // Takes column 0, which is 社員Code in the list, and keeps the row order, so comparing with a
    // one-element list also proves that nobody else was found.
    static QStringList codes(const db::Recordset& rows)
    {
        QStringList list;
        for (int r = 0; r < rows.recordCount(); ++r)
            list << rows.value(r, 0).toString();
        return list;
    }
};

TEST_F(EvaluateeSearchTest, TheSnapshotHoldsTheSheetsEvaluateesOnce)
{
    EvaluateeSearchStore search = store();
    search.buildSnapshot();
    // DISTINCT is needed because an employee has one assignment row per evaluation type, while the
    // snapshot holds him once.
    const int assigned = count(QStringLiteral("(SELECT DISTINCT 社員Code FROM H評価シート対応社員 "
                                              "WHERE 評価シート名 = ? AND 基準日 = ?)"),
                               {}, {kSheet, QStringLiteral("2025-10-01")});
    EXPECT_GT(assigned, 0);
    EXPECT_EQ(count("IdoChuusyutsuMax3"), assigned);
    EXPECT_EQ(count("IdoChuusyutsuMax3", "評価シート = ?", {kSheet}), assigned);
    // Assigned under a second type too: still one row.
    conn().execute(
        "INSERT INTO H評価シート対応社員 (社員Code, 評価シート名, 基準日, 評価種別) VALUES (?, ?, '2025-10-01', '20')",
        {evaluatee, kSheet});
    // Building again over a filled table must replace its rows; appending would double the count.
    search.buildSnapshot();
    EXPECT_EQ(count("IdoChuusyutsuMax3"), assigned);

    const db::Recordset all = search.list({});
    EXPECT_EQ(all.recordCount(), assigned);
    EXPECT_EQ(all.columnNames(), (QStringList{"社員Code", "氏名"}));
}

TEST_F(EvaluateeSearchTest, AFailedRebuildLeavesTheTablesOfThePreviousDate)
{
    EvaluateeSearchStore search = store();
    search.buildSnapshot();
    const int before = count("IdoChuusyutsuMax3");
    const int postings = snapshot::postingCount(conn());
    // A kept employee whose birth date is no date makes the rebuild fail.
    conn().execute("UPDATE 履歴書テーブル SET 生年月日 = NULL WHERE 社員Code = ?", {evaluatee});
    // This store differs from the first in its sheet, not its date, so rows of a half-done rebuild
    // would show in the count by sheet below.
    EvaluateeSearchStore other(conn(), QStringLiteral("1"), evaltest::kSecondDate, evaltest::kSecondDate,
                               evaltest::kSecondDate);
    EXPECT_THROW(other.buildSnapshot(), db::DbError);
    EXPECT_EQ(count("IdoChuusyutsuMax3"), before);
    EXPECT_EQ(count("IdoChuusyutsuMax3", "評価シート = ?", {kSheet}), before);
    EXPECT_EQ(snapshot::postingCount(conn()), postings);
}

TEST_F(EvaluateeSearchTest, TypedTextIsBoundNeverPastedIntoTheQuery)
{
    EvaluateeSearchStore search = store();
    search.buildSnapshot();
    const QString kana =
        conn().scalar("SELECT フリガナ FROM 履歴書テーブル WHERE 社員Code = ?", {evaluatee}).toString();

    SearchConditions reading;
    reading.reading = kana.left(2);
    EXPECT_TRUE(codes(search.list(reading)).contains(evaluatee));
    // Unescaped in a LIKE pattern, % would match every reading and _ any single character; the
    // last text would close a quoted literal. Each must be looked for as plain characters, which
    // no sample reading holds.
    for (const char* typed : {"%", "_", "\\", "' OR '1'='1"}) {
        reading.reading = QString::fromUtf8(typed);
        EXPECT_EQ(search.list(reading).recordCount(), 0) << typed;
    }
    // The opposite case: a reading that does hold % and _ is found by them, so they are matched
    // literally and not merely refused.
    conn().execute("UPDATE 履歴書テーブル SET フリガナ = ? WHERE 社員Code = ?",
                   {QStringLiteral("100%_ﾃｽﾄ"), evaluatee});
    reading.reading = QStringLiteral("100%_");
    EXPECT_EQ(codes(search.list(reading)), QStringList{evaluatee});

    SearchConditions code;
    code.employeeCode = QStringLiteral("' OR '1'='1");
    EXPECT_EQ(search.list(code).recordCount(), 0);
    code.employeeCode = evaluatee;
    EXPECT_EQ(codes(search.list(code)), QStringList{evaluatee});
    // Compared as stored: leading zeros count.
    code.employeeCode = QString::number(evaluatee.toInt());
    EXPECT_EQ(search.list(code).recordCount(), 0);
}

// The reading box finds the evaluatee whichever kana form his reading was
// stored in and whichever form is typed.
TEST_F(EvaluateeSearchTest, TheReadingMatchesWhicheverKanaFormEachSideIsIn)
{
    EvaluateeSearchStore search = store();
    search.buildSnapshot();
    SearchConditions reading;
    for (const char* stored : {"ﾂﾞｸﾀﾞ ﾊﾟﾝ", "ヅクダ　パン", "づくだ ぱん"}) {
        conn().execute("UPDATE 履歴書テーブル SET フリガナ = ? WHERE 社員Code = ?",
                       {QString::fromUtf8(stored), evaluatee});
        // Each typed text is the stored reading without its last character. In the half-width form
        // a voiced sound takes two characters (ﾂﾞ) and in the others one (ヅ), and the space
        // differs in width too, so both sides need one common form.
        for (const char* typed : {"ﾂﾞｸﾀﾞ ﾊﾟ", "ヅクダ　パ", "づくだ　ぱ"}) {
            reading.reading = QString::fromUtf8(typed);
            EXPECT_EQ(codes(search.list(reading)), QStringList{evaluatee}) << typed << " for " << stored;
        }
    }
}

TEST_F(EvaluateeSearchTest, ConditionsNarrowTheListAndRetirementFollowsTheDate)
{
    EvaluateeSearchStore search = store();
    search.buildSnapshot();
    const QString category =
        conn().scalar("SELECT 社員区分 FROM IdoChuusyutsuMax3 WHERE 社員Code = ?", {evaluatee}).toString();
    const QString sex = conn().scalar("SELECT 性別 FROM 履歴書テーブル WHERE 社員Code = ?", {evaluatee}).toString();
    SearchConditions conditions;
    conditions.codes[0] = category;
    conditions.sex = sex;
    const QStringList found = codes(search.list(conditions));
    EXPECT_TRUE(found.contains(evaluatee));
    // The join repeats both conditions by hand; equal sizes show that they are combined with AND.
    EXPECT_EQ(found.size(), count("IdoChuusyutsuMax3 m JOIN 履歴書テーブル r ON r.社員Code = m.社員Code",
                                  "m.社員区分 = ? AND r.性別 = ?", {category, sex}));

    // The limit is the reference date itself: one who retires on 2025-10-01 is still listed, one
    // who retired the day before is not.
    conn().execute("UPDATE 履歴書テーブル SET 退職フラグ = 1, 退職日 = '2025-10-01' WHERE 社員Code = ?", {evaluatee});
    EXPECT_TRUE(codes(search.list({})).contains(evaluatee));
    conn().execute("UPDATE 履歴書テーブル SET 退職日 = '2025-09-30' WHERE 社員Code = ?", {evaluatee});
    EXPECT_FALSE(codes(search.list({})).contains(evaluatee));
}

TEST_F(EvaluateeSearchTest, TheEvaluatorCheckNamesWhatIsMissing)
{
    EvaluateeSearchStore search = store();
    EXPECT_FALSE(search.evaluatorsComplete(evaluatee, evaltest::kTypeKey).has_value());
    conn().execute("UPDATE H評価入力計得点 SET 評価者Code = NULL WHERE 社員Code = ? AND 評価順位 = '03' "
                   "AND 基準日 = '2025-10-01'",
                   {evaluatee});
    EXPECT_EQ(search.evaluatorsComplete(evaluatee, evaltest::kTypeKey)->text,
              QStringLiteral("評価者が未設定です。先に評価者を設定してください。"));
    // The evaluator of order 03 is still unset here, so a missing row is reported ahead of a row
    // without an evaluator.
    conn().execute("DELETE FROM H評価入力計得点 WHERE 社員Code = ? AND 評価順位 = '05' AND 基準日 = '2025-10-01'",
                   {evaluatee});
    EXPECT_EQ(search.evaluatorsComplete(evaluatee, evaltest::kTypeKey)->text,
              QStringLiteral("「被評価者⇔評価シート対応」に戻って設定してください。"));
}

} // namespace
