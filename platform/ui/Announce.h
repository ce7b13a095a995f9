#pragma once
// Telling screen readers of a change they would not hear otherwise. A reader
// reads a name change only of the control in focus, so a change that happens
// away from it (the page a preview shows after 次へ, a file saved) is never
// heard from its control; a notification appearing in the window is read out,
// whatever has the focus. The AT-SPI bridge of Qt 6.4 loses even the change of
// the focused control's own name: it sends the event with the object rather
// than its text, and offers no selection for a combo box's new choice, so the
// reader drops both.

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Shows `text` to screen readers as a notification of `window` (a widget of
// no size that nobody sees), once each time it is called.
void announce(QWidget* window, const QString& text);

// Long enough for a screen reader to have read the events of a change that
// fills a form's fields, which come at once, by the score: what is announced
// after such a change waits this long.
inline constexpr int kSettleMs = 300;

// Runs `change`, holding back what it announces to `window`, and announces
// the last of that once the events of the change have been read: a change
// that fills a form's fields tells of each, by the score, and a reader that
// falls behind on them drops what is queued among them (Orca, past 50
// waiting). A change that follows within that time replaces what is held
// back, so that only the row last shown is said, and an announcement made
// meanwhile drops it.
void announceSettled(QWidget* window, const std::function<void()>& change);

// Whether the running Qt's bridge loses the focused control's own name
// changes: Qt before 6.5. A later Qt carries them, and its reader speaks them.
bool readersLoseOwnChanges();

// Announces `text`, a change of the focused control's own name (a combo box's
// new choice), where the reader loses it (readersLoseOwnChanges); on a later
// Qt it says nothing, as the reader speaks the change itself and an
// announcement as well would say it twice.
void announceOwnChange(QWidget* control, const QString& text);

// Runs `act` once the event loop has run with `window` active: soon where it
// is the active window, else after its next activation within a few seconds
// (a message box that closed hands the window back through the window
// manager). A reader has then said the window and the control that took the
// focus, and hears what `act` announces after them instead of losing it.
void whenActive(QWidget* window, std::function<void()> act);

} // namespace ui
