#pragma once
// The spreadsheets of the search form: the employee, family and qualification
// lists written as .xlsx workbooks into the company folder and opened with the
// desktop's spreadsheet application.

#include "personnel/search/SearchListQueries.h"

#include <QList>
#include <functional>

namespace personnel {

// One sheet: a header row, then one row per result row, column c from the
// statement's column c. Dates show as yyyy年m月d日.
struct SheetData {
    QString listName; // names the sheet and its file
    QStringList headers;
    db::Recordset rows;
    QList<int> dateColumns; // 0-based
};

// The 30 columns of the employee sheet; the headers of the free items are the
// names the company gave them (empty without a company record).
SheetData employeeSheet(db::CompanyConnection& conn, ListScope scope, const QString& code);
// The 10 columns of the family sheet and the 5 of the qualification sheet.
SheetData familySheet(db::CompanyConnection& conn, ListScope scope, const QString& code);
SheetData qualificationSheet(db::CompanyConnection& conn, ListScope scope, const QString& code);

// "<folder>/<list name>_<yyyy年M月d日>.xlsx", or with " (2)", " (3)" ... before
// the suffix when that file exists, so that no earlier export is overwritten.
QString sheetPath(const QString& folder, const QString& listName, const QDate& date);

// Writes the workbook. False, with the reason in *error, when it could not be
// written.
bool writeSheet(const SheetData& sheet, const QString& path, QString* error);

// Writes the sheet into `folder` under its name and `date` and opens it with
// the desktop's application; a file that could not be written is reported, and
// a file no application opened is named. Returns the path written, or "".
QString exportSheet(const SheetData& sheet, const QString& folder, const QDate& date);

// Replaces the opening of written sheets (tests); an empty opener restores
// the desktop's.
void setSheetOpener(std::function<bool(const QString&)> opener);

} // namespace personnel
