#pragma once
// A read-only table model over a recordset's rows, for grids, lists and combo
// boxes. Headers are the column names unless set. A list or combo shows one
// model column and reports the value of its bound column for a row.

#include "platform/db/Recordset.h"

#include <QAbstractTableModel>

#include <functional>

namespace db {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);
    explicit RecordsetModel(const Recordset& rows, QObject* parent = nullptr);

    void setRecordset(const Recordset& rows);
    const Recordset& recordset() const { return m_rows; }

    // Header texts by column; an empty text keeps the column name.
    void setHeaders(const QStringList& headers);
    // How a column's stored values are shown, e.g. dates::slash for dates.
    void setDisplay(int column, std::function<QString(const QVariant&)> show);

    // The stored value at a row (null for a row or column out of range).
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;

    // The bound column of a list or combo box and its value at a row.
    void setBoundColumn(const QString& column);
    QVariant boundValue(int row) const;
    // The first row whose bound value equals value (as text); -1 when none.
    int rowOfBoundValue(const QVariant& value) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Recordset m_rows;
    QStringList m_headers;
    QHash<int, std::function<QString(const QVariant&)>> m_display;
    int m_bound = 0;
};

} // namespace db
