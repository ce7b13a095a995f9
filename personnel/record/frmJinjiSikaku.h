#pragma once
// The qualifications and licences "資格・免許保有状況" of one employee: one row
// at a time in the fields and all of them in a grid kept on the same row.

#include "personnel/record/RecordFrame.h"
#include "personnel/record/SikakuStore.h"

class QLabel;
class QLineEdit;

class MasterCombo;

namespace personnel {

class CodeOptionGroup;

} // namespace personnel

class frmJinjiSikaku : public personnel::EmployeeRowsFrame {
    Q_OBJECT
public:
    explicit frmJinjiSikaku(QWidget* parent = nullptr);

    MasterCombo* qualificationChoice() const { return m_qualification; }
    QLineEdit* acquiredBox() const { return m_acquired; }
    personnel::CodeOptionGroup* necessityGroup() const { return m_necessity; }

    // validateQualificationField for the qualification and the date.
    bool validateQualificationField(QWidget* control);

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
    void load();
    bool dateSwitchOn() const;
    personnel::QualificationInputState inputState() const;

    personnel::SikakuStore m_store;
    QDate m_birthDate; // the stored one, read when the form loads
    personnel::InputSwitches m_switch;
    QString m_qualificationAtEditStart;
    storedrow::Row m_rowAtEdit; // the row as stored when the edit began

    MasterCombo* m_qualification = nullptr;
    QLineEdit* m_acquired = nullptr;
    personnel::CodeOptionGroup* m_necessity = nullptr;
    QLabel* m_birthDateLabel = nullptr;
};
