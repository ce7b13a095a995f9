#pragma once
// A view over the shown columns of a model, for the lists, grids and combo
// boxes whose bound model carries more columns than they show (codes, keys,
// switches): the control, and so a screen reader, sees only the shown
// columns, in the source's order, with the source's rows one for one, so a
// row number means the same row in both.
//
// A control is bound to such a model only through showColumns below, never
// by hiding columns of the view (a hidden or zero-wide column still reaches
// screen readers) nor by a list's or combo box's model column (the other
// columns still count as items).

#include <QList>
#include <QSortFilterProxyModel>

class QAbstractItemView;
class QComboBox;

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

// Binds the list or grid to `source` showing only the source's `columns`;
// binding it again to the same source changes only the columns. Returns the
// view's model: its row r is the source's row r.
ShownColumns* showColumns(QAbstractItemView* view, QAbstractItemModel* source, const QList<int>& columns);
// The same for a combo box, which shows one column.
ShownColumns* showColumn(QComboBox* combo, QAbstractItemModel* source, int column);

} // namespace ui
