#include "tests/support/UserInput.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testsupport {

void clickAsUser(QWidget* target)
{
    QWidget* window = target->window();
    if (!window->isVisible())
        window->show();
    QApplication::setActiveWindow(window);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}

bool waitUntilActive(QWidget* window)
{
    if (QTest::qWaitFor([window] { return window->isActiveWindow(); }, 2000))
        return true;
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

} // namespace testsupport
