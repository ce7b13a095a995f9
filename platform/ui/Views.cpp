/*
 * Gives screen readers a row's text as an announcement or the current cell as a focus event, and
 * selects the row a movement key has landed on. The functions keep nothing between calls: each
 * works from the view's model, current index and selection as they stand when it runs.
 */
#include "platform/ui/Views.h"

#include "platform/ui/Announce.h"

#include <QAccessible>
#include <QPointer>
#include <QTableView>
#include <QTimer>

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
        // Blank cells are left out, so "12", "" and " A " are spoken as "12 A".
        if (!text.isEmpty())
            cells << text;
    }
    if (!cells.isEmpty())
        announce(view->window(), cells.join(u' '));
}

void chooseLandedRow(QAbstractItemView* view, const QKeyEvent* key)
{
    static const QList<int> moves = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                     Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    // Moves with Shift or Ctrl, and views that allow more than one selected row, are left alone:
    // ClearAndSelect below would drop the rows already gathered.
    if (!moves.contains(key->key()) || (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ||
        view->selectionMode() != QAbstractItemView::SingleSelection)
        return;
    const QModelIndex current = view->currentIndex();
    QItemSelectionModel* selection = view->selectionModel();
    if (!current.isValid() || !selection || selection->isSelected(current))
        return;
    selection->select(current, view->selectionBehavior() == QAbstractItemView::SelectRows
                                   ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                   : QItemSelectionModel::ClearAndSelect);
}

void tellCurrentCellSoon(QAbstractItemView* view)
{
    // After the focus event of the view itself, which a screen reader would
    // otherwise take as the last word.
    QTimer::singleShot(0, view, [view = QPointer<QAbstractItemView>(view)] {
        // The focus may have moved on by the time this runs. A null view gives an invalid index,
        // so the check below returns before it reaches view->hasFocus().
        const QModelIndex current = view ? view->currentIndex() : QModelIndex();
        if (!QAccessible::isActive() || !current.isValid() || !view->hasFocus())
            return;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
        if (QAccessibleInterface* cell = table ? table->cellAt(current.row(), current.column()) : nullptr) {
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    });
}

} // namespace ui
