/*
 * Presents a recordset to Qt views and looks up rows by the value of one bound column. The model
 * keeps its own Recordset; setRecordset replaces it within a model reset, while headers, display
 * functions and the bound column stay as they were set. Cells are read through the range-checked
 * value, which gives a null QVariant where Recordset would throw.
 */
#include "platform/db/RecordsetModel.h"

#include "platform/db/Statement.h"

namespace db {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordsetModel::RecordsetModel(const Recordset& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

void RecordsetModel::setRecordset(const Recordset& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void RecordsetModel::setHeaders(const QStringList& headers)
{
    m_headers = headers;
    // Without columns the last section would be -1, which is no valid range to announce.
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void RecordsetModel::setDisplay(int column, std::function<QString(const QVariant&)> show)
{
    m_display.insert(column, std::move(show));
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

QVariant RecordsetModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.recordCount() || column < 0 || column >= m_rows.fieldCount())
        return {};
    return m_rows.value(row, column);
}

QVariant RecordsetModel::value(int row, const QString& column) const
{
    // An unknown name gives column -1, which the range check turns into a null value.
    return value(row, m_rows.columnIndex(column));
}

void RecordsetModel::setBoundColumn(const QString& column)
{
    // Kept as an ordinal found in the rows held now, so the recordset must be set before this
    // call; an unknown column throws.
    m_bound = detail::requireColumn(m_rows, column);
}

QVariant RecordsetModel::boundValue(int row) const
{
    return value(row, m_bound);
}

int RecordsetModel::rowOfBoundValue(const QVariant& wanted) const
{
    const QString text = detail::comparableText(wanted);
    for (int row = 0; row < m_rows.recordCount(); ++row) {
        const QVariant v = boundValue(row);
        if (!v.isNull() && v.toString() == text)
            return row;
    }
    return -1;
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent must report 0 rows.
    return parent.isValid() ? 0 : m_rows.recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant stored = value(index.row(), index.column());
    if (role == Qt::EditRole)
        return stored;
    if (role != Qt::DisplayRole)
        return {};
    const auto show = m_display.constFind(index.column());
    // The display function also receives NULL cells, so it must cope with a null QVariant.
    return show != m_display.constEnd() ? QVariant((*show)(stored)) : stored;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // The header list may be shorter than the columns; those beyond it fall back to their column
    // names.
    if (section < m_headers.size() && !m_headers[section].isEmpty())
        return m_headers[section];
    return section < m_rows.fieldCount() ? QVariant(m_rows.columnNames()[section]) : QVariant();
}

} // namespace db
