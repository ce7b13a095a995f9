#pragma once
// The rows of a query for reading by row number, however many there are: a
// report's rows. The query's rows are spooled once into a temporary file and
// read back a block of rows at a time when they are looked at, so that a list
// of any length holds in memory only the blocks in use (and one file offset
// per block), not its rows. The rows of a short list (a quarter of a
// megabyte written) stay in memory, sparing it the file.

#include "platform/db/Params.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;

namespace db {

namespace detail {
class RowSpool;
}

// Read-only; copies share the spool. Rows already in memory (a recordset)
// may stand in for a spool: a few rows a test or a short list built. Several
// threads may read the same rows at once (the preview on the program's
// thread while its PDF is written in a worker): the spool's reads and its
// blocks in memory are locked.
class SpooledRows {
public:
    SpooledRows() = default;
    // Not explicit: rows at hand serve wherever spooled rows are taken.
    SpooledRows(Recordset rows);

    int recordCount() const;
    int fieldCount() const { return int(columnNames().size()); }
    QStringList columnNames() const;
    int columnIndex(const QString& name) const; // -1 when absent

    // A value at any row (0-based), as a recordset holds it. Throws DbError
    // when there is no such row or column, or the spool cannot be read.
    QVariant value(int row, int ordinal) const;
    QVariant value(int row, const QString& name) const;

private:
    friend class Database;
    // Runs the query to its end into a temporary file beside the main file of
    // the database (the company folder), owner-only and without a name, so
    // that it vanishes with the last copy or with the program; or into memory
    // for a short list. Throws DbError.
    static SpooledRows fromQuery(sqlite3* db, const QString& sql, const Params& params);

    Recordset m_memory;
    std::shared_ptr<detail::RowSpool> m_spool;
};

} // namespace db
