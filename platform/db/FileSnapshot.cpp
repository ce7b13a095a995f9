/*
 * Holds one read transaction over the connection's named files and copies out their bytes through
 * SQLite's own file handles. The constructor lists the files, begins the transaction and then
 * touches each schema; read() looks a file up by canonical path, and the destructor rolls the
 * transaction back.
 */
#include "platform/db/FileSnapshot.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QFileInfo>

#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

constexpr qsizetype kBlockBytes = 1024 * 1024;

// Reads the schema of `schema`, which takes the file's shared lock for the
// transaction.
void holdFile(sqlite3* db, const QString& schema, const QString& path)
{
    try {
        detail::Statement(db,
                          QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(detail::quoteIdentifier(schema)))
            .step();
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("データベース ファイル '%1' を読み込めません。\n%2").arg(path, e.description()));
    }
}

// Ends the read transaction, which lets the files go; nothing was written.
void endReading(sqlite3* db)
{
    // Autocommit is on when no transaction is open, for instance after SQLite itself rolled back
    // on an error; a ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

[[noreturn]] void failReading(const QString& path)
{
    throw DbError(QStringLiteral("データベース ファイル '%1' の読み込み中にエラーが発生しました。").arg(path));
}

} // namespace

FileSnapshot::FileSnapshot(Database& db) : m_db(db.handle())
{
    detail::Statement list(m_db, QStringLiteral("PRAGMA database_list"));
    while (list.step()) {
        const QString path = list.value(2).toString();
        // The connection's own work tables live in a file without a name.
        if (!path.isEmpty())
            m_files.append({list.value(1).toString(), path, QFileInfo(path).canonicalFilePath()});
    }
    db.begin();
    try {
        for (const HeldFile& file : m_files)
            holdFile(m_db, file.schema, file.path);
    } catch (const DbError&) {
        // A constructor that throws gets no destructor call, so the transaction must be ended
        // here.
        endReading(m_db);
        throw;
    }
}

FileSnapshot::~FileSnapshot()
{
    endReading(m_db);
}

const FileSnapshot::HeldFile* FileSnapshot::find(const QString& path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const auto it = std::find_if(m_files.begin(), m_files.end(), [&](const HeldFile& file) {
        // The canonical path of a missing file is empty; without this test two missing files would
        // match each other.
        return !canonical.isEmpty() && file.canonical == canonical;
    });
    return it == m_files.end() ? nullptr : &*it;
}

bool FileSnapshot::holds(const QString& path) const
{
    return find(path) != nullptr;
}

void FileSnapshot::read(const QString& path, const std::function<void(const char*, qsizetype)>& write) const
{
    const HeldFile* held = find(path);
    sqlite3_file* file = nullptr;
    if (!held ||
        sqlite3_file_control(m_db, held->schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        failReading(path);
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        failReading(path);
    // An empty file gives an empty block and no call of `write`. 2.5 MiB go out as 1, 1 and 0.5
    // MiB.
    std::vector<char> block(size_t(std::min<sqlite3_int64>(size, kBlockBytes)));
    for (sqlite3_int64 offset = 0; offset < size;) {
        const int bytes = int(std::min<sqlite3_int64>(size - offset, kBlockBytes));
        // A short read also returns an error code, so a truncated block is not handed on. Earlier
        // blocks may already have been.
        if (file->pMethods->xRead(file, block.data(), bytes, offset) != SQLITE_OK)
            failReading(path);
        write(block.data(), bytes);
        offset += bytes;
    }
}

} // namespace db
