#pragma once
// Lists and grids that tell screen readers of their current row as focus
// only while they have the keyboard. Qt 6.4's QListView and QTableView tell
// of every change of the current row as the focus coming to that row, also
// when the program moves the row while the keyboard is elsewhere (the record
// shown after 次のレコード or 更新, a list refilled): a screen reader then
// speaks the row and takes the list for the control the keys go to, while
// they still go to the button. The row a move from one row to another comes
// to is announced instead (platform/ui/Announce.h). Entered by the keyboard,
// they tell of their current row, which Qt leaves out. Build every list and
// grid of a form as one of these.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>

namespace ui {

// Announces the shown cells of the row of `current`.
void announceRow(QAbstractItemView* view, const QModelIndex& current);

// A key that moves the current row (the arrows, Home, End, the page keys)
// chooses the row it lands on also when the row stays (Home on the first
// row): the row the view made current as it took the focus looks chosen, and
// the key the user pressed to choose it would otherwise choose nothing.
void chooseLandedRow(QAbstractItemView* view, const QKeyEvent* key);

// Once the view has taken the focus, tells screen readers that the focus is
// on its current cell: Qt tells only of the view, and a screen reader then
// says the bare list, not the row it stands on.
void tellCurrentCellSoon(QAbstractItemView* view);

template <class View> class KeyboardView : public View {
public:
    using View::View;

protected:
    // The keyboard (or the program) bringing the focus to the view lands on
    // its current row, which a screen reader speaks; a click lands on the
    // row it chooses, which Qt tells of itself.
    void focusInEvent(QFocusEvent* event) override
    {
        View::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
            tellCurrentCellSoon(this);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        View::keyPressEvent(event);
        chooseLandedRow(this, event);
    }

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
