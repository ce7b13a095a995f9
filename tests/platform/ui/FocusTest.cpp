// The user's entry into a control: the reasons Qt gives a focus-in that count
// as the user entering, and those that are the focus coming back or the
// program's. The real return after a message box is in the desktop tests of
// the forms.
#include "platform/ui/Focus.h"
#include "tests/support/Application.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

class FocusTest : public testsupport::WidgetTest {};

TEST_F(FocusTest, OnlyTheUsersHandEntersAControl)
{
    QLineEdit box;
    int entries = 0;
    ui::onUserEntry(&box, [&] { ++entries; });
    const struct {
        Qt::FocusReason reason;
        bool entered;
    } cases[] = {
        {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true},
        {Qt::MouseFocusReason, true},         {Qt::ShortcutFocusReason, true},
        {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false},
        {Qt::OtherFocusReason, false},        {Qt::MenuBarFocusReason, false},
    };
    for (const auto& c : cases) {
        entries = 0;
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QCoreApplication::sendEvent(&box, &in);
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QCoreApplication::sendEvent(&box, &out);
        EXPECT_EQ(entries, c.entered ? 1 : 0) << c.reason;
    }
}

} // namespace
