#include "tests/support/UserInput.h"

#include <QApplication>
#include <QComboBox>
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

bool waitForFocusBack(QWidget* window)
{
    if (QTest::qWaitFor([window] { return window->isActiveWindow(); }, 2000))
        return true;
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

void clickComboAndCloseList(QComboBox* combo)
{
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    if (QWidget* list = QApplication::activePopupWidget())
        QTest::keyClick(list, Qt::Key_Escape);
}

} // namespace testsupport
