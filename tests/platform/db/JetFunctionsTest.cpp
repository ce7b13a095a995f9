// The Jet-style SQL functions, each case an expression and its result.
#include "platform/db/Db.h"

#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// I, R and S build expected values of one exact type each: a 64-bit integer, a double and a text
// decoded from UTF-8. The choice matters, because expectCases compares the type as well as the
// value, so I(2) and R(2) are different expectations.
QVariant I(qint64 n)
{
    return QVariant(n);
}
QVariant R(double x)
{
    return QVariant(x);
}
QVariant S(const char* s)
{
    return QVariant(QString::fromUtf8(s));
}
// The expected result for SQL NULL: a QVariant with no type, so a NULL must also come back without
// one to pass the type check.
const QVariant N;

struct Case {
    const char* expression;
    QVariant expected;
};

// Each test gets a fresh database in a folder of its own, so tables named t in different tests do
// not collide.
class JetFunctions : public ::testing::Test {
protected:
    // The expression is joined into the SQL as text, not bound, so a case must be valid SQL with
    // its own quotes. An error raised inside a function reaches the caller as DbError.
    QVariant eval(const QString& expression) { return file.scalar(QStringLiteral("SELECT ") + expression); }

    // Each expression gives its value with its type.
    void expectCases(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            QVariant actual;
            try {
                actual = eval(QString::fromUtf8(c.expression));
            } catch (const db::DbError& e) {
                // An expression that raises is recorded as a failure and the loop goes on, so one
                // bad case does not hide the results of those after it.
                ADD_FAILURE() << c.expression << " raised " << e.what();
                continue;
            }
            // The type needs its own check because QVariant treats an integer 2 and a double 2.0
            // as equal. Without it, Round(2.5) could turn from a real into an integer unnoticed.
            EXPECT_EQ(actual.typeId(), c.expected.typeId())
                << c.expression << " gave " << actual.toString().toStdString();
            EXPECT_EQ(actual, c.expected) << c.expression << " gave " << actual.toString().toStdString();
        }
    }

    // Must stay declared before the database: its path is used to open the file, and members are
    // destroyed in reverse, so the file closes before the folder is removed.
    QTemporaryDir temp;
    db::Database file{temp.path() + QStringLiteral("/jet.mdb"), true};
};

} // namespace

// A tie goes to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. CInt(-32768.5)
// passes because it rounds to -32768 before the range is checked. Round keeps its argument's type,
// so 2.5 gives a real and 7 an integer. Int goes down and Fix towards zero, hence -3 and -2 for
// -2.5. Val skips spaces and stops at the first character that cannot continue the number, so ' 1
// 2.5x' reads as 12.5.
TEST_F(JetFunctions, ConversionsRoundHalfToEven)
{
    expectCases({{"CInt(0.5)", I(0)},
                 {"CInt(1.5)", I(2)},
                 {"CInt(2.5)", I(2)},
                 {"CInt(-1.5)", I(-2)},
                 {"CInt(-2.5)", I(-2)},
                 {"CInt('01')", I(1)},
                 {"CInt(' 12 ')", I(12)},
                 {"CInt('3.5')", I(4)},
                 {"CInt(-32768.5)", I(-32768)},
                 {"CLng('1,234')", I(1234)},
                 {"CLng(2.5)", I(2)},
                 {"CLng('000123')", I(123)},
                 {"CLng('2147483647')", I(2147483647)},
                 {"CLng('-12')", I(-12)},
                 {"CDbl('1.25')", R(1.25)},
                 {"CStr(12)", S("12")},
                 {"CStr(1.5)", S("1.5")},
                 {"CStr(2.0)", S("2")},
                 {"Round(2.5)", R(2)},
                 {"Round(3.5)", R(4)},
                 {"Round(-2.5)", R(-2)},
                 {"Round(0.125, 2)", R(0.12)},
                 {"Round(0.135, 2)", R(0.14)},
                 {"Round(7)", I(7)},
                 {"Int(-2.5)", I(-3)},
                 {"Fix(-2.5)", I(-2)},
                 {"Int('7')", I(7)},
                 {"Val('12abc')", R(12)},
                 {"Val(' 1 2.5x')", R(12.5)},
                 {"Val('abc')", R(0)}});
}

// Day numbers count from 1899-12-30, which puts 43831 at 2020-01-01. DateAdd falls back to the
// last day of a shorter month. DateDiff counts the year or month boundaries crossed, not full
// spans, so one day over New Year is a whole year. DateSerial carries values outside their range:
// month 13 is the next January, day 0 the last day of the month before, and January 32 is February
// 1.
TEST_F(JetFunctions, DatesInEveryFormComeBackAsIso)
{
    expectCases({{"CDate('2020/4/1')", S("2020-04-01")},
                 {"CDate('2020/04/01')", S("2020-04-01")},
                 {"CDate('2020-4-1')", S("2020-04-01")},
                 {"CDate('2020-04-01')", S("2020-04-01")},
                 {"CDate('2020年4月1日')", S("2020-04-01")},
                 {"CDate(' ２０２０／４／１ ')", S("2020-04-01")},
                 {"CDate(43831)", S("2020-01-01")},
                 {"Year('2020/9/30')", I(2020)},
                 {"Month('2020-09-30')", I(9)},
                 {"Day('2020年9月30日')", I(30)},
                 {"DateAdd('m', 1, '2020-01-31')", S("2020-02-29")},
                 {"DateAdd('yyyy', 1, '2020/2/29')", S("2021-02-28")},
                 {"DateAdd('d', -1, '2020-03-01')", S("2020-02-29")},
                 {"DateDiff('yyyy', '2019-12-31', '2020-01-01')", I(1)},
                 {"DateDiff('m', '2020-01-31', '2020-02-01')", I(1)},
                 {"DateDiff('d', '2020-02-28', '2020-03-01')", I(2)},
                 {"DateSerial(2020, 13, 1)", S("2021-01-01")},
                 {"DateSerial(2020, 3, 0)", S("2020-02-29")},
                 {"DateSerial(2020, 0, 1)", S("2019-12-01")},
                 {"DateSerial(20, 1, 32)", S("2020-02-01")}});
}

// Len counts characters, not UTF-16 units: '𠮷' takes two units, yet '𠮷野' gives 2. LEFT and RIGHT
// are also SQL join words, so they are tried as calls in both cases, with 'Left(x' inside a
// literal that must stay untouched. InStr ignores case and, given a start, still counts from the
// beginning of the text, hence 6. A NULL condition in IIf picks the second choice; the text and
// date functions here pass NULL on.
TEST_F(JetFunctions, TextChoicesAndNulls)
{
    expectCases({{"Len('評価db')", I(4)},
                 {"Len('𠮷野')", I(2)},
                 {"Left('社員コード', 2)", S("社員")},
                 {"Right('社員コード', 3)", S("コード")},
                 {"LEFT('ab', 5) || right('Left(x', 2)", S("ab(x")},
                 {"Mid('社員コード', 3)", S("コード")},
                 {"Mid('社員コード', 3, 2)", S("コー")},
                 {"Trim('  a b  ')", S("a b")},
                 {"LTrim(' a ')", S("a ")},
                 {"RTrim(' a ')", S(" a")},
                 {"InStr('abcabc', 'c')", I(3)},
                 {"InStr(4, 'abcabc', 'c')", I(6)},
                 {"InStr('abc', 'B')", I(2)},
                 {"InStr('abc', 'x')", I(0)},
                 {"IIf(1 > 0, 'a', 'b')", S("a")},
                 {"IIf(NULL, 'a', 'b')", S("b")},
                 {"IIf('0', 'a', 'b')", S("b")},
                 {"Nz(NULL)", S("")},
                 {"Nz(NULL, 0)", I(0)},
                 {"Nz(5, 0)", I(5)},
                 {"Len(NULL)", N},
                 {"Year(NULL)", N},
                 {"Left(NULL, 2)", N},
                 {"Round(NULL)", N},
                 {"DateAdd('d', 1, NULL)", N},
                 {"Format(NULL, '0')", N}});
}

TEST_F(JetFunctions, Format)
{
    expectCases({{"Format('2020-04-01', 'yyyy/m/d')", S("2020/4/1")},
                 {"Format('2020/4/1', 'yyyy/mm/dd')", S("2020/04/01")},
                 {"Format('2020-04-01', 'yyyy年m月d日')", S("2020年4月1日")},
                 {"Format('2020-10-09', 'yyyy\"年\"M\"月\"d\"日\"')", S("2020年10月9日")},
                 {"Format('2020-10-09', 'yy/mm/dd (aaa)')", S("20/10/09 (金)")},
                 {"Format(2.5, '0')", S("3")},
                 {"Format(1234.56, '0.0')", S("1234.6")},
                 {"Format(1.005, '0.00')", S("1.01")},
                 {"Format(1234567, '#,##0')", S("1,234,567")},
                 {"Format(0, '#,##0')", S("0")},
                 {"Format(-1234.56, '#,##0.0')", S("-1,234.6")},
                 {"Format(5, '00')", S("05")},
                 {"Format('5', '00')", S("05")},
                 {"Format(123, '000000')", S("000123")},
                 {"Format(0.256, '0.0%')", S("25.6%")},
                 {"Format('abc', '00')", S("abc")},
                 {"Format('abc', 'yyyy/m/d')", S("abc")}});
}

// CInt holds 16 bits and CLng 32, so 32768 and 2147483648 are the first values too large. Leading
// zeros do not count: '040000' fails as 40000. Conversions refuse NULL, whereas Year or Left
// return it. 2021 is no leap year, so its February 29 is a type mismatch.
TEST_F(JetFunctions, BadArgumentsRaiseErrors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CInt('abc')", "型が一致しません。"},
        {"CInt('')", "型が一致しません。"},
        {"CLng('1-2')", "型が一致しません。"},
        {"CDbl('x')", "型が一致しません。"},
        {"CInt(NULL)", "Null の使い方が不正です。"},
        {"CLng(NULL)", "Null の使い方が不正です。"},
        {"CDate(NULL)", "Null の使い方が不正です。"},
        {"CDate('2021/2/29')", "型が一致しません。"},
        {"CDate('abc')", "型が一致しません。"},
        {"Year('abc')", "型が一致しません。"},
        {"CInt(32768)", "オーバーフローしました。"},
        {"CInt(-32769)", "オーバーフローしました。"},
        {"CLng(2147483648)", "オーバーフローしました。"},
        {"CLng('2147483648')", "オーバーフローしました。"},
        {"CInt('040000')", "オーバーフローしました。"},
        {"CLng('1234567890123456789')", "オーバーフローしました。"},
        {"Mid('abc', 0)", "引数が不正です。"},
        {"Left('abc', -1)", "引数が不正です。"},
        {"DateAdd('x', 1, '2020-01-01')", "引数が不正です。"},
    };
    for (const auto& [expression, message] : cases) {
        try {
            const QVariant v = eval(QString::fromUtf8(expression));
            // Getting a value back at all is the failure here, and the value is shown to help find
            // the cause.
            ADD_FAILURE() << expression << " gave " << v.toString().toStdString();
        } catch (const db::DbError& e) {
            // Looks for the message anywhere in the description, so text around it may change
            // without breaking the test.
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(message))) << expression << ": " << e.what();
        }
    }
}

TEST_F(JetFunctions, Aggregates)
{
    // Column v has no declared type, so SQLite stores what it is given: the text '4' stays text
    // and 9.0 stays a real.
    file.execute(QStringLiteral("CREATE TABLE t (g INTEGER, v)"));
    for (const QVariant& v : {QVariant(2), QVariant(4), QVariant(4), QVariant(), QVariant(QStringLiteral("4")),
                              QVariant(5), QVariant(5), QVariant(7), QVariant(9.0)})
        file.execute(QStringLiteral("INSERT INTO t (g, v) VALUES (1, ?)"), {v});
    file.execute(QStringLiteral("INSERT INTO t (g, v) VALUES (2, 3)"));

    // In group 1 the NULL is skipped and the text '4' counts as a number, leaving eight values
    // with sum 40 and mean 5. Their squared deviations add up to 32, so VarP is 32 / 8 = 4, StDevP
    // is 2, and Var divides by one less, 32 / 7.
    const db::Recordset rs = file.query(QStringLiteral(
        "SELECT g, StDevP(v), VarP(v), Var(v), StDev(v), First(v), Last(v) FROM t GROUP BY g ORDER BY g"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rs.value(0, 1).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(rs.value(0, 2).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(rs.value(0, 3).toDouble(), 32.0 / 7);
    EXPECT_DOUBLE_EQ(rs.value(0, 4).toDouble(), std::sqrt(32.0 / 7));
    // First and Last follow the order in which the rows were inserted: 2 went in first and 9.0
    // last.
    EXPECT_EQ(rs.value(0, 5), QVariant(qint64(2)));
    EXPECT_EQ(rs.value(0, 6), QVariant(9.0));
    // One value: no sample spread, a population spread of 0.
    EXPECT_DOUBLE_EQ(rs.value(1, 1).toDouble(), 0.0);
    // With a single value the sample formulas would divide by 0, so they give NULL instead.
    EXPECT_TRUE(rs.value(1, 3).isNull());
    EXPECT_TRUE(rs.value(1, 4).isNull());

    // Text that is no number makes the aggregate raise an error; it is not skipped as a NULL is.
    file.execute(QStringLiteral("INSERT INTO t (g, v) VALUES (3, 'x')"));
    EXPECT_THROW(file.scalar(QStringLiteral("SELECT StDev(v) FROM t WHERE g = 3")), db::DbError);
}

// LastByKey picks the value of the greatest key whatever order the rows come
// in; rows without a key do not count, a NULL value does; no key gives NULL.
TEST_F(JetFunctions, LastByKeyTakesTheValueOfTheGreatestKey)
{
    file.execute(QStringLiteral("CREATE TABLE t (g INTEGER, k INTEGER, v)"));
    // In group 1 the greatest key, 12, is neither the first nor the last row, so picking by
    // position would fail. In group 2 the greatest key holds a NULL value, and group 3 has no key
    // at all.
    const QList<QVariantList> rows{{1, 7, QStringLiteral("b")},
                                   {1, 12, QStringLiteral("c")},
                                   {1, 3, QStringLiteral("a")},
                                   {1, QVariant(), QStringLiteral("none")},
                                   {2, 5, 80.5},
                                   {2, 9, QVariant()},
                                   {3, QVariant(), QStringLiteral("none")}};
    for (const QVariantList& row : rows)
        file.execute(QStringLiteral("INSERT INTO t (g, k, v) VALUES (?, ?, ?)"), {row[0], row[1], row[2]});

    // The CASE turns keys of 9 and above into NULL, which takes those rows out of the choice:
    // group 1 falls back from key 12 to 7 and group 2 from 9 to 5. Group 3 still yields a row.
    const db::Recordset rs =
        file.query(QStringLiteral("SELECT g, LastByKey(k, v), LastByKey(CASE WHEN k < 9 THEN k END, v)"
                                  " FROM t GROUP BY g ORDER BY g"));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.value(0, 1), QVariant(QStringLiteral("c")));
    EXPECT_EQ(rs.value(0, 2), QVariant(QStringLiteral("b")));
    EXPECT_TRUE(rs.value(1, 1).isNull());
    EXPECT_EQ(rs.value(1, 2), QVariant(80.5));
    EXPECT_TRUE(rs.value(2, 1).isNull());
}
// ReadingKey gives readings of every kana form one form to compare in.
TEST_F(JetFunctions, ReadingKeyJoinsTheKanaForms)
{
    // Half-width 'ｶﾞ' is two characters and must become the single 'ガ'. Hiragana turns into
    // katakana, while full-width spaces and digits become ASCII. A number is returned as text.
    expectCases({{"ReadingKey('ｶﾞｯｺｳ ﾀﾛｳ')", S("ガッコウ タロウ")},
                 {"ReadingKey('がっこう　たろう')", S("ガッコウ タロウ")},
                 {"ReadingKey('ガッコウ１２')", S("ガッコウ12")},
                 {"ReadingKey(12)", S("12")},
                 {"ReadingKey(NULL)", N}});
}

TEST_F(JetFunctions, DatesStoredAsIsoOrderAcrossMonths)
{
    // Dates arrive both as QDate and as converted text, and must be stored in the same form for
    // text order to be date order. Unpadded, 2020/9/30 would sort after 2020/10/1.
    file.execute(QStringLiteral("CREATE TABLE 履歴 (基準日 DATETEXT)"));
    for (const QVariant& d :
         {QVariant(QDate(2020, 10, 1)), QVariant(db::dates::toIso(QStringLiteral("2020/9/30"))),
          QVariant(QDate(2020, 1, 15)), QVariant(db::dates::toIso(QStringLiteral("2020年10月10日")))})
        file.execute(QStringLiteral("INSERT INTO 履歴 (基準日) VALUES (?)"), {d});
    const QStringList sorted = {QStringLiteral("2020-01-15"), QStringLiteral("2020-09-30"),
                                QStringLiteral("2020-10-01"), QStringLiteral("2020-10-10")};
    // Sorting by the bare column must agree with sorting by the converted date, so queries can
    // leave out CDate.
    for (const char* order : {"基準日", "CDate(基準日)"}) {
        const db::Recordset rs =
            file.query(QStringLiteral("SELECT 基準日 FROM 履歴 ORDER BY %1").arg(QString::fromUtf8(order)));
        QStringList got;
        for (int r = 0; r < rs.recordCount(); ++r)
            got.append(rs.value(r, 0).toString());
        EXPECT_EQ(got, sorted) << order;
    }
    // A bound QDate has to compare with the stored text: January 15 and September 30 itself are
    // the two matches.
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM 履歴 WHERE 基準日 <= ?"), {QDate(2020, 9, 30)}).toInt(),
              2);
}

// A day number no date lies at is no date: CDate refuses it and Format leaves
// the figure as it stands.
TEST_F(JetFunctions, ADayNumberNoDateLiesAtIsNoDate)
{
    // Each pair is the number as written in SQL and the text Format must return for it; 1e13 comes
    // back without an exponent.
    const std::pair<const char*, const char*> numbers[] = {
        {"1e300", "1E+300"}, {"-1e300", "-1E+300"}, {"1e13", "10000000000000"}};
    for (const auto& [number, text] : numbers) {
        EXPECT_EQ(eval(QStringLiteral("Format(%1, 'yyyy/m/d')").arg(QLatin1String(number))), S(text)) << number;
        try {
            const QVariant v = eval(QStringLiteral("CDate(%1)").arg(QLatin1String(number)));
            ADD_FAILURE() << number << " gave " << v.toString().toStdString();
        } catch (const db::DbError& e) {
            // The error is the one for a bad argument, not the type mismatch that CDate gives for
            // text such as 'abc'.
            EXPECT_TRUE(e.description().contains(QStringLiteral("引数が不正です。"))) << number << ": " << e.what();
        }
    }
}

// Input that is no date, such as February 30, an invalid QDate or a null, gives an empty text and
// raises nothing. The display forms drop the leading zeros that the ISO form keeps.
TEST(Dates, Conversions)
{
    EXPECT_EQ(db::dates::iso(QDate(2020, 4, 1)), QStringLiteral("2020-04-01"));
    EXPECT_EQ(db::dates::iso(QDate()), QString());
    EXPECT_EQ(db::dates::toIso(QStringLiteral("2020年4月1日")), QStringLiteral("2020-04-01"));
    EXPECT_EQ(db::dates::toIso(QStringLiteral("2020/2/30")), QString());
    EXPECT_EQ(db::dates::slash(QStringLiteral("2020-04-01")), QStringLiteral("2020/4/1"));
    EXPECT_EQ(db::dates::longJp(QStringLiteral("2020-04-01")), QStringLiteral("2020年4月1日"));
    EXPECT_EQ(db::dates::slash(QVariant()), QString());
}

// A typed date with anything after it is no date: the record forms refuse it
// instead of storing the date and dropping the rest.
TEST(Dates, TextAfterATypedDateIsNoDate)
{
    // The last case ends in a T with no time behind it, and another has a lone 5 after the space:
    // a separator alone does not make the rest a time.
    for (const char* typed :
         {"2020/04/01x", "2020-04-01-", "2020.04.01!", "2020/04/01 5", "2020/12/31/", "2020-04-01T"}) {
        EXPECT_FALSE(db::dates::parse(QString::fromUtf8(typed)).isValid()) << typed;
        EXPECT_EQ(db::dates::toIso(QString::fromUtf8(typed)), QString()) << typed;
    }
}

// The counterpart to the refusals above: a complete time after a space or a T is accepted and
// dropped, and spaces around the date are ignored.
TEST(Dates, DateWithItsTimeReadsAsTheDate)
{
    for (const char* text : {"2020-04-01 00:00:00", "2020-04-01T09:30:00", " 2020-04-01 "})
        EXPECT_EQ(db::dates::parse(QString::fromUtf8(text)), QDate(2020, 4, 1)) << text;
}
