#pragma once
// The row the user chose in a list or grid. A view that takes the focus
// without a current row makes its first row current, unselected, so that
// the arrow keys have a place to start: that row is no choice (a chooser
// below keeps none). A chooser reads only a current row that is also
// selected (a click, the arrow keys, Enter on a chooser, or a choice set by
// the program through setCurrentIndex).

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
// - the keyboard entering the view with no row chosen makes no row current,
//   so that nothing is framed or spoken as if chosen: a screen reader says
//   the list, the first arrow key chooses the first row, and Enter runs
//   `choose` with no choice, which refuses as the form's button does.
void chooseOnEnter(QAbstractItemView* view, std::function<void()> choose);

} // namespace ui
