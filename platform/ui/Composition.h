#pragma once
// Text an input method composes in a control: what it shows there (romaji
// typed, a conversion not yet chosen) before it commits it. The control's own
// value (a text box's text) does not hold that text until it is committed.

class QWidget;

namespace ui {

// Follows, from now on, what the input method composes in every control
// (once for all; later calls change nothing).
void followCompositions();

// Whether the control that has the keyboard lies in `form` and holds text the
// input method composes and has not committed.
bool composingIn(const QWidget* form);

// Has the input method commit what it composes in the control of `form` that
// has the keyboard, as it does when the keyboard leaves the control, so that
// the control holds it.
void commitComposition(const QWidget* form);

} // namespace ui
