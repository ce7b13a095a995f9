/*
 * Checks the text helpers for Japanese input and the replaceable application clock. Tables of
 * cases drive the byte count in CP932, the places where text may be broken, the reading of typed
 * dates and the conversions between kana forms; single tests cover the exceptions. Many inputs are
 * UTF-16 literals, so that positions and combining marks are exact. The clock test changes state
 * shared by the whole process and resets it before it ends.
 */
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A text and its size in CP932, where ASCII and half-width kana take one byte and kanji and
// full-width kana two. 株式会社ﾌｸﾛｳ 01 gives 8 + 4 + 3 = 15.
struct ByteCase {
    const char16_t* text;
    // -1 when even one character has no CP932 code: 漢字€ gives -1, not the 4 bytes of its first two
    // characters.
    int bytes;
};

class SjisByteLength : public ::testing::TestWithParam<ByteCase> {};

TEST_P(SjisByteLength, CountsCp932Bytes)
{
    // Without a length, fromUtf16 reads up to the terminating zero, so a case cannot hold a zero
    // character inside its text.
    const QString s = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(text::sjisByteLength(s), GetParam().bytes) << s.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SjisByteLength,
                         ::testing::Values(ByteCase{u"", 0}, ByteCase{u"ABC123", 6}, ByteCase{u"人事評価", 8},
                                           ByteCase{u"ｼﾞﾝｼﾞ", 5}, // half-width kana and marks: 1 byte each
                                           ByteCase{u"ジンジ", 6}, ByteCase{u"株式会社ﾌｸﾛｳ 01", 15},
                                           ByteCase{u"髙橋", 4}, // IBM extension kanji of CP932
                                           ByteCase{u"①㈱", 4},  // NEC special characters
                                           ByteCase{u"〜－", 4}, // wave dash and minus map to CP932 too
                                           ByteCase{u"ゔ", -1},  // not in CP932
                                           ByteCase{u"漢字€", -1}, ByteCase{u"😀", -1}));

TEST(SjisByteLength, FifteenKanjiFillThirtyBytes)
{
    // Two bytes for each kanji: 15 make 30, and one more makes 32.
    EXPECT_EQ(text::sjisByteLength(QString(15, QChar(u'山'))), 30);
    EXPECT_EQ(text::sjisByteLength(QString(16, QChar(u'山'))), 32);
    EXPECT_EQ(text::sjisByteLength(QString(300, QChar(u'山'))), 600); // longer than one buffer
}

// Where a text may be broken: before or after a whole character, never
// inside one (in units of the text, where 𠮷 takes two).
struct BreakCase {
    const char16_t* text;
    // Runs from 0 to the length of the text; both ends are valid places to break and come back
    // unchanged.
    qsizetype position;
    // Equal to position where a break is allowed there, otherwise the start of the character that
    // position falls in.
    qsizetype start;
};

class CharacterStart : public ::testing::TestWithParam<BreakCase> {};

TEST_P(CharacterStart, StepsBackToTheStartOfTheCharacterAtThePosition)
{
    const QString s = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(text::characterStart(s, GetParam().position), GetParam().start)
        << s.toStdString() << " at " << GetParam().position;
}

// In 髙葛 with its selector and 城, the units are 髙 at 0, 葛 at 1, the selector at 2 and 3, and 城 at
// 4. Positions 2 and 3 both go back to 1, so 葛 keeps its selector, while 4 stays.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterStart,
                         ::testing::Values(BreakCase{u"人事", 1, 1}, BreakCase{u"人事", 0, 0}, BreakCase{u"人事", 2, 2},
                                           BreakCase{u"𠮷田", 1, 0},             // between the halves of 𠮷
                                           BreakCase{u"𠮷田", 2, 2},             // after 𠮷
                                           BreakCase{u"ﾃﾞｻﾞｲﾝ", 3, 2},           // between ｻ and its voiced mark
                                           BreakCase{u"ﾊﾟｽ", 1, 0},              // between ﾊ and its semi-voiced mark
                                           BreakCase{u"か\u3099き", 1, 0},       // before a combining voiced mark
                                           BreakCase{u"髙葛\U000E0100城", 2, 1}, // before a variation selector
                                           BreakCase{u"髙葛\U000E0100城", 3, 1}, // inside the selector
                                           BreakCase{u"髙葛\U000E0100城", 4, 4}));

struct DateCase {
    const char16_t* typed;
    QDate expected; // invalid: refused
};

class ParseDate : public ::testing::TestWithParam<DateCase> {};

// Invalid dates compare equal, so one comparison serves both accepted and refused input.
TEST_P(ParseDate, ReadsTheAcceptedForms)
{
    const QString typed = QString::fromUtf16(GetParam().typed);
    EXPECT_EQ(text::parseDate(typed), GetParam().expected) << typed.toStdString();
}

// The year needs four digits, and both separators must be the same: 2000・4ー1 is refused although
// each mark is accepted by itself. With 年 and 月, the closing 日 is required. Blanks around the date
// are ignored. Days that the calendar lacks, such as 2001/2/29, are refused rather than moved to
// the next month.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDate,
    ::testing::Values(DateCase{u"2000/4/1", QDate(2000, 4, 1)}, DateCase{u"2000/04/01", QDate(2000, 4, 1)},
                      DateCase{u"2000-4-1", QDate(2000, 4, 1)}, DateCase{u"2000-04-01", QDate(2000, 4, 1)},
                      DateCase{u"2000.4.1", QDate(2000, 4, 1)}, DateCase{u"2000年4月1日", QDate(2000, 4, 1)},
                      DateCase{u" 2000/4/1 ", QDate(2000, 4, 1)},
                      DateCase{u"２０００／４／１", QDate(2000, 4, 1)}, // typed with the input method on
                      DateCase{u"２０００年１２月３１日", QDate(2000, 12, 31)},
                      // "/", "-" and "." as an input method left on types them
                      DateCase{u"２０２６・１２・１", QDate(2026, 12, 1)},
                      DateCase{u"１９９０ー４ー１", QDate(1990, 4, 1)},
                      DateCase{u"１９９０。４。１", QDate(1990, 4, 1)}, DateCase{u"1990･4･1", QDate(1990, 4, 1)},
                      DateCase{u"２０００－４－１", QDate(2000, 4, 1)}, DateCase{u"2000・4ー1", QDate()},
                      DateCase{u"2000/2/29", QDate(2000, 2, 29)}, DateCase{u"2001/2/29", QDate()},
                      DateCase{u"2000/13/1", QDate()}, DateCase{u"2000/4/31", QDate()}, DateCase{u"2000/0/1", QDate()},
                      DateCase{u"2000/4-1", QDate()}, // mixed separators
                      DateCase{u"H12/4/1", QDate()}, DateCase{u"00/4/1", QDate()}, DateCase{u"2000/4", QDate()},
                      DateCase{u"2000年4月1", QDate()}, DateCase{u"", QDate()}, DateCase{u"abc", QDate()}));

TEST(DateText, WritesSlashAndLongForms)
{
    EXPECT_EQ(text::slashDate(QDate(2000, 4, 1)), QStringLiteral("2000/4/1"));
    EXPECT_EQ(text::slashDate(QDate(2023, 12, 31)), QStringLiteral("2023/12/31"));
    EXPECT_EQ(text::longDate(QDate(2000, 4, 1)), QStringLiteral("2000年4月1日"));
    // An invalid date is written as empty text, which parseDate in turn reads as an invalid date.
    EXPECT_EQ(text::slashDate(QDate()), QString());
    EXPECT_EQ(text::longDate(QDate()), QString());
    // What slashDate writes without leading zeros, parseDate must read back as the same day.
    EXPECT_EQ(text::parseDate(text::slashDate(QDate(1999, 1, 9))), QDate(1999, 1, 9));
}

// One reading in three forms. The blank changes with the form, ASCII in the half-width text and
// full-width in the other two, while a digit stays as it is.
struct KanaCase {
    const char16_t* half;
    const char16_t* fullKatakana;
    const char16_t* hiragana;
};

class KanaForms : public ::testing::TestWithParam<KanaCase> {};

// Every form converts to every other form.
TEST_P(KanaForms, ConvertBetweenAllThreeForms)
{
    const QString half = QString::fromUtf16(GetParam().half);
    const QString kata = QString::fromUtf16(GetParam().fullKatakana);
    const QString hira = QString::fromUtf16(GetParam().hiragana);
    // Each form is also converted to itself, so the conversions must leave text alone that is
    // already in the wanted form.
    for (const QString& from : {half, kata, hira}) {
        EXPECT_EQ(text::toHalfWidthKatakana(from), half) << from.toStdString();
        EXPECT_EQ(text::toFullWidthKatakana(from), kata) << from.toStdString();
        EXPECT_EQ(text::toHiragana(from), hira) << from.toStdString();
    }
}

// Half-width voiced kana are two characters, so ｶﾞ must join into the single ガ or が and split
// again on the way back.
INSTANTIATE_TEST_SUITE_P(Cases, KanaForms,
                         ::testing::Values(KanaCase{u"ﾔﾏﾀﾞ ﾀﾛｳ", u"ヤマダ　タロウ", u"やまだ　たろう"},
                                           KanaCase{u"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ",
                                                    u"ガギグゲゴザジズゼゾダヂヅデドバビブベボ",
                                                    u"がぎぐげござじずぜぞだぢづでどばびぶべぼ"},
                                           KanaCase{u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", u"パピプペポ", u"ぱぴぷぺぽ"},
                                           KanaCase{u"ｧｨｩｪｫｯｬｭｮ", u"ァィゥェォッャュョ", u"ぁぃぅぇぉっゃゅょ"},
                                           KanaCase{u"ｷｮｰｺ", u"キョーコ", u"きょーこ"},
                                           KanaCase{u"ｼﾞｮﾝ･ｽﾐｽ", u"ジョン・スミス", u"じょん・すみす"},
                                           KanaCase{u"ｦﾝ", u"ヲン", u"をん"},
                                           KanaCase{u"ﾏﾙｺ ﾎﾟｰﾛ 2", u"マルコ　ポーロ　2", u"まるこ　ぽーろ　2"}));

TEST(KanaForms, VuKeepsItsKatakanaFormInHiragana)
{
    // ゔ has no CP932 code, so a hiragana reading keeps ヴ.
    EXPECT_EQ(text::toHalfWidthKatakana(QStringLiteral("ヴ")), QStringLiteral("ｳﾞ"));
    // The hiragana ゔ is accepted as input even though toHiragana does not produce it.
    EXPECT_EQ(text::toHalfWidthKatakana(QStringLiteral("ゔ")), QStringLiteral("ｳﾞ"));
    EXPECT_EQ(text::toFullWidthKatakana(QStringLiteral("ｳﾞｨ")), QStringLiteral("ヴィ"));
    EXPECT_EQ(text::toFullWidthKatakana(QStringLiteral("ゔ")), QStringLiteral("ヴ"));
    // Only ヴ is held back: the small ｨ after it still becomes hiragana, which gives a mixed
    // result.
    EXPECT_EQ(text::toHiragana(QStringLiteral("ｳﾞｨ")), QStringLiteral("ヴぃ"));
    // sjisByteLength gives -1 for a character outside CP932, so zero or more means that the
    // hiragana result can still be stored in that code. The small ヵ and ヶ are covered for the same
    // reason as ヴ.
    EXPECT_GE(text::sjisByteLength(text::toHiragana(QStringLiteral("ヴヵヶ"))), 0);
}

TEST(KanaForms, MarksThatDoNotJoinStayMarks)
{
    // ア has no voiced form, so its mark stays as a separate ゛. In ﾊﾟﾟ the first mark joins to make
    // パ and the second is left over.
    EXPECT_EQ(text::toFullWidthKatakana(QStringLiteral("ｱﾞﾊﾟﾟ")), QStringLiteral("ア゛パ゜"));
    // A mark at the very start has no kana before it to join.
    EXPECT_EQ(text::toFullWidthKatakana(QStringLiteral("ﾞﾝ")), QStringLiteral("゛ン"));
    EXPECT_EQ(text::toHalfWidthKatakana(QStringLiteral("ア゛")), QStringLiteral("ｱﾞ"));
}

TEST(KanaForms, SmallKanaWithoutHalfWidthFormNarrowToThePlainOne)
{
    // Half-width kana have small forms for ｧ or ｯ but none for these four. The size is lost, so
    // converting back gives the plain kana.
    EXPECT_EQ(text::toHalfWidthKatakana(QStringLiteral("ヵヶヮゎ")), QStringLiteral("ｶｹﾜﾜ"));
}

// Readings in any of the forms give one key: full-width katakana with the
// voiced marks joined, ASCII letters, digits, symbols and blank.
TEST(KanaForms, ReadingKeysOfEveryFormAgree)
{
    // Each row lists spellings that must meet in one key. In the third, the marks come joined,
    // half-width, combining or free-standing, and each spelling ends as パヴァ. Small ヶ and ゖ turn
    // into ケ, but the small ァ stays small. Full-width letters, digits and blanks become ASCII, so
    // readings typed in different ways compare equal.
    const struct {
        std::vector<const char16_t*> forms;
        const char16_t* key;
    } cases[] = {
        {{u"ﾔﾏｼﾀﾞ ｼﾞﾛｳ", u"ヤマシダ　ジロウ", u"やましだ じろう", u"ヤマシダ ジロウ"}, u"ヤマシダ ジロウ"},
        {{u"ﾔﾏｼﾀ", u"やました"}, u"ヤマシタ"},
        {{u"ﾊﾟｳﾞｧ", u"ぱゔぁ", u"パヴァ", u"ハ\u309Aウ\u3099ァ", u"ハ゜ウ゛ァ"}, u"パヴァ"},
        {{u"ｹ", u"ヶ", u"ゖ", u"ケ"}, u"ケ"},
        {{u"ﾃｽﾄ12 AB%_", u"テスト１２　ＡＢ％＿", u"てすと12 AB%_"}, u"テスト12 AB%_"},
        {{u"ｷｮｰｺ･ﾏﾘｰ", u"きょーこ・まりー"}, u"キョーコ・マリー"},
    };
    for (const auto& k : cases) {
        for (const char16_t* form : k.forms)
            EXPECT_EQ(text::readingKey(QString::fromUtf16(form)), QString::fromUtf16(k.key))
                << QString::fromUtf16(form).toStdString();
    }
}

TEST(KanaForms, OtherCharactersPassUnchanged)
{
    // Full-width letters and brackets stay full-width here: these conversions touch kana, unlike
    // readingKey, which also narrows letters and digits.
    const QString mixed = QStringLiteral("山田ABCａｂｃ123（）");
    EXPECT_EQ(text::toHalfWidthKatakana(mixed), mixed);
    EXPECT_EQ(text::toFullWidthKatakana(mixed), mixed);
    EXPECT_EQ(text::toHiragana(mixed), mixed);
}

TEST(KanaForms, IsAllKana)
{
    // Blanks of both widths, the middle dot and the long vowel mark count as kana. Empty text
    // passes too, so a caller that needs a reading must check for that separately.
    EXPECT_TRUE(text::isAllKana(QStringLiteral("やまだ　タロウ ﾊﾅｺ ジョン・ｽﾐｽ ヴィー")));
    EXPECT_TRUE(text::isAllKana(QString()));
    EXPECT_FALSE(text::isAllKana(QStringLiteral("山田")));
    EXPECT_FALSE(text::isAllKana(QStringLiteral("ﾔﾏﾀﾞA")));
    EXPECT_FALSE(text::isAllKana(QStringLiteral("やまだ1")));
}

TEST(Clock, FixedMomentReplacesTheSystemClock)
{
    // One second before midnight at a month's end, where a slip in time or time zone would change
    // the date that today() gives.
    const QDateTime fixed(QDate(2001, 3, 31), QTime(23, 59, 59));
    appclock::setFixed(fixed);
    EXPECT_EQ(appclock::now(), fixed);
    EXPECT_EQ(appclock::today(), QDate(2001, 3, 31));
    // The fixed moment would otherwise stay in force for later tests in this process. The checks
    // above do not stop the test on failure, so this line is still reached.
    appclock::clearFixed();
    // The two clock readings are taken one after the other, so a few seconds of difference are
    // allowed.
    EXPECT_LE(qAbs(appclock::now().secsTo(QDateTime::currentDateTime())), 5);
}

} // namespace
