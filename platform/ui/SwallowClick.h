#pragma once
// Qt gives the focus on a mouse press (or on a wheel turn, to a control that
// takes the focus so) before it delivers that event to the widget under the
// pointer. When the program turns that move of the focus away (a message
// shown, the focus sent back or elsewhere), the click must end there: no
// button pressed, no list dropped down, no cursor moved under the message.

class QWidget;

namespace ui {

// Swallows the rest of the click whose press (or wheel turn) is being
// delivered in `widget`'s window: that press or double click, the wheel
// turn, and the click's release, which ends the swallowing. The event loop
// running again ends it too, as the release may come later or elsewhere, so
// that the next click is the user's again.
void swallowClick(QWidget* widget);

} // namespace ui
