#pragma once
// The row the user chose in a list or grid. A view that takes the focus
// without a current row makes its first row current, unselected, so that
// the arrow keys have a place to start: that row is no choice. A chooser
// reads only a current row that is also selected (a click, the arrow keys,
// or a choice set by the program through setCurrentIndex).

#include <QModelIndex>

class QAbstractItemView;

namespace ui {

// The current index when it is selected; an invalid index otherwise.
QModelIndex chosenIndex(const QAbstractItemView* view);

} // namespace ui
