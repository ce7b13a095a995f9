#pragma once
// The confirmation list: the evaluatees of a category (or of one group or one
// grade) by adjusted score, each with a final rating chosen from the words of
// the scale; "確定(&U)" stores them, "確定一覧" and "評価別割合" print from the
// stored values.

#include "evaluation/adjustment/ConfirmationStore.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace adjustment {
class ConfirmationListModel;
}

class frmHKettei02 : public ui::Form {
    Q_OBJECT
public:
    explicit frmHKettei02(QWidget* parent = nullptr);

    // The column of the final rating (a choice of the scale's words), the
    // last one: 仮評価 before it is listed only under a restricted distribution.
    int finalColumn() const;
    // Rows shown whole at a time.
    static constexpr int kRowsInView = 10;
    static constexpr int kRowsPerPage = 3; // a click beside the scroll bar's thumb

    void done(int result) override;

private:
    void load();
    void fitWordColumns();
    void showTenRowsWhole();
    void pageByThreeRows();
    void chooseNextRating();
    void moveRating(Qt::Key key);
    void selectRating(int row);
    void enterRating(int row);
    void takeOpenChoice();
    bool holdsUnconfirmed();
    bool unconfirmedDropped();
    void store();
    void printCheckList();
    void printRankShares();
    QString heading() const;

    adjustment::ConfirmationStore m_store;
    adjustment::ListScope m_scope;
    QString m_categoryName;
    QString m_groupName;
    QString m_scale;
    bool m_correction = false;
    bool m_restricted = false;
    QStringList m_words;
    QStringList m_confirmedWords; // the ratings as stored by the last "確定(&U)" (or as loaded)
    QLabel* m_headingLabel = nullptr;
    QTableView* m_list = nullptr;
    adjustment::ConfirmationListModel* m_rows = nullptr;
    QRadioButton* m_byCode = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_rankSharesButton = nullptr;
};
