#pragma once
// The statements of the personnel tables: the master lists of their choice
// fields, and the writes of rows of one employee in a table keyed by the
// employee's code and one column more (異動日, 続柄, 資格・免許). The table and column names are
// the program's own; every value is bound.

#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

#include <span>

namespace personnel {

// The names of a table's columns as the program spells them.
QStringList columnNames(std::span<const char* const> columns);
// The whole list of a code master: Code and its name column, by Code.
db::Recordset masterList(db::CompanyConnection& conn, const QString& master, const QString& nameColumn);
// "INSERT INTO <table> (a,b) VALUES (?,?)"
QString insertStatement(const QString& table, const QStringList& columns);
// "a = ?,b = ?"
QString assignmentList(const QStringList& columns);

class EmployeeRows {
public:
    // `missingRow` is the error of an update that finds no row.
    EmployeeRows(db::CompanyConnection& conn, QString table, QString keyColumn, QString employeeCode,
                 QString missingRow);

    // Each write is one transaction.
    // Adds a row of the employee with these columns (社員Code is the employee's).
    void insert(const QStringList& columns, const db::Params& values);
    // Writes these columns of the employee's row whose key was `key`; throws
    // when there is no such row.
    void update(const QVariant& key, const QStringList& columns, const db::Params& values);
    void remove(const QVariant& key);

private:
    db::CompanyConnection& m_conn;
    QString m_table;
    QString m_keyColumn;
    QString m_code;
    QString m_missingRow;
};

} // namespace personnel
