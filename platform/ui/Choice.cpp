#include "platform/ui/Choice.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace ui {

QModelIndex chosenIndex(const QAbstractItemView* view)
{
    const QModelIndex current = view->currentIndex();
    const QItemSelectionModel* selection = view->selectionModel();
    if (!current.isValid() || !selection || !selection->isSelected(current))
        return {};
    return current;
}

} // namespace ui
