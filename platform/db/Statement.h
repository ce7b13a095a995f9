#pragma once
// Internal to the database layer: one prepared SQLite statement with its
// parameters bound, and the conversions between QVariant and SQLite values.

#include "platform/db/DbError.h"
#include "platform/db/Params.h"

#include <QStringList>

#include <optional>

namespace db {
class Recordset;
}

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace db::detail {

class Statement {
public:
    // Prepares exactly one statement and binds params to it.
    Statement(sqlite3* db, const QString& sql, const Params& params = {});
    // Prepares exactly one statement whose values are bound later.
    Statement(sqlite3* db, const QString& sql, std::nullopt_t);
    // Adopts a statement prepared elsewhere (may be nullptr for blank text).
    Statement(sqlite3* db, sqlite3_stmt* stmt, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool step(); // true while a row is ready
    void runToEnd();
    // Makes the statement ready to run again, its values cleared.
    void reset();
    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const;
    // The value as SQLite holds it, valid until the next step.
    sqlite3_value* rawValue(int i) const;
    QVector<QVariant> rowValues(int from = 0) const;
    void bind(const Params& params);
    // Binds every named placeholder; one without a value, and a value
    // without a placeholder, is an error.
    void bindNamed(const NamedParams& params);

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

// The SQLite value as a QVariant: NULL -> null QVariant, integer -> qint64,
// real -> double, text -> QString, blob -> QByteArray.
QVariant fromSqlite(sqlite3_value* value);

// A value as the text it is found by: a QDate as ISO text and a bool as 1/0,
// as they are bound.
QString comparableText(const QVariant& v);
// The ordinal of a column of the recordset (or of the names); throws DbError
// when it has none.
int requireColumn(const Recordset& rs, const QString& name);
int requireColumn(const QStringList& columns, const QString& name);
// The ordinal of the column named `name`, its case aside when no name matches
// exactly; -1 when none.
int columnIndex(const QStringList& columns, const QString& name);
// Throws DbError when the row or the column is out of range.
void checkCell(int rowCount, int columnCount, int row, int ordinal);

// A Japanese description of the class of an SQLite result code (I/O error,
// disk full, locked, damaged file, ...); "" for the classes that are errors of
// the statement itself.
QString engineErrorClass(int code);
// The same for an error of a connection whose files (and temporary files)
// are in `folder`: a full disk, and a file that could not be made in a folder
// the user may not write to, name the folder, so that the user knows where
// to make room or which permission to ask for.
QString engineErrorClass(int code, const QString& folder);
// The folder of the connection's main file ("" for a database in memory).
QString folderOf(sqlite3* db);
// Throws the connection's current error as a DbError: the Japanese description
// of its class, or else `what`, then the engine's own text.
[[noreturn]] void throwSqliteError(sqlite3* db, const QString& what, const QString& sql = {});

// The most memory, in KiB, that each file's page cache may hold. SQLite also
// sorts (ORDER BY, GROUP BY, CREATE INDEX) in memory up to the main file's
// cache size before it merges sorted runs from a temporary file, so the size
// bounds both. Chosen from measurement at 50,000 employees (ARCHITECTURE.md,
// "Page cache"): larger caches made the first run of a heavy list slower and
// the peak memory up to twice as large, and gained little on repeats.
constexpr int kPageCacheKiB = 8 * 1024;

// Sets the schema's file to a rollback journal (never WAL), so that a commit
// across attached files is atomic, and gives it a page cache of kPageCacheKiB.
void setUpSchema(sqlite3* db, const QString& schema);

// "name" with inner quotes doubled.
QString quoteIdentifier(const QString& name);
// The names of the main and the attached schemas, in their order.
QStringList schemaNames(sqlite3* db);
// `schema`."table" for a name of the form schema.table whose schema is
// attached to db, else "name".
QString quoteTableName(sqlite3* db, const QString& name);

// Writes the Jet function names that are keywords in SQLite (Left, Right) as
// quoted identifiers so they parse as function calls. Leaves literals,
// quoted names and comments alone.
QString quoteKeywordFunctions(const QString& sql);

} // namespace db::detail
