#pragma once
// The frame of the four personnel record forms: the bar of record actions
// (追加, 編集, 削除, 閉じる; 更新 and ｷｬﾝｾﾙ while a row is open for input), the
// navigation bar with its position label, keyboard navigation, the grid kept
// on the current row, and the add, edit, update, cancel and delete actions.
//
// A form built on the frame supplies its rows (the recordset its fields show),
// shows the current row in its fields, and says how its inputs are checked,
// written and deleted; the frame runs the actions the same way on every form.

#include "common/Refusal.h"
#include "formkit/EditSession.h"
#include "formkit/RecordBars.h"
#include "platform/db/Db.h"
#include "platform/ui/Form.h"
#include "platform/ui/Wait.h"

#include <QVariant>

#include <functional>
#include <optional>

class EscapeQuestion;
class LeaveCheck;
class QLabel;
class QPushButton;
class QTableView;

namespace db {
class RecordsetModel;
}
namespace ui {
class ShownColumns;
}

namespace personnel {

// The rows a form lists, as its store reads them: the rows its fields show
// and, on a form whose grid lists them apart (with the masters' names), the
// grid's, row for row the same.
struct RecordRows {
    db::Recordset rows;
    std::optional<db::Recordset> gridRows;
};

// What 更新 writes: the key of the row it saves (to find it among the rows
// read again) and the write, which runs in a worker while the window
// repaints. The form reads its fields before; the write touches no widget,
// runs in one transaction and answers the refusal of an edit whose row
// another user changed or deleted since 編集 read it (nothing written).
struct RowSave {
    QVariant key;
    std::function<MaybeRefusal()> write;
};

struct RecordFormDesign {
    QString name;        // the form's name, e.g. "frmRireki"
    QString caption;     // "履歴書"
    double clientWidth;  // twips inside the border
    double clientHeight; // twips inside the border
    double statusK;      // the status label is the outer width minus this
    int helpContext;     // context id in "Jhelp.chm"
};

class RecordFrame : public ui::Form {
    Q_OBJECT
public:
    RecordFrame(const RecordFormDesign& design, QWidget* parent);

    bool editingRecord() const { return m_session.editing(); }
    bool addingRecord() const { return m_session.adding(); }
    bool browsing() const { return m_session.browsing(); }

    // The rows the form shows and their current row.
    const db::Recordset& rows() const { return m_rows; }
    int rowCount() const { return m_rows.recordCount(); }
    bool hasCurrentRow() const { return !m_rows.bof() && !m_rows.eof(); }

    // The moves of the navigation bar (and of the keys that call them).
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    // The record actions.
    void addRecord();
    void editRecord();
    void updateRecord();
    void cancelRecord();
    void deleteRecord();

    QLabel* statusLabel() const { return m_bars->status(); }
    QPushButton* addButton() const { return m_bars->add(); }
    QPushButton* editButton() const { return m_bars->edit(); }
    QPushButton* deleteButton() const { return m_bars->remove(); }
    QPushButton* closeButton() const { return m_bars->close(); }
    QPushButton* updateButton() const { return m_bars->update(); }
    QPushButton* cancelButton() const { return m_bars->cancel(); }
    QPushButton* firstButton() const { return m_bars->first(); }
    QPushButton* previousButton() const { return m_bars->previous(); }
    QPushButton* nextButton() const { return m_bars->next(); }
    QPushButton* lastButton() const { return m_bars->last(); }
    QTableView* grid() const { return m_grid; }

protected:
    // --- What each form supplies ---------------------------------------------
    // Shows the current row in the fields, or empties them when there is none.
    virtual void showRow() = 0;
    // Empties the fields for a new row and gives them their starting values.
    virtual void clearForNewRow() = 0;
    // As an edit begins, once the fields show the row read again: keeps the
    // key of the current row and the row as it is stored (what the fields
    // show), which the update compares; false when the row is no longer
    // stored.
    virtual bool beginEdit() = 0;
    // Opens the fields for input (true) or closes them (false).
    virtual void setInputsEnabled(bool enabled) = 0;
    virtual QWidget* firstInput() const = 0;
    // Runs every guarded field's check again, in the order the fields were
    // guarded; on the first refusal (its message shown) puts the focus there
    // and answers true.
    bool inputsRefused();
    // A field's check that looks the company's files up (a duplicate check)
    // runs in a worker, as a save does: a file another program holds locked
    // shows the wait while the window repaints; what the user types on
    // meanwhile is kept for after it (`ui::runLookUp`). The check reads no widget;
    // a database error of its look-up refuses (refusalIfFound).
    MaybeRefusal lookUpInWorker(const std::function<MaybeRefusal()>& check);
    // The new or edited row as the fields hold it, and its write.
    virtual RowSave inputsToSave() = 0;
    // Reads the rows again (before an edit and after a change). Runs in a
    // worker: the store's reading only, no widget.
    virtual RecordRows readRows() = 0;
    // The key column of the rows, for finding a saved row again.
    virtual QString keyColumn() const = 0;
    // The question before a deletion, and the deletion of the current row as
    // the form read and shows it, which runs in a worker as a save does: it
    // touches no widget, runs in one transaction with what it carries, and
    // answers the refusal of a row another user changed or deleted since it
    // was read (nothing deleted).
    virtual QString deletionQuestion() const = 0;
    virtual std::function<MaybeRefusal()> shownRowDeletion() = 0;
    // Whether 追加 is offered.
    virtual bool mayAdd() const { return true; }
    // Controls of the form beyond the frame that follow the browse state
    // (sub-form buttons and the like).
    virtual void browseStateChanged(bool /*browsing*/) {}
    // After a save was refused, with the input still open: the choice lists a
    // form reads only as it opens are read again, as the refusal may be of a
    // code another user took out of its master meanwhile.
    virtual void saveRefused() {}

    // --- What the frame gives the forms ---------------------------------------
    // Replaces the rows; the grid's rows are the same rows unless given.
    void setRows(const db::Recordset& rows);
    void setGridRows(const db::Recordset& rows);
    // The grid that lists the rows; choosing a row in it makes that row
    // current. Its column widths are in twips; 0, and every column past the
    // list, is hidden.
    void attachGrid(QTableView* grid, const QList<double>& columnWidths);
    // Opens on the first row (the position the forms open on) and sets the
    // buttons for the rows there are.
    void openOnFirstRow();
    // Goes to the row whose key column holds `key` (the first row when none).
    void goToKey(const QVariant& key);
    // A field check that runs when the focus leaves the field while a row is
    // open for input, and again before the row is written. The check answers
    // true to refuse (message shown). `accepted` runs only when the focus
    // leaves the field and the check lets it go.
    void guardField(QWidget* field, std::function<bool()> check, std::function<void()> accepted = {});
    // Sets the bars for the edit state and the rows there are.
    void updateActionStates();
    // Controls that Tab reaches after the bars, which otherwise end the ring
    // (the panel of sub-form buttons over their right end).
    void readAfterBars(const QList<QWidget*>& controls) { m_readAfterBars = controls; }
    // Announces the row the form shows (the grid's row, else its first
    // field), as 更新 and 削除 do: once the form is active and what a screen
    // reader says of the window and the focus is said.
    void announceShownRowSoon();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    enum class Move { First, Previous, Next, Last };
    void move(Move step);
    static void stepRows(db::Recordset& rows, Move step);
    void rowMoved();
    void announceMovedRow();
    void announceFirstField();
    void syncGridToRow();
    void layOutGridColumns();
    void gridRowChosen(int row);
    // Makes `row` current in the rows and in the grid's rows.
    void moveTo(int row);
    void updateStatus();
    // Opens the fields for input; `fill` gives them their starting values.
    void beginInput(const std::function<void()>& fill);
    // Reads the rows again in a worker and lists them; false (the error
    // shown) when the reading failed. What the user types on meanwhile is
    // dropped, as in every wait, or kept for the fields the reading opens
    // (編集 pressed and the new text typed at once).
    bool rereadRows(ui::InputMeanwhile input = ui::InputMeanwhile::Dropped);
    // The row an edit was to open is no longer stored: the row now at its
    // place in the rows read again (`position`) is shown, and the user told.
    void editedRowGone(int position);
    // Shows the row of `key` in the rows read again or, when it is no longer
    // stored, the row now at its place (`position`).
    void showKeyOrPlace(const QVariant& key, int position);
    void endInput();
    void connectBars();

    db::Recordset m_rows;
    db::Recordset m_gridRows;
    bool m_separateGridRows = false;
    QList<QWidget*> m_readAfterBars;
    bool m_tabRingClosed = false;
    EditSession m_session;
    bool m_syncingGrid = false;

    LeaveCheck* m_leaveCheck;
    EscapeQuestion* m_escapeQuestion;
    QList<std::pair<QWidget*, std::function<bool()>>> m_fieldChecks;
    QTableView* m_grid = nullptr;
    QList<double> m_gridWidths;
    db::RecordsetModel* m_gridModel = nullptr;
    ui::ShownColumns* m_shownGrid = nullptr; // the columns with a width
    RecordBars* m_bars = nullptr;
};

// Where the banner of the employee stands (twips): the captions at the left,
// the employee's code and name right of them.
struct EmployeeBannerDesign {
    double captionWidth;
    double valueLeft;
    double codeWidth;
    double nameWidth;
    QString nameCaption; // "社員氏名" or "氏名"
};

// A record form over rows of the current employee (transfers, family,
// qualifications): the employee's code (Label1) and name (Label2) stand in
// orange above the fields.
class EmployeeRowsFrame : public RecordFrame {
    Q_OBJECT
public:
    QLabel* employeeCodeLabel() const { return m_employeeCode; }
    QLabel* employeeNameLabel() const { return m_employeeName; }

protected:
    EmployeeRowsFrame(const RecordFormDesign& design, const EmployeeBannerDesign& banner, QWidget* parent);

private:
    QLabel* m_employeeCode;
    QLabel* m_employeeName;
};

} // namespace personnel
