// A multi-line box with a length limit: input past the limit is refused whole
// and the text and caret stay as they were; text the program sets is never cut.
#include "formkit/LimitedTextEdit.h"
#include "tests/support/Application.h"
#include "tests/support/MessageLog.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace {

using testsupport::MessageLog;

// Feeds a LimitedTextEdit with key presses, pastes and input method commits, and checks the text,
// the caret and the message that follow. A table drives most of it: each row stores a text, places
// a selection, passes its input through give and compares the outcome. Typed characters past the
// limit are dropped silently, while a paste or commit past it is refused whole with a message that
// gives the length it would have reached. The limit counts characters, but caret positions count
// UTF-16 code units.
class LimitedTextEditTest : public testsupport::WidgetTest {
protected:
    MessageLog messages;
};

constexpr int kLimit = 10;

enum class Input { Typed, Pasted, Committed };

void give(LimitedTextEdit& box, Input input, const QString& text)
{
    switch (input) {
    // One event per character, so each is judged alone: 追記 typed into nine characters leaves 追 as
    // the tenth and loses only 記. The loop goes by code unit and would split a character beyond
    // the BMP, so typed rows use none.
    case Input::Typed:
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &press);
        }
        break;
    case Input::Pasted: {
        QApplication::clipboard()->setText(text);
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&box, &paste);
        break;
    }
    case Input::Committed: {
        // Like a real conversion, the text is first composed and then committed. The second event
        // carries no composing text, which ends the composition.
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(&box, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&box, &commit);
        break;
    }
    }
}

TEST_F(LimitedTextEditTest, InputPastTheLimitIsRefusedWholeAndNothingIsCut)
{
    const QString full = QStringLiteral("アイウエオカキクケコ");       // 10
    const QString nineBeyondTheBmp = QStringLiteral("𠮷").repeated(9); // 9 characters, 18 code units
    const struct Case {
        const char* name;
        QString stored;
        // The anchor of the selection; equal to caret, it means no selection. Selected text is
        // replaced and so does not count: ten characters less two selected plus one typed make
        // nine.
        int selectionStart;
        int caret;
        Input input;
        // A stored text past the limit may still take input that shortens it: 12 characters less 3
        // selected plus 2 pasted make 11, over the limit of 10 yet accepted.
        QString text;
        QString shown;
        // In code units: five kana and five pasted characters beyond the BMP are ten characters,
        // just within the limit, but put the caret at 5 + 10 = 15.
        int caretAfter;
        const char* message; // empty: none
    } cases[] = {
        {"typed at the start of a full box", full, 0, 0, Input::Typed, QStringLiteral("追記"), full, 0, ""},
        {"typed inside a full box", full, 3, 3, Input::Typed, QStringLiteral("追"), full, 3, ""},
        {"typed over a selection", full, 0, 2, Input::Typed, QStringLiteral("追"), QStringLiteral("追ウエオカキクケコ"),
         1, ""},
        {"typed up to the limit", full.left(8), 0, 0, Input::Typed, QStringLiteral("追記"),
         QStringLiteral("追記アイウエオカキク"), 2, ""},
        {"typed one past the limit", full.left(9), 0, 0, Input::Typed, QStringLiteral("追記"),
         QStringLiteral("追アイウエオカキクケ"), 1, ""},
        {"pasted past the limit", full.left(5), 5, 5, Input::Pasted, QStringLiteral("サシスセソタ"), full.left(5), 5,
         "項目の長さ(11)が制限(10)を越えています。 ･･･備考"},
        {"pasted up to the limit", full.left(5), 5, 5, Input::Pasted, QStringLiteral("サシスセソ"),
         QStringLiteral("アイウエオサシスセソ"), 10, ""},
        {"pasted line breaks as the box counts them", full.left(5), 5, 5, Input::Pasted, QStringLiteral("サシ\r\nス"),
         QStringLiteral("アイウエオサシ\nス"), 9, ""},
        {"committed past the limit", full.left(9), 0, 0, Input::Committed, QStringLiteral("追記"), full.left(9), 0,
         "項目の長さ(11)が制限(10)を越えています。 ･･･備考"},
        {"committed up to the limit", full.left(8), 0, 0, Input::Committed, QStringLiteral("追記"),
         QStringLiteral("追記アイウエオカキク"), 2, ""},
        {"typed into a stored text past the limit", full + QStringLiteral("サシ"), 0, 0, Input::Typed,
         QStringLiteral("追"), full + QStringLiteral("サシ"), 0, ""},
        {"pasted over a longer selection of such a text", full + QStringLiteral("サシ"), 0, 3, Input::Pasted,
         QStringLiteral("追記"), QStringLiteral("追記エオカキクケコサシ"), 2, ""},
        {"pasted characters beyond the BMP up to the limit", full.left(5), 5, 5, Input::Pasted,
         QStringLiteral("𠮷𩸽𠮷𩸽𠮷"), QStringLiteral("アイウエオ𠮷𩸽𠮷𩸽𠮷"), 15, ""},
        {"typed after nine characters beyond the BMP", nineBeyondTheBmp, 18, 18, Input::Typed, QStringLiteral("追"),
         nineBeyondTheBmp + QStringLiteral("追"), 19, ""},
        {"committed beyond the BMP past the limit", nineBeyondTheBmp, 18, 18, Input::Committed, QStringLiteral("𩸽𩸽"),
         nineBeyondTheBmp, 18, "項目の長さ(11)が制限(10)を越えています。 ･･･備考"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log lasts for the whole test, so it is emptied for each row; otherwise the count of
        // one below would include earlier refusals.
        messages.clear();
        LimitedTextEdit box(kLimit, QStringLiteral("･･･備考"));
        box.setPlainText(c.stored);
        // Checks that text set by the program is kept whole, even the rows with 12 characters,
        // before input is tried on it.
        ASSERT_EQ(box.toPlainText(), c.stored);
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(c.selectionStart);
        cursor.setPosition(c.caret, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the selection takes effect only when it is set back.
        box.setTextCursor(cursor);

        give(box, c.input, c.text);

        EXPECT_EQ(box.toPlainText(), c.shown);
        EXPECT_EQ(box.textCursor().position(), c.caretAfter);
        if (*c.message) {
            EXPECT_LAST_MESSAGE(messages, QString::fromUtf8(c.message), QStringLiteral("入力のエラー"),
                                ui::Icon::Critical);
            EXPECT_EQ(messages.count(), 1);
        } else {
            EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
        }
    }
}

// A refused conversion leaves no composition behind; deleting from a stored
// text past the limit is free.
TEST_F(LimitedTextEditTest, ARefusedCommitEndsTheCompositionAndDeletingIsFree)
{
    LimitedTextEdit box(kLimit, QStringLiteral("･･･備考"));
    // Eleven characters, one past the limit, so even a single committed character is refused.
    box.setPlainText(QStringLiteral("アイウエオカキクケコサ"));
    box.moveCursor(QTextCursor::End);
    give(box, Input::Committed, QStringLiteral("追"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("アイウエオカキクケコサ"));
    // toPlainText() does not include composing text, so a leftover composition has to be looked
    // for in the block's layout.
    EXPECT_TRUE(box.textCursor().block().layout()->preeditAreaText().isEmpty());

    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&box, &backspace);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("アイウエオカキクケコ"));
    // The deletion brought the text to exactly ten characters, which is full: one more would make
    // eleven and is dropped.
    give(box, Input::Typed, QStringLiteral("追"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("アイウエオカキクケコ"));
}

} // namespace
