#pragma once
// The time-series form "時系列評価結果": the current reference date, up to six
// registered dates, the employees of a grade or position (all, or one picked
// from the list), the total score or one element's score; then the list, the
// rating-scale check or the workbook of the results. The rules and the SQL
// are the store's (HistoryStore); the form shows and forwards.

#include "evaluation/history/HistoryStore.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <array>

class LeaveCheck;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QTableView;

namespace db {
class RecordsetModel;
}

class frmHKatsuyou02 : public ui::Form {
    Q_OBJECT
public:
    explicit frmHKatsuyou02(QWidget* parent = nullptr);
    ~frmHKatsuyou02() override;

    enum class Output { List, Check, Workbook };

    // The three commands: "一覧表", "チェック", "Excel にデータを送る".
    void runOutput(Output output);

    // The choices as the run reads them.
    history::Conditions conditions() const;

    // Tests and the commands: the fields as the user sets them.
    void setCurrentDate(const QString& typed);    // types and leaves 基準日【現在】
    bool chooseDate(int slot, const QDate& date); // false when the date was refused
    void resetDates();                            // "やり直し", asking first when a date is chosen
    void setSelection(history::Selection selection);
    void setScope(history::Scope scope);
    void setMode(history::ScoreMode mode);
    void enterGrade(const QString& grade);    // types and leaves the grade
    void choosePosition(const QString& code); // picks and leaves the position
    void pickEmployee(int row);
    void chooseSheet(const QString& code);
    void chooseElement(const QString& code);

    QStringList listedDates(int slot) const; // as shown
    QStringList listedEmployees() const;     // codes
    bool employeeListShown() const;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void buildDateFields();
    void buildChoices();
    void buildElementChoice();
    void buildCommands();
    void applyModes();
    void refillDateLists();
    bool refusesCurrentDate();
    void fillEmployees();
    void showFirstEmployee();
    void showElements();
    QString chosenPositionCode() const; // "" while none is chosen
    bool focusFirstEmptyDate();         // true when it moved the focus
    int firstEmptyDate() const;         // kSlots when all six hold a date
    // The dates of the six choices; invalid where none is chosen.
    std::array<QDate, history::kSlots> chosenDates() const;
    // The checks of a picked date, run once as its choice is left: true when
    // it was refused (shown, and the choice emptied).
    bool refusesDate(int slot);
    bool refusesUncheckedDate(); // every picked date not yet checked
    // The run checks, the snapshot and the kinds of the dates; nullopt when
    // the run was refused (the refusal shown).
    std::optional<history::Run> passedRun();
    void sendToWorkbook(const history::Run& run);

    QDate m_currentDate;
    LeaveCheck* m_leave;
    QLineEdit* m_currentDateBox;
    std::array<QComboBox*, history::kSlots> m_dateChoices{};
    std::array<bool, history::kSlots> m_unchecked{}; // picked since its last check
    // The control the focus stood on before its latest move: while a control
    // takes the focus, the one it came from.
    QPointer<QWidget> m_focusBefore;
    QMetaObject::Connection m_focusWatch;
    QPushButton* m_resetDatesButton;
    QRadioButton* m_one;
    QRadioButton* m_all;
    QRadioButton* m_byGrade;
    QRadioButton* m_byPosition;
    QRadioButton* m_total;
    QRadioButton* m_byElement;
    QLabel* m_filterLabel;
    QLineEdit* m_gradeBox;
    QComboBox* m_positionChoice;
    QTableView* m_employeeGrid;
    QLabel* m_sheetLabel;
    QListView* m_sheetList;
    QLabel* m_arrow;
    QLabel* m_elementLabel;
    QListView* m_elementList;
    QLabel* m_sheetNote;
    db::RecordsetModel* m_positions;
    db::RecordsetModel* m_employees;
    db::RecordsetModel* m_sheets;
    db::RecordsetModel* m_elements;
};
