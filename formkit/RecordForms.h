#pragma once
// What the record forms (the personnel records and the code masters) share:
// the moves of the navigation keys and the message of a change that failed.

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

// What a failed change shows over `parent` (the active window when none is
// given); nothing of the change is kept.
void showChangeCancelled(QWidget* parent = nullptr);
