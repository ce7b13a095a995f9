#pragma once
// Input as the window system delivers it: a click through the platform, so
// that the control under the pointer takes the focus before it sees the press,
// as it does for a user (a press sent straight to a widget moves no focus).

class QWidget;

namespace testsupport {

// Shows and activates the window of `target` and clicks the middle of
// `target` with the left button.
void clickAsUser(QWidget* target);

} // namespace testsupport
