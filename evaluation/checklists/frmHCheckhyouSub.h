#pragma once
// The check list form "チェック一覧": offers the choices of the list its
// opener selected, checks them, writes them into the current context and runs
// the list in its all-rows or flagged variant, showing the report over
// itself. It stays open for further runs until "戻る".

#include "evaluation/checklists/CheckListFormStore.h"
#include "platform/ui/Form.h"

#include <memory>

class LeaveCheck;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
namespace db {
class RecordsetModel;
}

class frmHCheckhyouSub : public ui::Form {
    Q_OBJECT
public:
    explicit frmHCheckhyouSub(QWidget* parent = nullptr);
    ~frmHCheckhyouSub() override;

    void runAllRows() { run(checklists::Variant::AllRows); }
    void runFlagged() { run(checklists::Variant::Flagged); }

    QLabel* m_typeLabel = nullptr;
    QLabel* m_secondChoiceLabel = nullptr;
    QLabel* m_firstChoiceLabel = nullptr;
    QComboBox* m_firstChoice = nullptr;
    QComboBox* m_secondChoice = nullptr;
    QGroupBox* m_displayFrame = nullptr;
    QRadioButton* m_wordsOption = nullptr;
    QRadioButton* m_scoresOption = nullptr;
    QListView* m_typeList = nullptr;
    QPushButton* m_allRowsButton = nullptr;
    QPushButton* m_flaggedButton = nullptr;
    QPushButton* m_backButton = nullptr;

private:
    void buildControls();
    void buildChoices();
    void loadChoices();
    void run(checklists::Variant variant);
    void writeChoices();
    bool refuses(const QString& typeKey);
    checklists::ListChoice choice(const QString& typeKey) const;
    checklists::ListTexts texts() const;
    QString boundCode(const QComboBox* combo, const db::RecordsetModel* model) const;
    QString typeKey() const;
    QString typeName() const;

    // What the form reads of the context when it is built.
    std::optional<checklists::CheckList> m_list;
    bool m_designMode = false;
    bool m_multiRaters = false;
    QDate m_referenceDate;
    QString m_typeKey, m_typeName;
    QString m_adjustmentCategoryCode, m_adjustmentCategoryName;
    std::unique_ptr<checklists::CheckListFormStore> m_store;
    db::RecordsetModel* m_first = nullptr;
    db::RecordsetModel* m_second = nullptr;
    db::RecordsetModel* m_types = nullptr;
    LeaveCheck* m_leaveCheck = nullptr;
};
