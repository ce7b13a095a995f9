#pragma once
// Input as the window system delivers it: a click through the platform, so
// that the control under the pointer takes the focus before it sees the press,
// as it does for a user (a press sent straight to a widget moves no focus).

class QComboBox;
class QWidget;

namespace testsupport {

// Shows and activates the window of `target` and clicks the middle of
// `target` with the left button.
void clickAsUser(QWidget* target);

// On a desktop (…DesktopTest): clicks the combo box in its shown window, as
// the pointer does. The press enters the box (whatever message that brings is
// answered first), then drops its list down unless the list is empty; Escape
// closes the list again.
void clickComboAndCloseList(QComboBox* combo);

// On a desktop: waits until `window` is the active window again, as the
// window manager makes it when the box over it has closed. Under load the
// toolkit may miss that return (an activation of the window still on its
// way while the box was up); the window is then activated once more through
// the window manager, which is a real return of the focus all the same.
// False when the window never becomes active.
bool waitForFocusBack(QWidget* window);

} // namespace testsupport
