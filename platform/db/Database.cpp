#include "platform/db/Database.h"

#include "platform/base/OwnerOnly.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

using detail::Statement;

namespace {

constexpr int kBusyTimeoutMs = 10000;

// A file to be created is made owner-only before SQLite writes into it; one
// that is there already must be a database or still empty.
void prepareNewFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!owneronly::createFile(path))
            throw DbError(QStringLiteral("データベース ファイル '%1' を作成できません。").arg(path));
    } else if (info.size() > 0) {
        requireDatabaseFile(path);
    }
}

} // namespace

QString temporaryFolder()
{
    return sqlite3_temp_directory ? QFile::decodeName(sqlite3_temp_directory) : QString();
}

void setTemporaryFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (sqlite3_temp_directory && name == sqlite3_temp_directory)
        return;
    char* previous = sqlite3_temp_directory;
    sqlite3_temp_directory = sqlite3_mprintf("%s", name.constData());
    sqlite3_free(previous);
}

namespace detail {

QString unreachableFileText(const QString& path, int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("データベース ファイル '%1' が見つかりません。").arg(path);
    default:
        if (isPermissionError(error))
            return QStringLiteral("データベース ファイル '%1' を使う権限がありません。").arg(path);
        return QStringLiteral("データベース ファイル '%1' を開けません。\n%2").arg(path, qt_error_string(error));
    }
}

int fileLookUpError(const QString& path)
{
    // A folder on the way the user may not enter fails the look-up as surely
    // as a missing file: errno tells the two apart.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno;
    return S_ISREG(info.st_mode) ? 0 : ENOENT;
}

bool isPermissionError(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace detail

void requireDatabaseFile(const QString& path)
{
    if (const int error = detail::fileLookUpError(path))
        throw DbError(detail::unreachableFileText(path, error));
    const QByteArray name = QFile::encodeName(path);
    // SQLite would take an empty file for a new database and write into it,
    // and would open any other file only to fail at its first statement.
    static const QByteArray header("SQLite format 3", 16);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw DbError(detail::unreachableFileText(path, errno));
    QByteArray head(header.size(), '\0');
    const ssize_t read = ::read(fd, head.data(), head.size());
    const int readError = errno;
    ::close(fd);
    if (read < 0)
        throw DbError(detail::unreachableFileText(path, readError));
    if (read != header.size() || head != header)
        throw DbError(QStringLiteral("ファイル '%1' はデータベース ファイルではありません。").arg(path));
}

Database::Database(const QString& path, bool create) : m_path(path)
{
    if (create)
        prepareNewFile(path);
    else
        requireDatabaseFile(path);
    setTemporaryFolder(QFileInfo(path).absolutePath());
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        close();
        throw DbError(QStringLiteral("データベース ファイル '%1' を開けません。\n%2").arg(path, message));
    }
    try {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
        detail::setUpSchema(m_db, QStringLiteral("main"));
        // Work tables of the connection's own (temp) are as large as a date's rows.
        execute(QStringLiteral("PRAGMA temp.cache_size=-%1").arg(detail::kPageCacheKiB));
        // The system's SQLite zeroes every page it frees (secure delete), so
        // emptying or dropping a work table of the connection (the carry-forward
        // table, emptied for every block of employees) wrote each freed page to
        // the temp schema's rollback journal first: about 7 ms for 40,000 lines.
        // The temp schema lives in an unnamed file that vanishes with the
        // connection; FAST still clears what is deleted inside a page that
        // is written anyway, and leaves freed pages unwritten.
        execute(QStringLiteral("PRAGMA temp.secure_delete=FAST"));
        registerJetFunctions(m_db);
    } catch (const DbError& e) {
        close();
        throw DbError(QStringLiteral("データベース ファイル '%1' を開けません。\n%2").arg(path, e.description()));
    }
}

Database::~Database()
{
    close();
}

Database::Database(Database&& other) noexcept : m_db(other.m_db), m_path(std::move(other.m_path))
{
    other.m_db = nullptr;
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        m_db = other.m_db;
        m_path = std::move(other.m_path);
        other.m_db = nullptr;
    }
    return *this;
}

void Database::close()
{
    if (m_db) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int Database::execute(const QString& sql, const Params& params)
{
    if (!m_db)
        throw DbError(QStringLiteral("データベースが開かれていません。"), sql);
    const sqlite3_int64 before = sqlite3_total_changes64(m_db);
    if (!params.isEmpty()) {
        Statement(m_db, sql, params).runToEnd();
    } else {
        const QByteArray utf8 = detail::quoteKeywordFunctions(sql).toUtf8();
        const char* cursor = utf8.constData();
        const char* end = cursor + utf8.size();
        while (cursor < end) {
            sqlite3_stmt* raw = nullptr;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(m_db, cursor, int(end - cursor), &raw, &tail) != SQLITE_OK)
                detail::throwSqliteError(m_db, QStringLiteral("SQL 文に誤りがあります。"), sql);
            Statement statement(m_db, raw, sql);
            statement.bind({});
            statement.runToEnd();
            cursor = tail;
        }
    }
    return int(sqlite3_total_changes64(m_db) - before);
}

StatementWatch::StatementWatch(Database& db, std::function<void()> look) : m_db(db.handle()), m_look(std::move(look))
{
    constexpr int kStepsBetweenLooks = 20000;
    sqlite3_progress_handler(
        m_db, kStepsBetweenLooks,
        [](void* look) {
            (*static_cast<std::function<void()>*>(look))();
            return 0;
        },
        &m_look);
}

StatementWatch::~StatementWatch()
{
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

Recordset Database::query(const QString& sql, const Params& params)
{
    return Recordset::fromQuery(m_db, sql, params);
}

SpooledRows Database::spooledQuery(const QString& sql, const Params& params)
{
    return SpooledRows::fromQuery(m_db, sql, params);
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    Statement statement(m_db, sql, params);
    if (!statement.step() || statement.columnCount() == 0)
        return {};
    return statement.value(0);
}

void Database::requireWhole(const QString& shownAs)
{
    const QString file = shownAs.isEmpty() ? m_path : shownAs;
    QString finding;
    try {
        finding = scalar(QStringLiteral("PRAGMA main.quick_check(1)")).toString();
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("データベース ファイル '%1' を読み込めません。\n%2").arg(file, e.description()));
    }
    if (finding == QLatin1String("ok"))
        return;
    // The engine's first finding, without a line naming the schema, which is
    // the connection's own name for the file.
    if (finding.startsWith(QLatin1String("*** in database ")))
        finding = finding.section(u'\n', 1);
    throw DbError(QStringLiteral("データベース ファイル '%1' が壊れています。\n%2").arg(file, finding));
}

bool Database::tableExists(const QString& table, const QString& schemaName)
{
    return scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master "
                                 "WHERE type IN ('table','view') AND name = ? COLLATE NOCASE")
                      .arg(detail::quoteIdentifier(schemaName)),
                  {table})
               .toInt() > 0;
}

void Database::begin()
{
    if (inTransaction())
        throw DbError(QStringLiteral("トランザクションはすでに開始されています。"));
    execute(QStringLiteral("BEGIN"));
}

void Database::commit()
{
    if (!inTransaction())
        throw DbError(QStringLiteral("開始されていないトランザクションはコミットできません。"));
    execute(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    if (inTransaction())
        execute(QStringLiteral("ROLLBACK"));
    playBackJournals();
}

// After a full disk or an I/O error SQLite ends the transaction but leaves
// each file it wrote grown, its journal hot beside it, until the connection
// next reads the file: reading now puts back the pages the journal holds
// (overwriting, which needs no room), cuts the file to its size and deletes
// the journal, so that the disk gets its space back at once.
void Database::playBackJournals()
{
    if (!m_db)
        return;
    for (const QString& schema : detail::schemaNames(m_db)) {
        if (schema != QStringLiteral("temp"))
            scalar(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(detail::quoteIdentifier(schema)));
    }
}

bool Database::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void Database::releaseMemory()
{
    if (m_db)
        sqlite3_db_release_memory(m_db);
    malloc_trim(0);
}

} // namespace db
