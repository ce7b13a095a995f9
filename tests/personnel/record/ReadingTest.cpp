// The reading capture, driven by synthetic key and input-method events on the
// name box.
#include "personnel/record/Reading.h"
#include "tests/support/Application.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class ReadingCaptureTest : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        personnel::setReadingMode(0);
        personnel::captureReading(&name, &reading);
    }
    void TearDown() override { personnel::setReadingMode(0); }

    void type(const QString& text)
    {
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
        QInputMethodEvent event(text, {});
        QApplication::sendEvent(&name, &event);
    }
    void commit(const QString& text, const QString& remainingPreedit = {})
    {
        QInputMethodEvent event(remainingPreedit, {});
        event.setCommitString(text);
        QApplication::sendEvent(&name, &event);
    }
    // Typing a word with the input method on: its kana grow in the pre-edit,
    // the conversion replaces them, the result is committed.
    void convert(const QString& kana, const QString& result)
    {
        for (int n = 1; n <= kana.size(); ++n)
            preedit(kana.left(n));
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
    const Case cases[] = {
        {0, "ﾔﾏﾀﾞﾊﾟ"},
        {personnel::ReadingHalfKatakana, "ﾔﾏﾀﾞﾊﾟ"},
        {personnel::ReadingFullKatakana, "ヤマダパ"},
        {personnel::ReadingHiragana, "やまだぱ"},
    };
    for (const Case& c : cases) {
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
    commit(QStringLiteral("ヴィ"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｶﾞｯｺｳｳﾞｨ"));
    personnel::setReadingMode(personnel::ReadingFullKatakana);
    commit(QStringLiteral("ABC"));
    EXPECT_EQ(reading.text(), QStringLiteral("ｶﾞｯｺｳｳﾞｨＡＢＣ"));
}

TEST_F(ReadingCaptureTest, ARomajiPreeditIsNotTakenForTheReading)
{
    preedit(QStringLiteral("y"));
    preedit(QStringLiteral("や"));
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
    commit(QStringLiteral("太郎"), QStringLiteral("はなこ"));
    commit(QStringLiteral("花子"));
    EXPECT_EQ(name.text(), QStringLiteral("山田太郎花子"));
    EXPECT_EQ(reading.text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳﾊﾅｺ"));
}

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
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(reading.text(), QStringLiteral("ab")); // no character for Backspace
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_TRUE(name.text().isEmpty());
    EXPECT_TRUE(reading.text().isEmpty());
}

TEST_F(ReadingCaptureTest, TextSetByTheProgramIsNotCaptured)
{
    name.setText(QStringLiteral("山田"));
    name.insert(QStringLiteral("太郎"));
    EXPECT_TRUE(reading.text().isEmpty());
}

} // namespace
