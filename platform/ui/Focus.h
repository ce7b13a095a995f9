#pragma once
// The one rule for "the user entered this control": the focus came in by Tab,
// Shift+Tab, a click or a shortcut (the Alt-key of its caption, Enter moving
// on as Tab). The focus coming back when a message box, another window or a
// list's pop-up closes is no entry (the window manager reactivates the window:
// Qt reports ActiveWindowFocusReason, and PopupFocusReason after a pop-up),
// and neither is the program putting the focus somewhere (OtherFocusReason).
// A handler that runs on entry and may show a message would otherwise run
// again as the message closes, and again, for ever.

#include <Qt>

#include <functional>

class QEvent;
class QWidget;

namespace ui {

// Whether the event is a focus-in by the user's hand.
bool enteredByUser(const QEvent* event);

// Whether the focus came or went with its window or a pop-up (a message box,
// another window or a list's pop-up opening or closing), not by a move from
// one control of the window to another.
bool movedWithWindow(Qt::FocusReason reason);

// Calls `entered` each time the user enters `control`, before the control
// handles the focus itself. The handler answers whether it turned the user
// away (showed a message, or sent the focus elsewhere): a click that entered
// then ends there, its press never reaching the control, so that no list
// drops down under the message and no field the focus was sent to is left
// by that click. The watch lives as long as the control.
void onUserEntry(QWidget* control, std::function<bool()> entered);

} // namespace ui
