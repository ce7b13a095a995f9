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

} // namespace testsupport
