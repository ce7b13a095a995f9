// The reading capture, driven by synthetic key and input-method events on the
// name box.
#include "personnel/record/Reading.h"
#include "tests/support/Application.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Feeds a name box with events and compares what the capture writes into the reading box. The
// events are sent synchronously, so both boxes can be checked right after each helper returns.
class ReadingCaptureTest : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The mode is set through a free function and outlives a test, so it is put back to 0
        // before and after each one. Mode 0 gives half-width katakana, as the table of modes below
        // shows.
        personnel::setReadingMode(0);
        personnel::captureReading(&name, &reading);
    }
    void TearDown() override { personnel::setReadingMode(0); }

    void type(const QString& text)
    {
        // Key code 0 is enough for a character: the line edit inserts the event's text, not its
        // code.
        for (QChar c : text)
            key(0, c);
    }
    void key(int code, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(&name, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(&name, &release);
    }
    void preedit(const QString& text)
    {
        // Without a commit string the event changes only the composition; name.text() does not
        // include it.
        QInputMethodEvent event(text, {});
        QApplication::sendEvent(&name, &event);
    }
    void commit(const QString& text, const QString& remainingPreedit = {})
    {
        // One event can carry both parts: the committed text enters the name, and
        // `remainingPreedit` is the composition that stays open after it.
        QInputMethodEvent event(remainingPreedit, {});
        event.setCommitString(text);
        QApplication::sendEvent(&name, &event);
    }
    // Typing a word with the input method on: its kana grow in the pre-edit,
    // the conversion replaces them, the result is committed.
    void convert(const QString& kana, const QString& result)
    {
        // For やまだ and 山田 the events are や, やま, やまだ, 山田 and then the commit of 山田.
        for (int n = 1; n <= kana.size(); ++n)
            preedit(kana.left(n));
        // When the kana are committed as they are, the last pre-edit already shows the result.
        if (result != kana)
            preedit(result);
        commit(result);
    }

    QLineEdit name;
    QLineEdit reading;
};

TEST_F(ReadingCaptureTest, DirectTypingIsTakenUnconverted)
{
    personnel::setReadingMode(personnel::ReadingHiragana);
    type(QStringLiteral("abc"));
    // Return carries the character "\r", which must not end up in the reading.
    key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(name.text(), QStringLiteral("abc"));
    EXPECT_EQ(reading.text(), QStringLiteral("abc"));
}

TEST_F(ReadingCaptureTest, AConvertedNameGivesThePreeditKanaInTheChosenForm)
{
    struct Case {
        int mode;
        const char* reading;
    };
    // だ and ぱ are there for their sound marks: in half-width form each mark is a character of its
    // own, so four kana become six characters.
    const Case cases[] = {
        {0, "ﾔﾏﾀﾞﾊﾟ"},
        {personnel::ReadingHalfKatakana, "ﾔﾏﾀﾞﾊﾟ"},
        {personnel::ReadingFullKatakana, "ヤマダパ"},
        {personnel::ReadingHiragana, "やまだぱ"},
    };
    for (const Case& c : cases) {
        // The boxes are reused, so both are emptied to compare each mode's reading alone.
        name.clear();
        reading.clear();
        personnel::setReadingMode(c.mode);
        convert(QStringLiteral("やまだぱ"), QStringLiteral("山田葉"));
        EXPECT_EQ(name.text(), QStringLiteral("山田葉"));
        EXPECT_EQ(reading.text(), QString::fromUtf8(c.reading)) << "mode " << c.mode;
    }
}

TEST_F(ReadingCaptureTest, CommittedKatakanaAndLettersAreTakenThemselves)
{
    convert(QStringLiteral("がっこう"), QStringLiteral("ガッコウ"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｶﾞｯｺｳ"));
    // No pre-edit comes before this commit, so the reading can only come from the committed text;
    // ヴ becomes ｳﾞ and the small ィ stays small.
    commit(QStringLiteral("ヴィ"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｶﾞｯｺｳｳﾞｨ"));
    // A change of mode affects only what is added afterwards: the half-width part stays, and ABC
    // is appended in full width.
    personnel::setReadingMode(personnel::ReadingFullKatakana);
    commit(QStringLiteral("ABC"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｶﾞｯｺｳｳﾞｨＡＢＣ"));
}

TEST_F(ReadingCaptureTest, ARomajiPreeditIsNotTakenForTheReading)
{
    preedit(QStringLiteral("y"));
    preedit(QStringLiteral("や"));
    // The letter m is a syllable half typed. The reading must come from やま, the last pre-edit of
    // kana alone, not from this one or from the kanji after it.
    preedit(QStringLiteral("やm"));
    preedit(QStringLiteral("やま"));
    preedit(QStringLiteral("山"));
    commit(QStringLiteral("山"));
    EXPECT_EQ(reading.text(), QStringLiteral("ﾔﾏ"));
}

TEST_F(ReadingCaptureTest, APartialCommitTakesOnlyItsOwnKana)
{
    convert(QStringLiteral("やまだ"), QStringLiteral("山田"));
    preedit(QStringLiteral("たろうはなこ"));
    // Of たろうはなこ the rest はなこ stays open, which leaves たろう for 太郎. The next commit brings no new
    // kana and must get the はなこ kept from here.
    commit(QStringLiteral("太郎"), QStringLiteral("はなこ"));
    commit(QStringLiteral("花子"));
    EXPECT_EQ(name.text(), QStringLiteral("山田太郎花子"));
    EXPECT_EQ(reading.text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳﾊﾅｺ"));
}

// What the input method sends, event by event: the pre-edit and the text
// committed with it. As ibus and fcitx do, a commit comes with no pre-edit and
// what stays of the composition follows in the next events; an event with
// neither ends the composition.
struct ImeStep {
    // {"か"} only composes, {"", "山田"} commits with no pre-edit, and {""} ends the composition.
    const char* preedit;
    const char* commit = "";
};

struct CompositionCase {
    const char* name;
    std::vector<ImeStep> steps;
    const char* expectedName;
    const char* expectedReading;
    const char* nameBefore = "";
    const char* readingBefore = "";
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace; it makes a
// failure show the case's name.
void PrintTo(const CompositionCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompositionTest : public ReadingCaptureTest, public ::testing::WithParamInterface<CompositionCase> {};

TEST_P(CompositionTest, EachCommittedPartGetsItsReadingOnce)
{
    const CompositionCase& c = GetParam();
    name.setText(QString::fromUtf8(c.nameBefore));
    reading.setText(QString::fromUtf8(c.readingBefore));
    // setText leaves the cursor at the end; at 0 the first commit falls in front of `nameBefore`.
    // Cases that start empty are not affected.
    name.setCursorPosition(0);
    for (const ImeStep& step : c.steps) {
        QInputMethodEvent event(QString::fromUtf8(step.preedit), {});
        event.setCommitString(QString::fromUtf8(step.commit));
        QApplication::sendEvent(&name, &event);
    }
    EXPECT_EQ(name.text(), QString::fromUtf8(c.expectedName));
    EXPECT_EQ(reading.text(), QString::fromUtf8(c.expectedReading));
}

// In PartialCommitAtTheStart 山田 is committed at the front, so ﾔﾏﾀﾞ goes before ﾀﾛｳ; by the time 花子
// is committed the cursor is no longer at 0, and ﾊﾅｺ is appended. In BackspaceToNoPreedit the
// empty event drops や, leaving only ﾀ for 田.
const CompositionCase kCompositions[] = {
    {"PlainCommit", {{"k"}, {"か"}, {"かn"}, {"かな"}, {"", "かな"}, {""}}, "かな", "ｶﾅ"},
    {"ConvertedCommit", {{"y"}, {"や"}, {"やま"}, {"やまだ"}, {"山田"}, {"", "山田"}, {""}}, "山田", "ﾔﾏﾀﾞ"},
    {"TrailingN", {{"k"}, {"け"}, {"けn"}, {"件"}, {"", "件"}, {""}}, "件", "ｹﾝ"},
    {"TrailingFullWidthN", {{"じゅ"}, {"じゅｎ"}, {"淳"}, {"", "淳"}, {""}}, "淳", "ｼﾞｭﾝ"},
    {"PartialCommitRestShownAsKana",
     {{"やまだはなこ"}, {"山田花子"}, {"", "山田"}, {"はなこ"}, {"花子"}, {"", "花子"}, {""}},
     "山田花子",
     "ﾔﾏﾀﾞﾊﾅｺ"},
    {"PartialCommitRestNeverShownAsKana",
     {{"やまだはなこ"}, {"山田花子"}, {"", "山田"}, {"花子"}, {"", "花子"}, {""}},
     "山田花子",
     "ﾔﾏﾀﾞﾊﾅｺ"},
    {"PartialCommitRestInTheSameEvent",
     {{"やまだはなこ"}, {"山田花子"}, {"花子", "山田"}, {"", "花子"}, {""}},
     "山田花子",
     "ﾔﾏﾀﾞﾊﾅｺ"},
    {"PartialCommitRestCancelled",
     {{"やまだはなこ"}, {"山田花子"}, {"", "山田"}, {"はなこ"}, {"花子"}, {"はなこ"}, {""}},
     "山田",
     "ﾔﾏﾀﾞ"},
    {"PartialCommitKanaRest",
     {{"やまだはなこ"}, {"山田はなこ"}, {"", "山田"}, {"はなこ"}, {"", "はなこ"}, {""}},
     "山田はなこ",
     "ﾔﾏﾀﾞﾊﾅｺ"},
    {"BackspaceInTheComposition",
     {{"やまだ"}, {"やまだh"}, {"やまだ"}, {"山田"}, {"やまだ"}, {"耶麻だ"}, {"", "耶麻だ"}, {""}},
     "耶麻だ",
     "ﾔﾏﾀﾞ"},
    {"BackspaceToNoPreedit", {{"や"}, {"y"}, {""}, {"た"}, {"田"}, {"", "田"}, {""}}, "田", "ﾀ"},
    {"CaretAtTheStart", {{"やまだ"}, {"山田"}, {"", "山田"}, {""}}, "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ", "太郎", "ﾀﾛｳ"},
    {"PartialCommitAtTheStart",
     {{"やまだはなこ"}, {"山田花子"}, {"", "山田"}, {"はなこ"}, {"花子"}, {"", "花子"}, {""}},
     "山田花子太郎",
     "ﾔﾏﾀﾞﾀﾛｳﾊﾅｺ",
     "太郎",
     "ﾀﾛｳ"},
    {"KatakanaCommit", {{"け"}, {"けn"}, {"ケン"}, {"", "ケン"}, {""}}, "ケン", "ｹﾝ"},
    {"NextWordAfterACommit",
     {{"やまだ"}, {"山田"}, {"", "山田"}, {""}, {"d"}, {"だ"}, {"田"}, {"", "田"}, {""}},
     "山田田",
     "ﾔﾏﾀﾞﾀﾞ"},
};

// The case names become parts of test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(ReadingCapture, CompositionTest, ::testing::ValuesIn(kCompositions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadingCaptureTest, AConversionAtTheStartOfTheNameGoesInFront)
{
    convert(QStringLiteral("たろう"), QStringLiteral("太郎"));
    name.setCursorPosition(0);
    convert(QStringLiteral("やまだ"), QStringLiteral("山田"));
    EXPECT_EQ(name.text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(reading.text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
}

TEST_F(ReadingCaptureTest, EmptyingTheNameEmptiesTheReading)
{
    type(QStringLiteral("ab"));
    // The name is now "a" while the reading keeps both letters; only the second Backspace, which
    // empties the name, clears the reading.
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(reading.text(), QStringLiteral("ab")); // no character for Backspace
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_TRUE(name.text().isEmpty());
    EXPECT_TRUE(reading.text().isEmpty());
}

TEST_F(ReadingCaptureTest, TextSetByTheProgramIsNotCaptured)
{
    name.setText(QStringLiteral("山田"));
    // insert() goes in at the cursor as typing does, but like setText() it sends the box no key or
    // input-method event.
    name.insert(QStringLiteral("太郎"));
    EXPECT_TRUE(reading.text().isEmpty());
}

} // namespace
