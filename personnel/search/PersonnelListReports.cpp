/*
 * Turns list statements into printable documents: each builder runs its statement as a spooled
 * query, gives the rows and a layout to a report::Document, binds layout controls to result
 * columns and sets the heading. The family and qualification lists share titledList; the employee
 * list is assembled on its own because it also carries a header line and names its heading labels.
 * The statements join 社員絞込, and the employee list also IdoChuusyutsuMax2, so those tables must be
 * filled for the wanted employees and date first. The finished document then goes to
 * showListReport.
 */
#include "personnel/search/PersonnelListReports.h"

#include "platform/base/Text.h"
#include "platform/report/Preview.h"
#include "platform/ui/Cursor.h"
#include "reports/DataReportJShain.h"
#include "reports/DataReportJkazoku.h"
#include "reports/DataReportJshikaku.h"

namespace personnel {

QString referenceDateLine(const QDate& date)
{
    return QStringLiteral("基準日：") + text::longDate(date);
}

QString retirementPeriodLine(const QDate& from, const QDate& to)
{
    return text::longDate(from) + QStringLiteral("～") + text::longDate(to) + QStringLiteral("の退職者");
}

report::Document employeeListDocument(db::CompanyConnection& conn, const EmployeeList& list, const QString& companyName)
{
    report::Document document(reports::dataReportJShainLayout(), conn.spooledQuery(list.query.sql, list.query.params));
    // Must be the same ListDate that employeeListQuery got: the statement selects either 入社日 or
    // 退職日, and Text6 is bound to that column by name.
    const bool hire = list.date == ListDate::Hire;
    // Each entry gives a text control, its label, the label's caption and the result column.
    // Columns are found by name, so the order may differ from the select list: 役職名 stands before
    // 所属大名 here but after 所属小名 in the statement. Renaming a column there must be repeated here.
    document.bindColumns({{"Text1", "Label1", "Code", "社員Code"},
                          {"Text2", "Label2", "性別", "性別"},
                          {"Text3", "Label3", "フリガナ", "フリガナ"},
                          {"Text4", "Label4", "氏　　名", "氏名"},
                          {"Text5", "Label5", "生年月日", "生年月日"},
                          {"Text6", "Label6", hire ? "入 社 日" : "退 職 日", hire ? "入社日" : "退職日"},
                          {"Text7", "Label7", "社員区分", "社員区分名"},
                          {"Text8", "Label8", "役　　職", "役職名"},
                          {"Text9", "Label9", "所 属 大", "所属大名"},
                          {"Text10", "Label10", "職　　種", "職種名"},
                          {"Text11", "Label11", "所 属 小", "所属小名"},
                          {"Text12", "Label12", "コ ー ス", "コース名"}});
    // Label1 to Label12 already hold the column captions, so title, company and header line go to
    // Label13, Label16 and Label15 of this layout.
    document.setHeading({.title = list.title,
                         .company = companyName,
                         .titleLabel = QStringLiteral("Label13"),
                         .companyLabel = QStringLiteral("Label16")});
    document.setCaption(QStringLiteral("Label15"), list.headerLine);
    return document;
}

namespace {

// A list of one title and company line over the rows of `query`.
report::Document titledList(db::CompanyConnection& conn, report::Layout layout, const ListQuery& query,
                            const QVector<report::Column>& columns, const QString& title, const QString& companyName)
{
    report::Document document(std::move(layout), conn.spooledQuery(query.sql, query.params));
    document.bindColumns(columns);
    // No label names are given, so the heading keeps its defaults for them, unlike in
    // employeeListDocument.
    document.setHeading({.title = title, .company = companyName});
    return document;
}

} // namespace

report::Document familyListDocument(db::CompanyConnection& conn, ListScope scope, const QString& code,
                                    const QString& companyName)
{
    // Label numbers jump from Label3 to Label7, so the pairs cannot be had by counting: Text4 goes
    // with Label7. フリガナ is the family member's reading, while 氏名 is the employee and 家族氏名 the
    // member.
    return titledList(conn, reports::dataReportJkazokuLayout(), familyListQuery(scope, code),
                      {{"Text1", "Label1", "社員Code", "社員Code"},
                       {"Text2", "Label2", "フリガナ", "フリガナ"},
                       {"Text3", "Label3", "続柄", "続柄"},
                       {"Text4", "Label7", "生年月日", "生年月日"},
                       {"Text5", "Label8", "同居", "同居"},
                       {"Text6", "Label9", "氏名", "氏名"},
                       {"Text7", "Label10", "家族氏名", "家族氏名"},
                       {"Text8", "Label11", "性別", "性別"},
                       {"Text9", "Label12", "扶養", "扶養"},
                       {"Text10", "Label13", "障害", "障害"}},
                      QStringLiteral("家族情報一覧"), companyName);
}

// An employee with three qualifications takes three rows, each repeating code and name; one
// without any takes none. `code` counts only for OneEmployee.
report::Document qualificationListDocument(db::CompanyConnection& conn, ListScope scope, const QString& code,
                                           const QString& companyName)
{
    return titledList(conn, reports::dataReportJshikakuLayout(), qualificationListQuery(scope, code),
                      {{"Text1", "Label1", "社員Code", "社員Code"},
                       {"Text2", "Label2", "氏名", "氏名"},
                       {"Text3", "Label3", "資格・免許", "資格・免許"},
                       {"Text4", "Label7", "業務必要性", "業務必要性"},
                       {"Text5", "Label8", "取得年月日", "取得年月日"}},
                      QStringLiteral("資格・免許保有状況一覧"), companyName);
}

void showListReport(const report::Document& document, QWidget* caller)
{
    // Must come before the preview, which is modal: a busy pointer set while the document was
    // built would otherwise stay until the user closes it.
    ui::restoreCursor();
    report::preview(document, caller);
}

} // namespace personnel
