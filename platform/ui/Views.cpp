#include "platform/ui/Views.h"

#include "platform/ui/Announce.h"

#include <QTableView>

namespace ui {

void announceRow(QAbstractItemView* view, const QModelIndex& current)
{
    if (!view->isVisible() || !view->isActiveWindow())
        return;
    const auto* grid = qobject_cast<const QTableView*>(view);
    QStringList cells;
    for (int column = 0; column < view->model()->columnCount(current.parent()); ++column) {
        if (grid && grid->isColumnHidden(column))
            continue;
        const QString text = current.siblingAtColumn(column).data().toString().trimmed();
        if (!text.isEmpty())
            cells << text;
    }
    if (!cells.isEmpty())
        announce(view->window(), cells.join(u' '));
}

} // namespace ui
