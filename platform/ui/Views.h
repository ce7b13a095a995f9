#pragma once
// Lists and grids that tell screen readers of their current row as focus
// only while they have the keyboard. Qt 6.4's QListView and QTableView tell
// of every change of the current row as the focus coming to that row, also
// when the program moves the row while the keyboard is elsewhere (the record
// shown after 次のレコード or 更新, a list refilled): a screen reader then
// speaks the row and takes the list for the control the keys go to, while
// they still go to the button. The row a move from one row to another comes
// to is announced instead (platform/ui/Announce.h). Build every list and grid
// of a form as one of these.

#include <QListView>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>

namespace ui {

// Announces the shown cells of the row of `current`.
void announceRow(QAbstractItemView* view, const QModelIndex& current);

template <class View> class KeyboardView : public View {
public:
    using View::View;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (this->hasFocus()) {
            View::currentChanged(current, previous);
            return;
        }
        QAbstractItemView::currentChanged(current, previous);
        if (previous.isValid() && current.isValid() && current.row() != previous.row())
            announceRow(this, current);
    }
};

using ListView = KeyboardView<QListView>;
using ListWidget = KeyboardView<QListWidget>;
using TableView = KeyboardView<QTableView>;
using TableWidget = KeyboardView<QTableWidget>;

} // namespace ui
