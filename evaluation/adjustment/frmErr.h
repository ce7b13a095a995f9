#pragma once
// The evaluator error check: one of three views (by evaluator, by evaluatee,
// by element), a category or an element scale, an evaluator, and the list of
// the view; "チェック" opens the rating-scale check list of the category.

#include "evaluation/adjustment/ErrorCheckStore.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
namespace db {
class RecordsetModel;
}

class frmErr : public ui::Form {
    Q_OBJECT
public:
    explicit frmErr(QWidget* parent = nullptr);

private:
    void switchView(adjustment::ErrorView view);
    void runList(adjustment::ErrorView view);
    void openCheckList();
    QString evaluatorCode() const;
    QString evaluatorName() const;

    adjustment::ErrorCheckStore m_store;
    QRadioButton* m_views[3] = {};
    QLabel* m_evaluatorLabel = nullptr;
    QLabel* m_choiceLabel = nullptr;
    QComboBox* m_categoryChoice = nullptr;
    QComboBox* m_scaleChoice = nullptr;
    QTableView* m_evaluatorGrid = nullptr;
    db::RecordsetModel* m_evaluators = nullptr;
    QPushButton* m_listButtons[3] = {};
    QPushButton* m_checkButton = nullptr;
};
