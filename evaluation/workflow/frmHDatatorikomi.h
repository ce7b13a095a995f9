#pragma once
// The reference-date form "人事データ取込": registers a new reference date
// with its age and service calculation dates, or picks a registered one, and
// builds the reference-date snapshot for it; it also deletes a registered
// date with all its evaluation data. A taken date becomes the current
// reference date, and on the input/adjustment road the preparation form opens
// once this form has closed.

#include "evaluation/workflow/ReferenceDateStore.h"
#include "platform/ui/Form.h"

#include <array>

class EscapeQuestion;
class LeaveCheck;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace db {
class RecordsetModel;
}

class frmHDatatorikomi : public ui::Form {
    Q_OBJECT
public:
    // The result of the form when a date was taken.
    static constexpr int DateTaken = 2;

    explicit frmHDatatorikomi(QWidget* parent = nullptr);

    // Opens the form over `opener` and, when it took a date on the
    // input/adjustment road, shows the date in the status bar and opens the
    // preparation form over `opener`.
    static void openRoad(QWidget* opener);

    // The text of the status bar's reference-date panel for a date.
    static QString referenceDatePanelText(const QDate& date);

    enum class State { Start, NewDate, Pick };
    State state() const { return m_state; }

    // The buttons' handlers.
    void startNewDate(); // "新規取込ﾃﾞｰﾀ(&N)"
    // "既存ﾃﾞｰﾀ　読込(&R)": the registered dates, the oldest picked, or `keep`
    // while it is listed.
    void startPick(const QDate& keep = QDate());
    void cancel();           // either "キャンセル(&C)"
    void takeNewDate();      // "ﾃﾞｰﾀ取込(&I)"
    void takePickedDate();   // "ﾃﾞｰﾀ読込(&I)"
    void deletePickedDate(); // "削除(&D)"

    QLineEdit* dateBox(workflow::DateField field) const { return m_dateBoxes[static_cast<int>(field)]; }
    // Picks the row of the date list (-1: none); the shown dates, oldest first;
    // the picked one as shown.
    void pick(int row);
    QStringList listedDates() const;
    QString pickedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the controls of the state, gives `focus` the keyboard, and then
    // hides those of the state before.
    void showState(State state, QWidget* focus = nullptr);
    bool refusesBox(workflow::DateField field);
    void enterPressed(workflow::DateField field);
    void refreshList(const QDate& keep);
    QDate pickedDate() const;
    void finish(const workflow::TakenDate& taken);
    workflow::ReferenceDateStore store() const;

    // The road and the evaluation type of the context, as the form was built.
    const context::Road m_road;
    const QString m_typeCode;
    const QString m_typeName;
    State m_state = State::Start;
    QPushButton* m_newDateButton;
    QPushButton* m_pickButton;
    QLabel* m_hint;
    std::array<QLabel*, 3> m_dateLabels{};
    std::array<QLineEdit*, 3> m_dateBoxes{};
    QListView* m_dateList;
    std::array<QPushButton*, 2> m_cancelButtons{};
    std::array<QPushButton*, 2> m_takeButtons{};
    QPushButton* m_closeButton;
    QPushButton* m_deleteButton;
    db::RecordsetModel* m_dates;
    LeaveCheck* m_leaveCheck;
    EscapeQuestion* m_escape;
};
