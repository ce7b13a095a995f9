#pragma once
// What a screen reader reads of an item view.

#include <QStringList>

class QAbstractItemView;

namespace testsupport {
// The names of the view's cells, row by row, as its accessible table gives
// them (headers left out).
QStringList accessibleCells(QAbstractItemView* view);
}
