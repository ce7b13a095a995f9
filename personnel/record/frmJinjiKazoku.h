#pragma once
// The family members "家族情報" of one employee: one member at a time in the
// fields and all of them in a grid kept on the same member.

#include "personnel/record/KazokuStore.h"
#include "personnel/record/RecordFrame.h"

#include <array>

class QLineEdit;

class MasterCombo;

namespace personnel {

class CodeOptionGroup;
class ReadingModeFrame;

} // namespace personnel

class frmJinjiKazoku : public personnel::EmployeeRowsFrame {
    Q_OBJECT
public:
    explicit frmJinjiKazoku(QWidget* parent = nullptr);

    // textField(2) 氏名, (3) フリガナ, (6) 生年月日.
    QLineEdit* textField(int index) const;
    MasterCombo* relationChoice() const { return m_relation; }
    // Groups 0 性別, 1 扶養, 2 同居, 3 障害.
    personnel::CodeOptionGroup* optionGroup(int index) const { return m_groups[index]; }
    personnel::ReadingModeFrame* readingMode() const { return m_readingMode; }
    QString relationshipCodeAtEditStart() const { return m_relationAtEditStart; }

    // validateFamilyField for the name, reading, relationship and birth date.
    bool validateFamilyField(QWidget* control);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void buildGroups();
    void load();
    bool switchOn(const QString& name) const;
    personnel::FamilyInputState inputState() const;
    void enterFromLastGroup();

    personnel::KazokuStore m_store;
    personnel::InputSwitches m_switches;
    QString m_relationAtEditStart;
    storedrow::Row m_rowAtEdit; // the row as stored when the edit began

    QLineEdit* m_name = nullptr;
    QLineEdit* m_kana = nullptr;
    QLineEdit* m_birth = nullptr;
    MasterCombo* m_relation = nullptr;
    std::array<personnel::CodeOptionGroup*, 4> m_groups{};
    personnel::ReadingModeFrame* m_readingMode = nullptr;
};
