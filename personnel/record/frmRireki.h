#pragma once
// The personnel record "履歴書": one employee's record at a time in its fields,
// all of the chosen employees in a small grid, and the way to the employee's
// transfer history, family members and qualifications.

#include "personnel/record/RecordFrame.h"
#include "personnel/record/RirekiStore.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class MasterCombo;

namespace personnel {

class CodeOptionGroup;
class ReadingModeFrame;

} // namespace personnel

class frmRireki : public personnel::RecordFrame {
    Q_OBJECT
public:
    explicit frmRireki(QWidget* parent = nullptr);

    context::RecordOpening openingMode() const { return m_mode; }
    QLineEdit* textField(int index) const { return m_textFields[index]; }
    MasterCombo* choiceField(int index) const { return m_combos[index]; }
    QLabel* captionLabel(int index) const { return m_captionLabels[index]; }
    // Groups 0 性別, 1 婚姻区分, 2 世帯主区分.
    personnel::CodeOptionGroup* optionGroup(int index) const { return m_groups[index]; }
    QLabel* ageLabel() const { return m_age; }
    QLabel* serviceLabel() const { return m_service; }
    QPushButton* transferButton() const { return m_transferButton; }
    QPushButton* familyButton() const { return m_familyButton; }
    QPushButton* qualificationButton() const { return m_qualificationButton; }
    personnel::ReadingModeFrame* readingMode() const { return m_readingMode; }
    QString employeeCodeAtEditStart() const { return m_codeAtEditStart; }

    // What leaving a field does: true when the focus must stay.
    bool textFieldRefused(int index);
    bool choiceRefused(int index);

    // The sub-form buttons: set the current employee and open the form.
    void openSubForm(const QString& name);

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
    bool mayAdd() const override;
    void browseStateChanged(bool browsing) override;
    void saveRefused() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildFields();
    void buildChoices();
    void buildGroups();
    void buildSubTablePanel();
    void setTabOrderOfFields();
    void load();
    std::array<db::Recordset, personnel::kChoiceCount> readChoiceLists();
    void showChoiceLists(const std::array<db::Recordset, personnel::kChoiceCount>& lists);
    void greySwitchedOff();
    bool switchOn(int switchColumn) const;
    void codeTyped();
    void showAges();
    void setGroupsFromRow(const db::Recordset& row);

    personnel::RirekiStore m_store;
    context::RecordOpening m_mode;
    QString m_oneCode;
    QString m_codeAtEditStart;
    bool m_openingAnnounced = false;
    personnel::InputSwitches m_switches;
    db::Recordset m_shownRow;   // the whole row of the employee the fields show
    storedrow::Row m_rowAtEdit; // the row as stored when the edit began

    std::array<QLineEdit*, personnel::kTextFieldCount> m_textFields{};
    std::array<MasterCombo*, personnel::kChoiceCount> m_combos{};
    std::array<QLabel*, 19> m_captionLabels{};
    std::array<QLabel*, 5> m_freeItemCaptions{}; // what a screen reader names the free items by
    std::array<personnel::CodeOptionGroup*, 3> m_groups{};
    personnel::ReadingModeFrame* m_readingMode = nullptr;
    QLabel* m_age = nullptr;
    QLabel* m_service = nullptr;
    QPushButton* m_transferButton = nullptr;
    QPushButton* m_familyButton = nullptr;
    QPushButton* m_qualificationButton = nullptr;
};
