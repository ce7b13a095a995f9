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
        box.setCursorPosition(box.text().size());
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&box, &in);
        QCoreApplication::processEvents();
        EXPECT_EQ(box.selectedText(), c.selects ? box.text() : QString()) << c.reason;
    }
}

} // namespace
