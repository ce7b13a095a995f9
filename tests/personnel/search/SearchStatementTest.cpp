// The four statement shapes of the personnel search and how its conditions
// combine, checked on the statement text and its bound values alone.

#include "personnel/search/SearchStore.h"
#include "platform/db/Like.h"

#include <gtest/gtest.h>

using personnel::SearchConditions;
using personnel::SearchShape;

namespace {

// The date is the one field set here, so a test sees the text and values its own conditions add,
// plus the hire-date limit.
SearchConditions onDate()
{
    SearchConditions c;
    c.referenceDate = QDate(2018, 4, 1);
    return c;
}

QString whereOf(const personnel::SearchStatement& s)
{
    // The search is case-sensitive and takes the first lower-case " where ", so the select list
    // and its sources are cut off while the closing "Order by" stays part of the compared text.
    const qsizetype from = s.sql.indexOf(QStringLiteral(" where "));
    return s.sql.mid(from);
}

TEST(SearchStatementTest, ChoosesTheShapeByTheConditions)
{
    struct Case {
        const char* what;
        std::function<void(SearchConditions&)> set;
        SearchShape shape;
    };
    // The rows fix the precedence: a code wins over a reading and a master code, and a master code
    // wins over an age range. A reading, an age bound, or a sex with a service bound gives Age as
    // long as no master is set.
    const Case cases[] = {
        {"no condition", [](SearchConditions&) {}, SearchShape::AllCurrent},
        {"a code beats every other condition",
         [](SearchConditions& c) {
             c.employeeCode = "000012";
             c.reading = "ﾔﾏ";
             c.masterCodes[1] = "02";
         },
         SearchShape::Code},
        {"a reading alone", [](SearchConditions& c) { c.reading = "ﾔﾏ"; }, SearchShape::Age},
        {"an age bound alone", [](SearchConditions& c) { c.ageTo = 39; }, SearchShape::Age},
        {"a sex and a service bound",
         [](SearchConditions& c) {
             c.sexCode = "2";
             c.serviceFrom = 5;
         },
         SearchShape::Age},
        {"one master", [](SearchConditions& c) { c.masterCodes[5] = "01"; }, SearchShape::Posting},
        {"a master with an age range",
         [](SearchConditions& c) {
             c.masterCodes[0] = "01";
             c.ageFrom = 30;
         },
         SearchShape::Posting},
    };
    for (const Case& k : cases) {
        // Fresh conditions for each row, since a code left over from the second one would turn the
        // rows after it into Code.
        SearchConditions c = onDate();
        k.set(c);
        EXPECT_EQ(personnel::searchStatement(c).shape, k.shape) << k.what;
    }
}

TEST(SearchStatementTest, CombinesConditionsInOrderWithBoundValues)
{
    SearchConditions c = onDate();
    c.reading = "ﾔﾏ";
    c.sexCode = "2";
    c.ageFrom = 30;
    c.ageTo = 39;
    const personnel::SearchStatement age = personnel::searchStatement(c);
    EXPECT_EQ(whereOf(age),
              " where COALESCE(履歴書テーブル.退職フラグ, 0) = 0 AND ReadingKey(履歴書テーブル.フリガナ) LIKE ?"
              " ESCAPE '\\'"
              " AND 履歴書テーブル.性別 = ? AND IdoChuusyutsuNen.年齢 >= ? AND IdoChuusyutsuNen.年齢 <= ?"
              " AND 履歴書テーブル.入社日 <= ? Order by CLng(履歴書テーブル.社員Code)");
    // The values must stand in the order of the question marks. The half-width "ﾔﾏ" is bound as
    // full-width "ヤマ%" because the column side is wrapped in ReadingKey, the ages stay numbers and
    // the date becomes ISO text.
    EXPECT_EQ(age.params, (db::Params{"ヤマ%", "2", 30, 39, "2018-04-01"})) << "the reading as its key";

    // Index 1 must reach 所属大 and index 2 所属小. A bound left unset, here serviceFrom, adds neither
    // text nor value.
    c = onDate();
    c.masterCodes[1] = "03";
    c.masterCodes[2] = "01";
    c.serviceTo = 10;
    const personnel::SearchStatement posting = personnel::searchStatement(c);
    EXPECT_EQ(whereOf(posting), " where COALESCE(履歴書テーブル.退職フラグ, 0) = 0 AND IdoChuusyutsuMax2.所属大 = ?"
                                " AND IdoChuusyutsuMax2.所属小 = ? AND IdoChuusyutsuMax2.勤続年数 <= ?"
                                " AND 履歴書テーブル.入社日 <= ? Order by CLng(履歴書テーブル.社員Code)");
    EXPECT_EQ(posting.params, (db::Params{"03", "01", 10, "2018-04-01"}));
    EXPECT_TRUE(posting.sql.startsWith("select 履歴書テーブル.社員Code,履歴書テーブル.氏名,"));
}

TEST(SearchStatementTest, NoValueIsWrittenIntoTheText)
{
    SearchConditions c = onDate();
    c.employeeCode = "000012";
    const personnel::SearchStatement code = personnel::searchStatement(c);
    EXPECT_FALSE(code.sql.contains("000012"));
    // The reference date is set as well, but a search by code binds no date.
    EXPECT_EQ(code.params, (db::Params{"000012"}));

    const personnel::SearchStatement all = personnel::searchStatement(onDate());
    EXPECT_TRUE(all.sql.startsWith("select 社員Code,フリガナ,氏名,"));
    EXPECT_EQ(all.params, (db::Params{"2018-04-01"}));
}

TEST(SearchStatementTest, TheReadingIsALiteralPrefix)
{
    // In the C++ literals "50\\%%" is the text 50\%%: an escaped percent sign, then the wildcard.
    // The kana stay half-width here, so the change to the key form is not likePrefix's work.
    const struct {
        const char* typed;
        const char* pattern;
    } cases[] = {
        {"ﾔﾏ", "ﾔﾏ%"}, {"50%", "50\\%%"}, {"A_B", "A\\_B%"}, {"C:\\", "C:\\\\%"}, {"O'B", "O'B%"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(db::likePrefix(QString::fromUtf8(k.typed)), QString::fromUtf8(k.pattern)) << k.typed;
}

} // namespace
