#include "platform/ui/ShownColumns.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace ui {

namespace {

// The control's model when it already shows `source`; otherwise a new one over
// `source`, owned by the control.
ShownColumns* shownOver(QAbstractItemModel* current, QAbstractItemModel* source, QObject* owner)
{
    auto* shown = qobject_cast<ShownColumns*>(current);
    if (shown && shown->sourceModel() == source)
        return shown;
    return new ShownColumns(source, owner);
}

} // namespace

ShownColumns::ShownColumns(QAbstractItemModel* source, QObject* parent) : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
}

void ShownColumns::showColumns(const QList<int>& sourceColumns)
{
    m_shown = sourceColumns;
    invalidateFilter();
}

bool ShownColumns::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const
{
    return m_shown.contains(sourceColumn);
}

ShownColumns* showColumns(QAbstractItemView* view, QAbstractItemModel* source, const QList<int>& columns)
{
    QAbstractItemModel* previous = view->model();
    ShownColumns* shown = shownOver(previous, source, view);
    shown->showColumns(columns);
    if (previous == shown)
        return shown;
    view->setModel(shown);
    // A view, unlike a combo box, leaves its previous model alive.
    if (qobject_cast<ShownColumns*>(previous) && previous->parent() == view)
        delete previous;
    return shown;
}

ShownColumns* showColumn(QComboBox* combo, QAbstractItemModel* source, int column)
{
    ShownColumns* shown = shownOver(combo->model(), source, combo);
    shown->showColumns({column});
    if (combo->model() != shown)
        combo->setModel(shown);
    return shown;
}

} // namespace ui
