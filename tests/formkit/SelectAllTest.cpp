// Entering a text box selects its whole text; the window coming back to the
// box (after a message box closed) or a pop-up closing leaves its caret and
// selection as they were, so that typing goes on where it was.
#include "formkit/SelectAll.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace {

class SelectAllTest : public testsupport::WidgetTest {};

void focus(QLineEdit& box, Qt::FocusReason reason)
{
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(&box, &in);
    QCoreApplication::processEvents();
}

TEST_F(SelectAllTest, EnteringSelectsAndTheWindowComingBackDoesNot)
{
    const struct {
        Qt::FocusReason reason;
        bool selects;
    } cases[] = {{Qt::TabFocusReason, true},   {Qt::BacktabFocusReason, true},       {Qt::MouseFocusReason, true},
                 {Qt::OtherFocusReason, true}, {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false}};
    for (const auto& c : cases) {
        QLineEdit box(QStringLiteral("2025/10/1"));
        selectAllOnFocus(&box);
        focus(box, Qt::TabFocusReason);
        box.setCursorPosition(box.text().size());
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&box, &out);
        focus(box, c.reason);
        EXPECT_EQ(box.selectedText(), c.selects ? box.text() : QString()) << c.reason;
    }
}

// A window that opens in the box brings its first focus with the window, as
// the window becomes active: typing then replaces the value shown (a
// tolerance of 0.5 typed over as 1 was stored as 0.51). So does the window
// shown again after it was hidden.
TEST_F(SelectAllTest, AWindowOpeningInTheBoxSelectsItsText)
{
    QLineEdit box(QStringLiteral("0.5"));
    selectAllOnFocus(&box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    focus(box, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(box.selectedText(), QStringLiteral("0.5"));
    box.setCursorPosition(box.text().size());
    focus(box, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(box.selectedText(), QString());
    box.hide();
    box.show();
    // The headless desktop activates a window the first time it is shown only.
    QApplication::setActiveWindow(&box);
    focus(box, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(box.selectedText(), QStringLiteral("0.5"));
}

// A box that keeps its text on entry keeps it also as a window opens in it:
// the window tells the box of the focus as by Tab as it is shown, before it
// is active, and the box selected its text then.
TEST_F(SelectAllTest, AWindowOpeningInABoxThatKeepsItsTextLeavesItUnselected)
{
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral("ﾔﾏﾀﾞ"), &window);
    keepTextOnEntry(box);
    QWidget other;
    window.show();
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(box->isActiveWindow());
    focus(*box, Qt::TabFocusReason);
    EXPECT_EQ(box->selectedText(), QString());
}

} // namespace

// Keys typed ahead reach the box entered in a burst, some of them before the
// event loop runs on (kept through the look-up of the field left, or queued
// behind work): the text typed replaces the box's whole text and stays whole,
// the selection not coming after its first characters, which the next one
// typed then replaced (山田 typed as 田).
TEST_F(SelectAllTest, KeysTypedAheadReplaceTheWholeTextAndStay)
{
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason, Qt::ShortcutFocusReason}) {
        QLineEdit box(QStringLiteral("小林　美紀"));
        selectAllOnFocus(&box);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(&box, &in);
        QTest::keyClicks(&box, QStringLiteral("XY"));
        QCoreApplication::processEvents();
        QTest::keyClicks(&box, QStringLiteral("Z"));
        EXPECT_EQ(box.text(), QStringLiteral("XYZ")) << reason;
    }
}
