#pragma once
// A view over the shown columns of a model, for the lists, grids and combo
// boxes whose bound model carries more columns than they show (codes, keys,
// switches): the control, and so a screen reader, sees only the shown
// columns, in the source's order, with the source's rows one for one, so a
// row number means the same row in both.

#include <QList>
#include <QSortFilterProxyModel>

namespace ui {

class ShownColumns : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ShownColumns(QAbstractItemModel* source, QObject* parent = nullptr);

    // The source's columns to show; none shows nothing.
    void showColumns(const QList<int>& sourceColumns);

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;

private:
    QList<int> m_shown;
};

} // namespace ui
