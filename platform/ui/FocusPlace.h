#pragma once
// Where the keyboard goes when the control that has it goes: hidden or
// disabled, mostly by its own press (a button that hands its place to
// another one, 属性表示 to 属性非表示, or that has nothing left to do, 削除
// after the last row). Left to Qt the focus moves on to the next control of
// the Tab ring, which at the end of a bar of buttons is the window's close
// button: the next Enter would close the window.

class QWidget;

namespace ui {

// Called by a window before it moves the focus on (its
// focusNextPrevChild). When the control with the focus has gone, the focus
// stays at its place: on the control that now stands there, else on the
// first control of its group (the bar or frame it stood in, or the window)
// that takes the focus, where the user starts again (追加 after the last row
// was deleted). A control that takes another's place is shown before the
// other one goes. False when the control with the focus has not gone (Tab).
bool keepFocusInPlace(QWidget* window);

} // namespace ui
