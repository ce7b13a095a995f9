#pragma once
// The evaluation preparation form "データ作成": creates the preparation data
// of the current reference date for the current evaluation type, or deletes
// and creates it again, and leads on to the input/adjustment menu.

#include "evaluation/preparation/PreparationStore.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class frmHDatasakusei : public ui::Form {
    Q_OBJECT
public:
    explicit frmHDatasakusei(QWidget* parent = nullptr);

    bool prepared() const { return m_prepared; }

    void create(); // "　評価準備　データ作成(&S)"
    void change(); // "　評価準備　データ 変更(&H)"
    void next();   // "次へ(&F)"
    void cancel(); // "キャンセル(&C)"
    void done(int result) override;

private:
    enum class Handler { Create, Change };
    void runPreparation(Handler handler);
    void showState(bool prepared);
    void openMenuAndClose();
    preparation::PreparationStore store() const;

    // The road, reference date and evaluation type of the context, as the
    // form was built.
    const context::Road m_road;
    const QDate m_date;
    const QString m_typeKey;

    bool m_prepared = false;
    QPushButton* m_createButton;
    QPushButton* m_changeButton;
    QPushButton* m_nextButton;
    QLabel* m_createNote;
    QLabel* m_changeNote;
    QLabel* m_deleteWarning;
};
