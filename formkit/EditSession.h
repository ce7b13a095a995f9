#pragma once
// The edit session of a record form: whether the form browses its rows or has
// one open for adding or editing, the row that was current when the input
// began (the row a cancelled add returns to), and which buttons of the record
// bars show and are enabled. It holds no widget; the record frames ask it and
// show its answers.

#include "common/EditState.h"

// What the record bars show.
struct RecordBarState {
    bool browseButtonsShown = true; // 追加, 編集, 削除, 閉じる; else 更新 and ｷｬﾝｾﾙ
    bool addEnabled = true;
    bool editEnabled = false; // 編集 and 削除 need a current row
    bool deleteEnabled = false;
    bool movesEnabled = false; // the four moves: browsing, with rows

    bool operator==(const RecordBarState&) const = default;
};

class EditSession {
public:
    EditState state() const { return m_state; }
    bool browsing() const { return m_state == EditState::Browsing; }
    bool adding() const { return m_state == EditState::Adding; }
    bool editing() const { return m_state == EditState::Editing; }

    // Begins an add from the current row (-1 for none); refused (false)
    // unless browsing and adding is offered.
    bool beginAdd(int currentRow, bool mayAdd = true);
    // Begins an edit of the current row; refused (false) unless browsing with
    // a current row.
    bool beginEdit(int currentRow, bool hasCurrentRow);
    // Back to browsing, after an update or a cancel.
    void end();

    // The row that was current when the last add or edit began (-1: none).
    int rowBeforeInput() const { return m_rowBeforeInput; }

    // The bars for the rows there are.
    RecordBarState bars(int rowCount, bool hasCurrentRow, bool mayAdd = true) const;

private:
    EditState m_state = EditState::Browsing;
    int m_rowBeforeInput = -1;
};
