#pragma once
// The two bars at the foot of a record form: the action bar (追加, 編集,
// 削除, 閉じる; 更新 and ｷｬﾝｾﾙ in their place while a row is open for input)
// and the navigation strip (first, previous, the position label, next,
// last). The bars only show; the form connects their buttons and sets them
// from its EditSession.

#include "common/EditState.h"

#include <QWidget>

#include <functional>

struct RecordBarState;
class QLabel;
class QPushButton;

class RecordBars : public QWidget {
    Q_OBJECT
public:
    // Fills the foot of `form`, whose client area is `width` by `height`
    // twips; the position label takes the form's outer width less `statusK`.
    RecordBars(QWidget* form, double width, double height, double statusK);

    // Shows, hides, enables and disables the buttons as the state says.
    void showState(const RecordBarState& state);
    // Input begins on fields that are open for it: `firstInput` takes the
    // focus, `fill` then gives the fields their starting values (empties them
    // for a new row), and the bars show the state of input last. In this
    // order the focus goes straight from the pressed button (追加 or 編集) to
    // the field and a screen reader speaks the field: a field emptied before
    // it has the focus draws the reader there silently, and a focused button
    // that hides passes the focus through its neighbours first.
    void beginInput(const RecordBarState& state, QWidget* firstInput, const std::function<void()>& fill = {});
    // Input has ended (saved or left; `ended` says whether it was an add or
    // an edit) and the bars show `state`. Called before the fields close. A
    // pressed 更新 or ｷｬﾝｾﾙ (by Enter or its access key) hands the focus to the
    // button that comes in its place as it hides (ui::keepFocusInPlace). From a field (Escape, or the
    // window's close after the escape question) the focus goes to the button
    // that began the input, 追加 or 編集, or, when that one is disabled now, to
    // the first button of the action bar that is not: left to the field that
    // closes with it, it would go to whatever stands first in the form, and a
    // screen reader would speak that.
    void endInput(const RecordBarState& state, EditState ended);
    // "Record: n" in the position label (0: no current row).
    void showPosition(int position);
    // Puts the buttons of both bars at the end of the form's Tab ring, as the
    // foot of the form is read last.
    void tabLast();

    QLabel* status() const { return m_status; }
    QPushButton* add() const { return m_add; }
    QPushButton* edit() const { return m_edit; }
    QPushButton* remove() const { return m_delete; }
    QPushButton* close() const { return m_close; }
    QPushButton* update() const { return m_update; }
    QPushButton* cancel() const { return m_cancel; }
    QPushButton* first() const { return m_first; }
    QPushButton* previous() const { return m_previous; }
    QPushButton* next() const { return m_next; }
    QPushButton* last() const { return m_last; }

private:
    void buildActionBar(double width);
    void buildNavigationStrip(double width, double statusK);
    void showComing(const RecordBarState& state);
    void hideGoing(const RecordBarState& state);
    QList<QPushButton*> browseButtons() const;
    QList<QPushButton*> inputButtons() const;

    QLabel* m_status = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
};
