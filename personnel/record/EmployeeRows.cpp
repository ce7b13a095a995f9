/*
 * Builds the SQL text of the personnel tables and runs the writes of one employee's rows, each
 * inside a transaction. A caller takes a row with rowAsRead when an edit starts and hands it back
 * to update or remove, which write only if the stored row still matches it. A refusal leaves the
 * transaction through a variable the lambda captures by reference, so a refused write returns
 * normally, and an empty result means the write was done.
 */
#include "personnel/record/EmployeeRows.h"

#include "personnel/record/RirekiStore.h"
#include "platform/db/StoredTypes.h"

namespace personnel {

QStringList columnNames(std::span<const char* const> columns)
{
    QStringList names;
    for (const char* column : columns)
        names << QString::fromUtf8(column);
    return names;
}

db::Recordset masterList(db::CompanyConnection& conn, const QString& master, const QString& nameColumn)
{
    return conn.query(QStringLiteral("select Code,%1 from %2 Order by %3")
                          .arg(nameColumn, master, db::numericCodeOrder(QStringLiteral("Code"))));
}

// Only names go into the text. The caller binds one value per column, in the order of the columns.
QString insertStatement(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
}

QString assignmentList(const QStringList& columns)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + QStringLiteral(" = ?");
    return assignments.join(u',');
}

EmployeeRows::EmployeeRows(db::CompanyConnection& conn, QString table, QStringList columns, QString employeeCode)
    : m_conn(conn), m_table(std::move(table)), m_columns(std::move(columns)), m_code(std::move(employeeCode))
{
}

storedrow::Row EmployeeRows::rowAsRead(const db::Recordset& rows, int row) const
{
    return storedrow::fromRecordset(m_table, m_columns, rows, row);
}

MaybeRefusal EmployeeRows::insert(const QStringList& columns, const db::Params& values, const Check& check)
{
    // 社員Code is put first in both lists, so that name and value stay paired; callers must leave it
    // out of their own columns.
    const QStringList names = QStringList{QStringLiteral("社員Code")} + columns;
    const db::Params params = db::Params{m_code} + values;
    MaybeRefusal refusal;
    db::inWritingTransaction(m_conn, m_table, [&] {
        // A row of an employee another user deleted would be stored for
        // nobody, and shown under whoever is given the code next.
        if (!RirekiStore(m_conn).codeExists(m_code)) {
            refusal = storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
            return;
        }
        // The assignment keeps the refusal and ends the lambda before the INSERT; an empty Check
        // is skipped.
        if (check && (refusal = check()))
            return;
        m_conn.execute(insertStatement(m_table, names), params);
    });
    return refusal;
}

MaybeRefusal EmployeeRows::update(const storedrow::Row& read, const QStringList& columns, const db::Params& values,
                                  const Check& check)
{
    MaybeRefusal refusal;
    db::inWritingTransaction(m_conn, m_table, [&] {
        // The check comes before the comparison with the stored row, so its refusal is the one
        // returned when both would refuse.
        if (check && (refusal = check()))
            return;
        if (!storedrow::updateIfUnchanged(m_conn, read, columns, values))
            refusal = storedrow::changedRefusal();
    });
    return refusal;
}

MaybeRefusal EmployeeRows::remove(const storedrow::Row& read)
{
    MaybeRefusal refusal;
    db::inTransaction(m_conn, [&] {
        if (!storedrow::deleteIfUnchanged(m_conn, read))
            refusal = storedrow::deletionRefusal();
    });
    return refusal;
}

} // namespace personnel
