#pragma once
// The spreadsheets of the search form: the employee, family and qualification
// lists written as .xlsx workbooks into the company folder and opened with the
// desktop's spreadsheet application.

#include "common/SheetExport.h"
#include "personnel/search/SearchListQueries.h"

namespace personnel {

// One sheet: a header row, then one row per result row, column c from the
// statement's column c; the list's name names the sheet and its file.
using SheetData = sheets::Sheet;

// The 30 columns of the employee sheet; the headers of the free items are the
// names the company gave them (empty without a company record).
SheetData employeeSheet(db::CompanyConnection& conn, ListScope scope, const QString& code);
// The 10 columns of the family sheet and the 5 of the qualification sheet.
SheetData familySheet(db::CompanyConnection& conn, ListScope scope, const QString& code);
SheetData qualificationSheet(db::CompanyConnection& conn, ListScope scope, const QString& code);

// Writes the sheet into `folder` as "<list name>_<yyyy年M月d日>.xlsx" (with
// " (2)", " (3)" ... when that file exists, so that no earlier export is
// overwritten) and opens it with the desktop's application; a file that could
// not be written is reported, and a file no application opened is named.
// Returns the path written, or "".
QString exportSheet(const SheetData& sheet, const QString& folder, const QDate& date);

} // namespace personnel
