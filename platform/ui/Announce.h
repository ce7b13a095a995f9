#pragma once
// Telling screen readers of a change that happens away from the control in
// focus: the page a preview shows after 次へ, a file saved. A change of an
// accessible name or description reaches the reader as an event whose value
// the AT-SPI bridge of Qt 6.4 sends as the object rather than its text, and
// the reader drops it; a notification appearing in the window is read out,
// whatever has the focus.

#include <QString>

class QWidget;

namespace ui {

// Shows `text` to screen readers as a notification of `window` (a widget of
// no size that nobody sees), once each time it is called.
void announce(QWidget* window, const QString& text);

} // namespace ui
