#include "platform/ui/ShownColumns.h"

namespace ui {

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

} // namespace ui
