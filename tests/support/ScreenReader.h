#pragma once
// What a screen reader reads of an item view.

#include <QStringList>

class QAbstractButton;
class QAbstractItemView;

namespace testsupport {
// The names of the view's cells, row by row, as its accessible table gives
// them (headers left out).
QStringList accessibleCells(QAbstractItemView* view);

// Sets a check box or option button as assistive technology does: through its
// accessible toggle action, which changes its state without a click. False
// when the button offers no such action.
bool toggleAccessibly(QAbstractButton* button);
} // namespace testsupport
