#pragma once
// The statements of the personnel tables: the master lists of their choice
// fields, and the writes of rows of one employee in a table keyed by the
// employee's code and one column more (異動日, 続柄, 資格・免許). The table and column names are
// the program's own; every value is bound.

#include "common/Refusal.h"
#include "common/StoredRow.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

#include <functional>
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
    // `columns` are the table's columns in the order its rows are read.
    EmployeeRows(db::CompanyConnection& conn, QString table, QStringList columns, QString employeeCode);

    // The row at `row` of rows read with the table's columns, as an edit of
    // it compares it when it is written.
    storedrow::Row rowAsRead(const db::Recordset& rows, int row) const;

    // A check a write runs first, in its transaction: its refusal, and
    // nothing written, when what another user did meanwhile makes the values
    // wrong.
    using Check = std::function<MaybeRefusal()>;

    // Each write is one transaction.
    // Adds a row of the employee with these columns (社員Code is the employee's);
    // the refusal, and nothing written, when another user deleted the
    // employee meanwhile.
    MaybeRefusal insert(const QStringList& columns, const db::Params& values, const Check& check = {});
    // Writes these columns of the row `read` if it is still stored as read;
    // the refusal, and nothing written, when another user changed or deleted
    // it meanwhile.
    MaybeRefusal update(const storedrow::Row& read, const QStringList& columns, const db::Params& values,
                        const Check& check = {});
    // Deletes the row `read` if it is still stored as read; the refusal, and
    // nothing deleted, when another user changed or deleted it meanwhile.
    MaybeRefusal remove(const storedrow::Row& read);

private:
    db::CompanyConnection& m_conn;
    QString m_table;
    QStringList m_columns;
    QString m_code;
};

} // namespace personnel
