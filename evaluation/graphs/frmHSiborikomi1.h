#pragma once
// The evaluatee search "検索条件": lists the evaluatees of the current sheet
// at the reference date by conditions and takes one. For the result graphs
// the choice opens the graph chooser; on the evaluator check it tells
// whether every evaluation order of the sheet has an evaluator.

#include "evaluation/graphs/EvaluateeSearchStore.h"
#include "platform/ui/Form.h"

#include <array>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
struct MasterChoices;

namespace db {
class RecordsetModel;
}

class frmHSiborikomi1 : public ui::Form {
    Q_OBJECT
public:
    enum class Purpose { ResultGraphs, EvaluatorCheck };

    explicit frmHSiborikomi1(QWidget* parent = nullptr, Purpose purpose = Purpose::ResultGraphs);
    ~frmHSiborikomi1() override;

    QLineEdit* codeField() const { return m_searchFields[0]; }
    QLineEdit* readingField() const { return m_searchFields[1]; }
    QRadioButton* sexOption(int index) const { return m_sex[index]; }
    QComboBox* masterCombo(int index) const { return m_masterCombos[index]; }
    QString countText() const;
    int listedCount() const;
    void chooseRow(int row);

    // "対象者リストの表示(&F)", "キャンセル(&C)", "対象者を選択　次へ(&I)".
    void listEvaluatees();
    // Focus on a master combo (0 社員区分 .. 5 コース).
    void enterCombo(int k);
    void cancel();
    void chooseEvaluatee();

protected:
    // Back from the graphs: the list keeps the focus.
    void onActivate() override;

private:
    MasterChoices masterChoices();
    void fillMasters();
    void fillSections();
    void codeChanged();
    graphs::SearchConditions conditions() const;

    Purpose m_purpose;
    std::unique_ptr<graphs::EvaluateeSearchStore> m_store;
    QString m_typeKey;
    std::array<QLineEdit*, 2> m_searchFields{};
    std::array<QRadioButton*, 3> m_sex{};
    QButtonGroup* m_sexGroup = nullptr;
    std::array<QComboBox*, 6> m_masterCombos{};
    QLabel* m_countCaption;
    QLabel* m_countLabel;
    QTableView* m_evaluateeGrid;
    db::RecordsetModel* m_list;
};
