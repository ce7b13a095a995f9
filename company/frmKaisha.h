#pragma once
// The company information "会社情報": edits the company's one record, with the
// display names of the five free masters.

#include "company/CompanyInfoStore.h"
#include "platform/ui/Form.h"

#include <array>
#include <optional>

class LeaveCheck;
class QLineEdit;
class QPushButton;

class frmKaisha : public ui::Form {
    Q_OBJECT
public:
    explicit frmKaisha(QWidget* parent = nullptr);

    QLineEdit* fieldBox(int index) const { return m_fieldBoxes[index]; }

    // "更新(&U)": checks every field (the first refused one shows its message
    // and takes the focus), asks, writes the record and closes. A record that
    // another user changed since the form opened is not written: the form
    // says so and stays open with its input.
    void updateRecord();

    // What leaving field `index` does: true when the focus must stay.
    bool leaveRefused(int index);

private:
    void enterPressed(int index);
    void done(int result) override;

    company::CompanyInfoStore m_store;
    std::optional<storedrow::Row> m_record; // the record as stored when the form opened
    std::array<QLineEdit*, company::kCompanyFieldCount> m_fieldBoxes{};
    LeaveCheck* m_leaveCheck;
    QPushButton* m_cancelButton;
};
