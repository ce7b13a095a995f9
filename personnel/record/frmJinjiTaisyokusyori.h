#pragma once
// The retirement "退職処理": records the retirement date of the employee the
// search chose, after the user has confirmed it.

#include "personnel/record/TaisyokuStore.h"
#include "platform/ui/Form.h"

class EscapeQuestion;
class QLabel;
class QLineEdit;
class QPushButton;

class frmJinjiTaisyokusyori : public ui::Form {
    Q_OBJECT
public:
    explicit frmJinjiTaisyokusyori(QWidget* parent = nullptr);

    QLabel* codeLabel() const { return m_code; }
    QLabel* nameLabel() const { return m_name; }
    QLineEdit* dateBox() const { return m_date; }
    QPushButton* retireButton() const { return m_retireButton; }

    // "退職処理(&T)": checks the date, asks, records and closes. A row that
    // another user changed or deleted since the form opened is not written:
    // the form says so and stays open with the date typed.
    void recordRetirement();
    // Leaving the date field: true when the focus must stay.
    bool dateRefused();

private:
    void load();
    void done(int result) override;

    personnel::TaisyokuStore m_store;
    QString m_employeeCode;
    storedrow::Row m_read; // the employee's row as stored when the form opened
    QDate m_hired;
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLineEdit* m_date = nullptr;
    QPushButton* m_retireButton = nullptr;
    EscapeQuestion* m_escape = nullptr;
};
