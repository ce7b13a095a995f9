// The text checks of free-text fields and the whole years between two dates.
#include "common/TextChecks.h"
#include "platform/base/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(wholeYearsBetween, CountsAYearOnTheAnniversaryItself)
{
    struct Case {
        QDate start, end;
        const char* years;
    };
    const Case cases[] = {
        {{1970, 4, 1}, {2005, 3, 31}, "34"}, {{1970, 4, 1}, {2005, 4, 1}, "35"},
        {{2000, 2, 29}, {2001, 2, 28}, "0"}, // no 29 February in 2001: the year ends on 1 March
        {{2000, 2, 29}, {2001, 3, 1}, "1"},  {{2000, 2, 29}, {2004, 2, 28}, "3"},
        {{2000, 2, 29}, {2004, 2, 29}, "4"}, // a leap year: on 29 February itself
        {{2020, 5, 2}, {2020, 5, 1}, "-1"},  // an end before the start
        {{2020, 5, 2}, {2020, 5, 2}, "0"},   {{2020, 5, 2}, {2018, 5, 3}, "-2"},
        {{1999, 12, 31}, {2000, 1, 1}, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeYearsBetween(c.start, c.end), QString::fromLatin1(c.years))
            << c.start.toString(Qt::ISODate).toStdString() << " -> " << c.end.toString(Qt::ISODate).toStdString();
}

TEST(InputTextRefusal, AcceptsUpToTheLimitInShiftJisBytes)
{
    struct Case {
        QString text;
        bool accepted;
    };
    const Case cases[] = {
        {QString(15, QChar(u'漢')), true},                                        // 30 bytes
        {QString(30, QLatin1Char('a')), true},  {QString(30, QChar(u'ｱ')), true}, // half-width katakana: one byte each
        {QString(31, QLatin1Char('a')), false}, {QString(31, QChar(u'ｱ')), false},
        {QStringLiteral("   "), true}, // blanks are not empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(!inputTextRefusal(c.text, 30, false, QStringLiteral("･･･会社名")), c.accepted)
            << c.text.toStdString();
}

TEST(InputTextRefusal, RefusesWithTheFirstRuleThatApplies)
{
    struct Case {
        QString text;
        bool allowEmpty;
        QString message; // "" when accepted
    };
    const QString label = QStringLiteral("･･･会社名");
    const Case cases[] = {
        {QString(16, QChar(u'漢')), false, QStringLiteral("項目の長さ(32)が制限(30)を越えています。 ･･･会社名")},
        {QStringLiteral("A\"B'C"), false, QStringLiteral("項目中に \" を含むことはできません。 ･･･会社名")},
        {QStringLiteral("O'Neil"), false, QStringLiteral("項目中に ' を含むことはできません。 ･･･会社名")},
        {QString(40, QChar(u'漢')) + QLatin1Char('\''), false,
         QStringLiteral("項目中に ' を含むことはできません。 ･･･会社名")},
        {QString(), false, QStringLiteral("未入力は許されません。 ･･･会社名")},
        {QString(), true, QString()},
    };
    for (const Case& c : cases) {
        const MaybeRefusal refusal = inputTextRefusal(c.text, 30, c.allowEmpty, label);
        ASSERT_EQ(refusal.has_value(), !c.message.isEmpty()) << c.text.toStdString();
        if (refusal) {
            EXPECT_EQ(refusal->text, c.message);
            EXPECT_EQ(refusal->title, QStringLiteral("入力のエラー"));
            EXPECT_EQ(refusal->icon, ui::Icon::Critical);
        }
    }
}

// A one-line box takes a line break, a tab or another control character only
// from a paste (a spreadsheet's cell ends in one) and shows it as a blank: the
// check refuses it, as no key types it, and takes blanks of every width.
TEST(InputTextRefusal, RefusesControlCharactersAPasteBringsIntoALine)
{
    struct Case {
        QString text;
        bool refused;
    };
    const Case cases[] = {
        {QStringLiteral("東京都\n港区"), true},
        {QStringLiteral("東京都\r\n港区"), true},
        {QStringLiteral("港区\n"), true}, // a spreadsheet's cell
        {QStringLiteral("山田\t太郎"), true},
        {QStringLiteral("山田\r"), true},
        {QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"), true},
        {QStringLiteral("a") + QChar(0x7F), true},
        {QStringLiteral("a") + QChar(0x85), true}, // next line
        {QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"), true},
        {QStringLiteral("a") + QChar(QChar::ParagraphSeparator), true},
        {QStringLiteral(" 山田 太郎 "), false},
        {QStringLiteral("山田　太郎"), false},
        {QStringLiteral("ﾔﾏﾀﾞ"), false},
        {QStringLiteral("𠮷野"), false},
    };
    const QString label = QStringLiteral("･･･住所１");
    for (const Case& c : cases) {
        const MaybeRefusal refusal = inputTextRefusal(c.text, 40, true, label);
        EXPECT_EQ(refusal ? refusal->text : QString(),
                  c.refused ? QStringLiteral("項目中に改行やタブなどの制御文字を含むことはできません。 ･･･住所１")
                            : QString())
            << c.text.toStdString();
    }
}

// The characters of real names pass the check whole, those the Japanese code
// page lacks included: each of them counts 2 bytes, as a kanji does, a
// surrogate pair or a variation sequence no more than its characters.
TEST(InputTextRefusal, TakesTheCharactersOfNamesCountingTheirBytes)
{
    struct Case {
        QString text;
        int bytes;
    };
    const Case cases[] = {
        {QStringLiteral("𠮷野　太郎"), 10},      // beyond the BMP, full-width space
        {QStringLiteral("𩸽"), 2},               // beyond the BMP, not in CP932
        {QStringLiteral("葛\U000E0100城"), 6},   // an ideographic variation sequence
        {QStringLiteral("ｶﾀｶﾅ ﾀﾛｳ"), 8},         // half-width katakana and space
        {QStringLiteral("か\u3099つらぎ"), 10},  // a combining voiced mark
        {QStringLiteral("ＡＢＣ１２３"), 12},    // full-width Latin and digits
        {QStringLiteral("①㈱"), 4},              // NEC special characters of CP932
        {QStringLiteral("山田 "), 5},            // a trailing space
        {QStringLiteral("𩸽").repeated(10), 20}, // just at the limit
        {QStringLiteral("𠮷").repeated(9) + QStringLiteral("葛\U000E0100"), 22},
        {QStringLiteral("か\u3099").repeated(5) + QLatin1Char('a'), 21},
    };
    const QString label = QStringLiteral("･･･氏名");
    for (const Case& c : cases) {
        const MaybeRefusal refusal = inputTextRefusal(c.text, 20, false, label);
        const QString expected = c.bytes <= 20 ? QString() : inputLengthRefusal(c.bytes, 20, label).text;
        EXPECT_EQ(refusal ? refusal->text : QString(), expected) << c.text.toStdString();
        EXPECT_EQ(text::countedSjisBytes(c.text), c.bytes) << c.text.toStdString();
    }
}

TEST(isSingleByteText, IsFalseForAnyDoubleByteCharacter)
{
    EXPECT_TRUE(isSingleByteText(QString()));
    EXPECT_TRUE(isSingleByteText(QStringLiteral("ﾔﾏﾀﾞ Taro")));
    for (const char* text : {"ﾔﾏﾀﾞヤ", "やまだ", "ﾔﾏ田", "ＡＢ"})
        EXPECT_FALSE(isSingleByteText(QString::fromUtf8(text))) << text;
}

} // namespace
