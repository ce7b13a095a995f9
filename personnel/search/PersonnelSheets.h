#pragma once
// The spreadsheets of the search form: the employee, family and qualification
// lists, which sheets::exportSheet writes as .xlsx workbooks into the company
// folder and opens with the desktop's spreadsheet application.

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

} // namespace personnel
