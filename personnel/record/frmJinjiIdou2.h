#pragma once
// The transfer history "異動履歴" of one employee, newest first, with master
// lists that offer, while a row is entered, only the entries in use on its
// transfer date.

#include "personnel/record/IdouStore.h"
#include "personnel/record/RecordFrame.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class MasterCombo;

class frmJinjiIdou2 : public personnel::EmployeeRowsFrame {
    Q_OBJECT
public:
    explicit frmJinjiIdou2(QWidget* parent = nullptr);

    // textField(0) 異動日, (2) 等級; the comment is commentBox().
    QLineEdit* textField(int index) const { return index == 0 ? m_date : m_grade; }
    QPlainTextEdit* commentBox() const { return m_comment; }
    MasterCombo* listField(int index) const { return m_lists[index]; }
    QLabel* gradeDetailLabel(int index) const { return index == 1 ? m_payStep : m_ratingWord; }
    QDate transferDateAtEditStart() const { return m_dateAtEditStart; }

    // Entering list field `index`: rebuilds its list for the transfer date.
    // True when it turned the user away (a message, the focus sent on).
    bool listEntered(int index);
    // What leaving a field does: true when the focus must stay.
    bool dateRefused();
    bool gradeRefused();
    bool listRefused(int index);

protected:
    void showRow() override;
    void clearForNewRow() override;
    bool beginEdit() override;
    void setInputsEnabled(bool enabled) override;
    QWidget* firstInput() const override;
    personnel::RowSave inputsToSave() override;
    personnel::RecordRows readRows() override;
    QString keyColumn() const override;
    QString deletionQuestion() const override;
    std::function<MaybeRefusal()> shownRowDeletion() override;

private:
    void buildFields();
    void buildNote();
    void load();
    bool enterSection();
    void showListOn(int index, const QDate& date);
    bool narrowList(int index, const QDate& date);
    void restoreWholeLists();
    void listSections(const QVariant& department, const db::Recordset& sections);
    void showSectionsOf(const QVariant& department, const QVariant& section);
    void departmentLeft();
    bool inputChecked() const;
    void refuseToDate(const QString& text);

    personnel::IdouStore m_store;
    const QDate m_hireDate; // the employee's, as the record form handed it over
    personnel::InputSwitches m_switches;
    QDate m_dateAtEditStart;
    storedrow::Row m_rowAtEdit;   // the row as stored when the edit began
    QString m_sectionsDepartment; // the department whose sections the section field lists

    QLineEdit* m_date = nullptr;
    QLineEdit* m_grade = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    std::array<MasterCombo*, personnel::kIdouListCount> m_lists{};
    std::array<bool, personnel::kIdouListCount> m_narrowed{}; // lists that hold the entries of one date only
    QLabel* m_payStep = nullptr;
    QLabel* m_ratingWord = nullptr;
};
