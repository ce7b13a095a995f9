/*
 * Copies a query's rows into memory, moves through them and writes single-row edits back.
 * fromQuery leaves m_db null, which makes the snapshot read-only; openTable also keeps the handle,
 * the table name and each row's rowid, with m_rowids running parallel to m_rows. Moves change only
 * m_pos, from -1 (before the first row) to the row count (past the last). addNew and update write
 * through runEdit and then fetch the row again with readRow, so the snapshot shows what the
 * database stored. The handle must stay open for as long as rows are edited.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Dates.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <sqlite3.h>

namespace db {

using detail::Statement;

namespace {

QString noCurrentRow()
{
    return QStringLiteral("現在のレコードがありません。");
}

DbError rowGone(const QString& table)
{
    return DbError(QStringLiteral("テーブル '%1' の行が見つかりません。他で削除された可能性があります。").arg(table));
}

} // namespace

namespace detail {

// Gives a value the text of its stored form, so that a typed value can be compared with cells:
// true becomes "1", where QVariant's own conversion would give "true".
QString comparableText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return dates::iso(v.toDate());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

int requireColumn(const Recordset& rs, const QString& name)
{
    return requireColumn(rs.columnNames(), name);
}

int requireColumn(const QStringList& columns, const QString& name)
{
    const int ordinal = columnIndex(columns, name);
    if (ordinal < 0)
        throw DbError(QStringLiteral("項目 '%1' はありません。").arg(name));
    return ordinal;
}

int columnIndex(const QStringList& columns, const QString& name)
{
    // An exact spelling wins over an earlier column that differs only in case: among "id" and
    // "ID", the name "ID" gives 1.
    const int exact = int(columns.indexOf(name));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void checkCell(int rowCount, int columnCount, int row, int ordinal)
{
    // The row is checked first, so an empty recordset reports a missing current row whatever the
    // ordinal is.
    if (row < 0 || row >= rowCount)
        throw DbError(noCurrentRow());
    if (ordinal < 0 || ordinal >= columnCount)
        throw DbError(QStringLiteral("項目番号 %1 はありません（項目は %2 個です）。").arg(ordinal).arg(columnCount));
}

} // namespace detail

using detail::requireColumn;

Recordset Recordset::fromQuery(sqlite3* db, const QString& sql, const Params& params)
{
    Statement statement(db, sql, params);
    Recordset rs;
    for (int i = 0; i < statement.columnCount(); ++i)
        rs.m_columns.append(statement.columnName(i));
    while (statement.step())
        rs.m_rows.append(statement.rowValues());
    // Position 0 is set even for an empty result; bof and eof both test for no rows, so both are
    // then true.
    rs.m_pos = 0;
    return rs;
}

Recordset Recordset::openTable(sqlite3* db, const QString& table, const QString& whereSql, const Params& params,
                               const QString& orderBy)
{
    // The rowid is selected in front and kept apart: column 0 goes to m_rowids, while names and
    // values start at 1, so ordinals stay those of "select *".
    QString sql = QStringLiteral("SELECT rowid, * FROM ") + detail::quoteTableName(db, table);
    if (!whereSql.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + whereSql;
    if (!orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    Statement statement(db, sql, params);
    Recordset rs;
    for (int i = 1; i < statement.columnCount(); ++i)
        rs.m_columns.append(statement.columnName(i));
    while (statement.step()) {
        rs.m_rowids.append(statement.value(0).toLongLong());
        rs.m_rows.append(statement.rowValues(1));
    }
    rs.m_pos = 0;
    rs.m_db = db;
    rs.m_table = table;
    return rs;
}

int Recordset::columnIndex(const QString& name) const
{
    return detail::columnIndex(m_columns, name);
}

void Recordset::moveFirst()
{
    m_pos = 0;
}
void Recordset::moveLast()
{
    m_pos = int(m_rows.size()) - 1;
}
void Recordset::moveNext()
{
    // Stops one past the last row: with 3 rows, repeated calls stay at 3, and a single
    // movePrevious returns to row 2.
    m_pos = std::min(m_pos + 1, int(m_rows.size()));
}
void Recordset::movePrevious()
{
    m_pos = std::max(m_pos - 1, -1);
}
void Recordset::move(int row)
{
    m_pos = std::clamp(row, -1, int(m_rows.size()));
}

int Recordset::currentRow() const
{
    if (bof() || eof())
        throw DbError(noCurrentRow());
    return m_pos;
}

QVariant Recordset::field(int ordinal) const
{
    return value(currentRow(), ordinal);
}

QVariant Recordset::field(const QString& name) const
{
    return value(currentRow(), name);
}

QString Recordset::text(int ordinal) const
{
    return field(ordinal).toString();
}

QString Recordset::text(const QString& name) const
{
    return field(name).toString();
}

QVariant Recordset::value(int row, int ordinal) const
{
    detail::checkCell(recordCount(), fieldCount(), row, ordinal);
    return m_rows[row][ordinal];
}

QVariant Recordset::value(int row, const QString& name) const
{
    return value(row, requireColumn(*this, name));
}

bool Recordset::find(const std::function<bool(const Recordset&)>& pred, bool fromStart)
{
    // m_pos itself is the loop variable, so pred reads the candidate row through field. A search
    // from the current row tests that row too; to get the next match, call moveNext first.
    for (m_pos = fromStart ? 0 : std::max(m_pos, 0); m_pos < m_rows.size(); ++m_pos) {
        if (pred(*this))
            return true;
    }
    return false;
}

bool Recordset::findValue(const QString& column, const QVariant& value)
{
    // Resolved before the search moves anything, so an unknown column throws with the position
    // unchanged.
    const int ordinal = requireColumn(*this, column);
    const QString wanted = detail::comparableText(value);
    return find([&](const Recordset& rs) {
        const QVariant v = rs.m_rows[rs.m_pos][ordinal];
        // A NULL cell has the text "", so without the null test it would match a search for empty
        // text.
        return !v.isNull() && v.toString() == wanted;
    });
}

// --- editing -----------------------------------------------------------------

QVector<QVariant> Recordset::readRow(qint64 rowid) const
{
    Statement statement(
        m_db, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(detail::quoteTableName(m_db, m_table)), {rowid});
    if (!statement.step())
        throw rowGone(m_table);
    return statement.rowValues();
}

namespace {

void requireEditable(const Recordset& rs)
{
    if (!rs.editable())
        throw DbError(QStringLiteral("このレコードセットは更新できません。"));
}

// Runs one edit; the number of rows it changed.
int runEdit(sqlite3* db, const QString& sql, const Params& params)
{
    // The running total is compared before and after, so rows changed by triggers count too. A
    // result of 0 means that the statement changed nothing.
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    Statement(db, sql, params).runToEnd();
    return int(sqlite3_total_changes64(db) - before);
}

// The quoted names of the columns in values, their values appended to params.
QStringList quotedColumns(const Recordset& rs, const QVariantMap& values, Params& params)
{
    const QStringList columns = rs.columnNames();
    QStringList names;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // The name is written as the recordset spells it, and an unknown one throws before any SQL
        // runs. Names and params grow together, so each "?" meets the value of its own column.
        names.append(detail::quoteIdentifier(columns[requireColumn(rs, it.key())]));
        params.append(it.value());
    }
    return names;
}

} // namespace

void Recordset::addNew(const QVariantMap& values)
{
    requireEditable(*this);
    const QString table = detail::quoteTableName(m_db, m_table);
    Params params;
    const QStringList names = quotedColumns(*this, values, params);
    // SQLite accepts no empty column list, so a row without values needs the DEFAULT VALUES form.
    const QString sql =
        names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
    runEdit(m_db, sql, params);
    // Must be read before anything else inserts on this connection, as the handle remembers only
    // the latest rowid.
    const qint64 rowid = sqlite3_last_insert_rowid(m_db);
    // Read back before m_rowids grows, so if readRow throws, both lists keep their length. The new
    // row goes last, whatever order or condition the table was opened with.
    m_rows.append(readRow(rowid));
    m_rowids.append(rowid);
    m_pos = int(m_rows.size()) - 1;
}

void Recordset::update(const QVariantMap& values)
{
    requireEditable(*this);
    // Taken before the test for empty values, so a call without a current row throws even when
    // there is nothing to write.
    const int row = currentRow();
    if (values.isEmpty())
        return;
    Params params;
    // The separator carries the placeholder of the name before it, and the last name gets its own:
    // A and B give "A = ?,B = ?".
    const QString assignments =
        quotedColumns(*this, values, params).join(QStringLiteral(" = ?,")) + QStringLiteral(" = ?");
    // The rowid is appended last because the "?" of the WHERE clause follows those of the
    // assignments.
    params.append(m_rowids[row]);
    const int changed = runEdit(
        m_db,
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(detail::quoteTableName(m_db, m_table), assignments),
        params);
    // No change means that the row is no longer in the table; the snapshot then keeps its old
    // copy.
    if (changed == 0)
        throw rowGone(m_table);
    m_rows[row] = readRow(m_rowids[row]);
}

} // namespace db
