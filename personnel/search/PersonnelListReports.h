#pragma once
// The printed lists of the search forms: the employee list (社員台帳,
// 退職予定者一覧, 退職者一覧), the family list (家族情報一覧) and the
// qualification list (資格・免許保有状況一覧), each a document shown in the
// modal print preview.

#include "personnel/search/SearchListQueries.h"
#include "platform/report/Document.h"

class QWidget;

namespace personnel {

struct EmployeeList {
    QString title;   // "社員台帳", "退職予定者一覧" or "退職者一覧"
    ListQuery query; // employeeListQuery()
    ListDate date = ListDate::Hire;
    QString headerLine; // referenceDateLine() or retirementPeriodLine()
};

// "基準日：2000年4月1日".
QString referenceDateLine(const QDate& date);
// "2001年4月1日～2002年3月31日の退職者"; an invalid `from` leaves its part empty.
QString retirementPeriodLine(const QDate& from, const QDate& to);

report::Document employeeListDocument(db::CompanyConnection& conn, const EmployeeList& list,
                                      const QString& companyName);
report::Document familyListDocument(db::CompanyConnection& conn, ListScope scope, const QString& code,
                                    const QString& companyName);
report::Document qualificationListDocument(db::CompanyConnection& conn, ListScope scope, const QString& code,
                                           const QString& companyName);

// Shows a list document of the open company in the preview over `caller`,
// with the normal pointer, and returns when the preview closes.
void showListReport(const report::Document& document, QWidget* caller);

} // namespace personnel
