#pragma once
// A static snapshot of a query's rows.

#include "platform/db/Params.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>

struct sqlite3;

namespace db {

// A static snapshot of a query's rows: exact record count, fields by ordinal
// (0-based, the order of "select *") and by name, moves, BOF/EOF, find. The
// database and the connection make them (Database::query,
// CompanyConnection::openTable). When opened on one table, rows can be added
// and updated; the changes are written at once.
class Recordset {
public:
    Recordset() = default;

    int recordCount() const { return m_rows.size(); }
    int fieldCount() const { return m_columns.size(); }
    QStringList columnNames() const { return m_columns; }
    int columnIndex(const QString& name) const; // -1 when absent

    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    bool eof() const { return m_pos >= m_rows.size() || m_rows.isEmpty(); }
    int position() const { return m_pos; } // 0-based row, -1 before first
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int row); // absolute, 0-based

    // Fields of the current row.
    QVariant field(int ordinal) const;
    QVariant field(const QString& name) const;
    QString text(int ordinal) const; // "" for NULL
    QString text(const QString& name) const;
    // A value at any row.
    QVariant value(int row, int ordinal) const;
    QVariant value(int row, const QString& name) const;
    const QVector<QVariant>& row(int r) const { return m_rows[r]; }

    // Moves to the first row from the current (or from the start) for which
    // pred is true; false (and EOF) when none.
    bool find(const std::function<bool(const Recordset&)>& pred, bool fromStart = true);
    // Finds the first row whose column equals value (compared as text).
    bool findValue(const QString& column, const QVariant& value);

    // Editing (an opened table only). values are by column name.
    bool editable() const { return m_db != nullptr; }
    void addNew(const QVariantMap& values); // appends and becomes current
    void update(const QVariantMap& values); // current row

private:
    friend class Database;
    friend class CompanyConnection;
    // Snapshot of any query on the handle.
    static Recordset fromQuery(sqlite3* db, const QString& sql, const Params& params);
    // Editable snapshot of one table of the handle: "select * from <table> [where] [order by]".
    static Recordset openTable(sqlite3* db, const QString& table, const QString& whereSql, const Params& params,
                               const QString& orderBy);

    int currentRow() const; // throws when there is no current row
    QVector<QVariant> readRow(qint64 rowid) const;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    QVector<qint64> m_rowids; // editable only
    int m_pos = -1;
    sqlite3* m_db = nullptr; // an opened table's database, which its edits are written to
    QString m_table;
};

} // namespace db
