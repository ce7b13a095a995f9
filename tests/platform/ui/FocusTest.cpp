// The user's entry into a control: the reasons Qt gives a focus-in that count
// as the user entering, and those that are the focus coming back or the
// program's; a click whose entry turned the user away ends there. The real
// return after a message box is in the desktop tests of the forms.
#include "platform/ui/Focus.h"
#include "tests/support/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class FocusTest : public testsupport::WidgetTest {};

TEST_F(FocusTest, OnlyTheUsersHandEntersAControl)
{
    QLineEdit box;
    int entries = 0;
    ui::onUserEntry(&box, [&] {
        ++entries;
        return false;
    });
    const struct {
        Qt::FocusReason reason;
        bool entered;
    } cases[] = {
        {Qt::TabFocusReason, true},      {Qt::BacktabFocusReason, true},       {Qt::MouseFocusReason, true},
        {Qt::ShortcutFocusReason, true}, {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false},
        {Qt::OtherFocusReason, false},   {Qt::MenuBarFocusReason, false},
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

// A click that enters a combo box drops its list down, unless the entry
// turned the user away: then the press ends with the entry.
TEST_F(FocusTest, AClickWhoseEntryTurnedTheUserAwayEndsThere)
{
    for (const bool turnedAway : {false, true}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        auto* combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
        layout->addWidget(before);
        layout->addWidget(combo);
        int entries = 0;
        ui::onUserEntry(combo, [&] {
            ++entries;
            return turnedAway;
        });
        window.show();
        QApplication::setActiveWindow(&window);
        before->setFocus();
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        EXPECT_EQ(entries, 1) << turnedAway;
        EXPECT_EQ(combo->view()->isVisible(), !turnedAway) << turnedAway;
        combo->hidePopup();
        QCoreApplication::processEvents();
    }
}

} // namespace
