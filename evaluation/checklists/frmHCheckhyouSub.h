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
namespace db { class RecordsetModel; }

class frmHCheckhyouSub : public ui::Form {
    Q_OBJECT
public:
    explicit frmHCheckhyouSub(QWidget* parent = nullptr);
    ~frmHCheckhyouSub() override;

    void runAllRows() { run(checklists::Variant::AllRows); }
    void runFlagged() { run(checklists::Variant::Flagged); }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* DataCombo1 = nullptr;
    QComboBox* DataCombo2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QListView* DataList1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;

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
