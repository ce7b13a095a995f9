#pragma once
// What the record forms (the personnel records and the code masters) share:
// the moves of the navigation keys, the message of a change that failed and
// the announcement of the row a change leaves shown.

#include <QString>
#include <Qt>

#include <functional>

class QWidget;

// What a form does for each navigation key.
struct KeyMoves {
    std::function<void()> close;
    std::function<void()> first;
    std::function<void()> previous;
    std::function<void()> next;
    std::function<void()> last;
};

// Runs the move of a navigation key: Esc closes, Home and End go to the first
// and the last row, Up and Page Up to the previous one (the first with Ctrl
// alone held), Down and Page Down to the next one (the last with Ctrl alone
// held). Shift, Ctrl and Alt are what count as held. True when the key is one
// of these.
bool runKeyMove(int key, Qt::KeyboardModifiers modifiers, const KeyMoves& moves);

// After 更新, 削除 or the キャンセル of an addition a record form shows a row
// that a sighted user sees at once, the saved one among the rows read again or
// the one the form comes back to; the focus goes to a button of the bar,
// which is all a screen reader would say. `announce` tells of the row (the
// grid's row where the form has a grid: its rows were read again, so the grid
// tells of no move): it runs once `form` is active again (after 削除's
// question), and after the events of the fields that closed, which come by
// the score: a reader that falls behind on them drops what is queued among
// them when the focus moves on.
void announceShownRowSoon(QWidget* form, std::function<void()> announce);

// What a failed change shows over `parent` (the active window when none is
// given); nothing of the change is kept. The cause, when given, stands on a
// line of its own below, so that the user can act on it (a file another
// program holds, a full disk).
void showChangeCancelled(QWidget* parent = nullptr, const QString& cause = {});
