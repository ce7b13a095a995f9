#pragma once
// Carries a change of an employee's code, or the employee's deletion, into
// every table that names the employee: the transfer history, family members,
// qualifications, the search list and the confirmed evaluation results of
// the basic file, the evaluation tables, and the tables of the wage and bonus
// files when the company has them. Runs inside the caller's transaction on
// the company connection, so that all of it is kept or none of it; the first
// failing statement throws db::DbError.

#include "platform/db/Db.h"

#include <QString>

#include <vector>

namespace personnel {

// One table and column that names an employee. A change rewrites the column
// at `rewriteOrdinal` (counted from 0 as "select *" gives the columns) in the
// rows whose `selectBy` holds the old code, and the name at `nameOrdinal`
// when there is one (-1: none); a deletion deletes those rows.
struct EmployeeCodeColumn {
    QString schemaName; // "" basic file (linked), "main" evaluation file, "wage", "bonus"
    QString table;
    QString selectBy;
    int rewriteOrdinal;
    int nameOrdinal = -1;
};

// Every column the propagation reaches on this connection, in the order it
// rewrites them (the wage and bonus tables only when their files are attached);
// a wage or bonus file that is present but cannot be opened throws DbError.
std::vector<EmployeeCodeColumn> employeeCodeColumns(const db::CompanyConnection& conn);

// The old code becomes the new one everywhere; `name` is written where a
// table keeps the employee's name. The personnel record itself is the
// caller's.
void carryCodeChange(db::CompanyConnection& conn, const QString& oldCode, const QString& newCode, const QString& name);

// Writes `name` where a table keeps the name of the employee of `code`: an
// edit that keeps the code and changes the name.
void carryNameChange(db::CompanyConnection& conn, const QString& code, const QString& name);

// Deletes the employee's own rows (those whose 社員Code is the employee's);
// rows that name the employee only as an evaluator of others stay. The
// personnel record itself is the caller's.
void carryDeletion(db::CompanyConnection& conn, const QString& code);

} // namespace personnel
