/*
 * Drives windows through clicks, activation and xdotool's key commands, keeping the event loop
 * running while it waits.
 */
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QProcess>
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
    return QTest::qWaitFor([window] { return window->isActiveWindow(); }, 20000);
}

bool typeOnDesktop(const QList<QStringList>& commands)
{
    for (const QStringList& command : commands) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), command);
        // The wait runs the event loop, so windows of this process can take the keys while xdotool
        // is still sending them; a blocking waitForFinished() would hold them up. The first
        // command that fails ends the sequence.
        if (!xdotool.waitForStarted() ||
            !QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000) || xdotool.exitCode() != 0)
            return false;
    }
    QTest::qWait(300);
    return true;
}

} // namespace testsupport
