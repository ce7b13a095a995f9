#pragma once
// The maintenance form of a code master: the entries in a grid in the numeric
// order of their codes, the current entry in the boxes above it, four move
// buttons with the keyboard moves, and add, edit, cancel, update and delete.
// The free-master forms and the employee-category form are this form with
// their own master, texts and help topic.

#include "formkit/EditSession.h"
#include "masters/MasterStore.h"
#include "platform/ui/Form.h"
#include "platform/ui/Wait.h"

#include <QStringList>
#include <QVector>

#include <functional>

class EscapeQuestion;
class LeaveCheck;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordBars;

namespace db {
class RecordsetModel;
}

namespace masters {

// The texts a master form takes from its master.
struct MasterFormTexts {
    QString caption;        // the window's caption
    QString nameLabel;      // the label of the name box
    QString nameCheckLabel; // what the name's messages end with, after "･･･"
    QStringList headings;   // the grid's column headings
};

class MasterForm : public ui::Form {
    Q_OBJECT
public:
    ~MasterForm() override;

    QLineEdit* fieldBox(int index) const { return m_boxes.at(index); }
    int fieldCount() const { return m_boxes.size(); }
    QTableView* grid() const { return m_grid; }
    QLabel* statusLabel() const;
    QPushButton* addButton() const;
    QPushButton* editButton() const;
    QPushButton* deleteButton() const;
    QPushButton* closeButton() const;
    QPushButton* updateButton() const;
    QPushButton* cancelButton() const;
    QPushButton* firstButton() const;
    QPushButton* lastButton() const;

    EditState state() const { return m_session.state(); }
    int currentRow() const { return m_row; }
    int rowCount() const;

    void addRecord();
    void editRecord();
    void cancelEdit();
    void updateRecord();
    void deleteRecord();

    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    // The check of a box as the focus leaves it; true when refused (its
    // message shown). The code box may be brought to two digits.
    bool validateField(int index);

protected:
    MasterForm(QWidget* parent, MasterDef def, int helpContext);

    MasterStore& store() { return m_store; }
    // Applies the texts and reads the entries; a failure is shown and the
    // form opens empty.
    void load(const std::function<MasterFormTexts()>& texts);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildFields();
    void buildGrid();
    void buildButtons(int helpContext);
    void applyTexts(const MasterFormTexts& texts);
    // Lists `rows` and shows the entry at `row`.
    void listRows(const db::Recordset& rows, int row);
    // Reads the entries in a worker into `rows`; false (the error shown) when
    // the reading failed. What the user types on meanwhile is dropped, as in
    // every wait, or kept for the fields the reading opens (編集 pressed and
    // the new text typed at once).
    bool readRows(db::Recordset& rows, ui::InputMeanwhile input = ui::InputMeanwhile::Dropped);
    // Reads the entries again in a worker, lists them and shows the entry at
    // `row`; false (the error shown) when the reading failed.
    bool rereadRows(int row);
    void showRow(int row);
    void showGrid();
    void connectBars();
    void updateBars();
    // Opens the boxes for input; `fill` gives them their starting values.
    void beginEditing(const QString& notice, const std::function<void()>& fill);
    void endEditing();
    // Deletes the entry shown, once the user confirmed it.
    void deleteShownEntry();
    void announceShownRowSoon();
    bool refusesEmpty(int index, const QString& label);
    MasterEntry enteredEntry() const;

    MasterStore m_store;
    MasterFormTexts m_texts;
    db::RecordsetModel* m_model = nullptr;
    LeaveCheck* m_leaveCheck = nullptr;
    EscapeQuestion* m_escapeQuestion = nullptr;

    QVector<QLineEdit*> m_boxes;
    QVector<QLabel*> m_labels;
    QTableView* m_grid = nullptr;
    RecordBars* m_bars = nullptr;

    EditSession m_session;
    int m_row = -1; // the current entry; -1 when the master is empty
    QString m_codeBeforeEdit;
    storedrow::Row m_rowAtEdit; // the entry as stored when the edit began
};

} // namespace masters
