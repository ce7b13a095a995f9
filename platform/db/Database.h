#pragma once
// A plain SQLite database handle on one file.

#include "platform/db/DbError.h"
#include "platform/db/Params.h"
#include "platform/db/Recordset.h"
#include "platform/db/SpooledRows.h"

#include <QString>
#include <QVariant>

#include <functional>

struct sqlite3;

namespace db {

// Throws DbError naming the file when `path` is missing, may not be read
// (the file or a folder on its way forbids it), or is no SQLite database (an
// empty file, or one of another kind). Reads only.
void requireDatabaseFile(const QString& path);

namespace detail {
// What keeps the database file `path` from being read, in the user's words,
// for the errno of the failed look-up or opening: absence, permission, or
// otherwise the system's own text.
QString unreachableFileText(const QString& path, int error);
// The errno of looking `path` up as a file: 0 when it is a regular file,
// ENOENT when it is something else (a folder), else the look-up's own.
int fileLookUpError(const QString& path);
// Whether the errno says the user may not reach the file (rather than that
// it is missing).
bool isPermissionError(int error);
} // namespace detail

// The folder SQLite makes its temporary files in (the sorts that outgrow the
// page cache, large temporary tables): the folder of the database file opened
// last, never the system's temporary folder, so that the rows they hold stay
// beside the company's files, which are owner-only, and a full disk is the
// company's. SQLite makes each of them owner-only (0600) and deletes it as
// soon as it is open. One folder for the process: set while no other thread
// works on a database.
QString temporaryFolder();
void setTemporaryFolder(const QString& folder);

// A plain SQLite database handle (one file), closed on destruction. Used for
// work on a single file: link maintenance, the sample company, compaction.
// Opening an existing file checks that it is a database (requireDatabaseFile);
// a file created here is owner-only. Opening makes the file's folder the
// temporary folder.
class Database {
public:
    Database() = default;
    explicit Database(const QString& path, bool create = false);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    void close();
    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }

    // Runs one statement (or several separated by ';' when params is empty).
    // Returns the number of rows changed. The Jet function names Left and
    // Right, keywords in SQLite, may be written plainly: "Left(x, 2)".
    int execute(const QString& sql, const Params& params = {});
    Recordset query(const QString& sql, const Params& params = {});
    // The query's rows spooled to a temporary file, for a report of any
    // length (SpooledRows.h).
    SpooledRows spooledQuery(const QString& sql, const Params& params = {});
    QVariant scalar(const QString& sql, const Params& params = {});
    bool tableExists(const QString& table, const QString& schemaName = "main");
    // Throws DbError naming the file (or `shownAs`, the file it is a copy of)
    // when SQLite finds its pages damaged (a page overwritten, the file cut
    // short); reads every page.
    void requireWhole(const QString& shownAs = {});

    // A nested begin and a commit outside a transaction are errors. A rollback
    // outside one (SQLite ends the transaction itself after a full disk or an
    // I/O error) only plays back what the files' journals still hold.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Gives back to the system what the connection's page caches hold beyond
    // the pages in use and what the heap keeps of freed memory: after a large
    // piece of work (a sort, the pages of another connection) the allocator
    // would otherwise keep it for the rest of the session.
    void releaseMemory();

private:
    void playBackJournals();

    sqlite3* m_db = nullptr;
    QString m_path;
};

// Calls `look` now and then while statements run on the database, from its
// making to its end (every some ten thousand steps of SQLite's machine): for
// a long statement whose progress shows only outside it, in the file it
// writes. One at a time on a database.
class StatementWatch {
public:
    StatementWatch(Database& db, std::function<void()> look);
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

private:
    sqlite3* m_db;
    std::function<void()> m_look;
};

} // namespace db
