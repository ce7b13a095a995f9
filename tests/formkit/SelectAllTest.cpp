// Entering a text box selects its whole text; the window coming back to the
// box (after a message box closed) or a pop-up closing leaves its caret and
// selection as they were, so that typing goes on where it was.
#include "formkit/SelectAll.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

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

// A window that opens in the box brings its first focus with the window:
// typing then replaces the value shown (a tolerance of 0.5 typed over as 1
// was stored as 0.51). So does the window shown again after it was hidden.
TEST_F(SelectAllTest, AWindowOpeningInTheBoxSelectsItsText)
{
    QLineEdit box(QStringLiteral("0.5"));
    selectAllOnFocus(&box);
    box.show();
    focus(box, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(box.selectedText(), QStringLiteral("0.5"));
    box.setCursorPosition(box.text().size());
    focus(box, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(box.selectedText(), QString());
    box.hide();
    box.show();
    focus(box, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(box.selectedText(), QStringLiteral("0.5"));
}

} // namespace
