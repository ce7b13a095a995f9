#pragma once
// Input as the window system delivers it: a click through the platform, so
// that the control under the pointer takes the focus before it sees the press,
// as it does for a user (a press sent straight to a widget moves no focus);
// and, on a desktop, the activation of a window by the window manager.

#include <QList>
#include <QStringList>

class QWidget;

namespace testsupport {

// Shows and activates the window of `target` and clicks the middle of
// `target` with the left button.
void clickAsUser(QWidget* target);

// On a desktop: waits until `window` is the active window, as the window
// manager makes a window that is shown, or the one under a box that closed.
// Under load the toolkit may miss that activation (an earlier activation of
// the window still on its way, a new window not given the focus at once);
// the window is then activated once more through the window manager, which
// is a real activation all the same. False when it never becomes active.
// A window just shown, or getting the keyboard back, is left to the window
// manager: asked to activate it as well, the two activations cross under
// load, and the toolkit takes the window for active, then for a moment not,
// while the test goes on (the focus dropped to none and came back).
bool waitUntilActive(QWidget* window);

// On a desktop: types through the window system as a fast typist does, with
// xdotool's commands (`key --delay 5 alt+a`, `type --delay 5 900001`, each
// command a list of its own), the event loop running meanwhile, and then for
// a moment more while the last keys arrive. False when xdotool failed.
bool typeOnDesktop(const QList<QStringList>& commands);

} // namespace testsupport
