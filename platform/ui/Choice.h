#pragma once
// The row the user chose in a list or grid. A view that takes the focus
// without a current row makes its first row current, unselected, so that
// the arrow keys have a place to start: that row is no choice. A chooser
// reads only a current row that is also selected (a click, the arrow keys,
// Enter on a chooser, or a choice set by the program through setCurrentIndex).

#include <QModelIndex>

#include <functional>

class QAbstractItemView;

namespace ui {

// The current index when it is selected; an invalid index otherwise.
QModelIndex chosenIndex(const QAbstractItemView* view);

// Makes the view a chooser whose choice leads on to `choose` (the form's
// 指定, 次へ, …):
// - Enter on the current row selects it, so chosenIndex reads it, and runs
//   `choose`, as pressing the form's button does after a click on the row;
// - the keyboard entering the view (Tab, Shift+Tab, the window's first
//   focus) makes the first row current when none is, and a screen reader
//   speaks the current row, not the bare list.
void chooseOnEnter(QAbstractItemView* view, std::function<void()> choose);

} // namespace ui
