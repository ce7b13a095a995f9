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

} // namespace testsupport
