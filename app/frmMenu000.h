#pragma once
// The main menu "メニュー": the root of every working road once a company is
// open. It writes the company's name into the status bar and prints the two
// lists of registered reference dates.

#include "formkit/MenuForm.h"
#include "platform/db/Db.h"
#include "reports/DataReportHData.h"

// The name panel 1 shows for the open company: 会社名 of the company record,
// or `folderName` when the record is missing or has no name.
QString companyNameForStatus(db::CompanyConnection& conn, const QString& folderName);

class frmMenu000 : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenu000(QWidget* parent = nullptr);

    // "設計" and "入力・調整・結合".
    void printList(reports::ReferenceDateList list);

private:
    void done(int result) override;
};
