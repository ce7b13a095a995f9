#pragma once
// The retirement "退職処理": records the retirement date of the employee the
// search chose, after the user has confirmed it.

#include "personnel/record/TaisyokuStore.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace personnel {

class frmJinjiTaisyokusyori : public ui::Form {
    Q_OBJECT
public:
    explicit frmJinjiTaisyokusyori(QWidget* parent = nullptr);

    QLabel* Label4() const { return m_code; }
    QLabel* Label5() const { return m_name; }
    QLineEdit* Text1() const { return m_date; }
    QPushButton* Command1() const { return m_command1; }

    // "退職処理(&T)": checks the date, asks, records and closes.
    void recordRetirement();
    // Leaving the date field: true when the focus must stay.
    bool dateRefused();

private:
    void load();
    void done(int result) override;

    TaisyokuStore m_store;
    QString m_employeeCode;
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLineEdit* m_date = nullptr;
    QPushButton* m_command1 = nullptr;
};

} // namespace personnel
