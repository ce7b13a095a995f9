// SQLite's temporary files (a sort that outgrows the page cache) are made in
// the folder of the database, owner-only, whatever the system's temporary
// folder is; a full disk and a folder that cannot be written are named in the
// message.
#include "platform/db/Db.h"
#include "platform/db/Statement.h"
#include "tests/support/FailingDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// The temporary files the process holds open in `folder` (deleted as soon as
// they were opened), with their modes.
QList<mode_t> openTemporaryFiles(const QString& folder)
{
    QList<mode_t> modes;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        struct stat info {};
        if (target.startsWith(folder + u'/') && target.endsWith(QStringLiteral(" (deleted)")) &&
            ::stat(QFile::encodeName(descriptors.filePath(fd)).constData(), &info) == 0)
            modes << (info.st_mode & 07777);
    }
    return modes;
}

class TemporaryFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Where SQLite would go by itself: a folder that is not there.
        qputenv("SQLITE_TMPDIR", "/nonexistent-temporary-folder");
        qputenv("TMPDIR", "/nonexistent-temporary-folder");
    }
    void TearDown() override
    {
        qunsetenv("SQLITE_TMPDIR");
        qunsetenv("TMPDIR");
    }

    QString path() const { return m_dir.filePath(QStringLiteral("会社評価db.mdb")); }

    QTemporaryDir m_dir;
};

TEST_F(TemporaryFiles, ASortThatOutgrowsTheCacheSpillsIntoTheDatabasesFolderOwnerOnly)
{
    db::Database database(path(), true);
    EXPECT_EQ(db::temporaryFolder(), m_dir.path());
    char* name = nullptr;
    ASSERT_EQ(sqlite3_file_control(database.handle(), "main", SQLITE_FCNTL_TEMPFILENAME, &name), SQLITE_OK);
    EXPECT_EQ(QFileInfo(QString::fromUtf8(name)).absolutePath(), m_dir.path());
    sqlite3_free(name);

    // The probe runs once the sort has spilled and its runs are being merged.
    static QList<mode_t> seen;
    seen.clear();
    const QString folder = m_dir.path();
    static QString probedFolder;
    probedFolder = folder;
    sqlite3_create_function(
        database.handle(), "probe", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) {
            seen = openTemporaryFiles(probedFolder);
            sqlite3_result_int(context, 1);
        },
        nullptr, nullptr);
    database.execute(QStringLiteral("PRAGMA main.cache_size=10"));
    EXPECT_EQ(
        database
            .scalar(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 100000)"
                                   " SELECT probe(x) FROM (SELECT hex(randomblob(32)) AS x FROM s ORDER BY x)"
                                   " LIMIT 1"))
            .toInt(),
        1);
    ASSERT_FALSE(seen.isEmpty());
    for (const mode_t mode : seen)
        EXPECT_EQ(mode, mode_t(0600));
}

// The disk of the database's folder fills up while a transaction grows the
// file: the message names the folder, and the rollback gives the room back at
// once, the file as it was and no journal beside it.
TEST_F(TemporaryFiles, AFullDiskNamesTheFolderAndTheRollbackLeavesTheFileAsItWas)
{
    {
        db::Database database(path(), true);
        database.execute(QStringLiteral("CREATE TABLE t (x TEXT)"));
        database.execute(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 5000)"
                                        " INSERT INTO t (x) SELECT hex(randomblob(64)) FROM s"));
    }
    const qint64 sizeBefore = QFileInfo(path()).size();
    testsupport::FailingDisk disk;
    db::Database database(path());
    // Dirty pages spill into the file before the commit, as a large
    // transaction's do with the program's cache.
    database.execute(QStringLiteral("PRAGMA main.cache_size=10"));
    disk.leaveRoom(256 * 1024);
    QString description;
    database.begin();
    try {
        database.execute(QStringLiteral("CREATE INDEX i ON t (x)"));
        database.execute(QStringLiteral("INSERT INTO t (x) SELECT x || x FROM t"));
        database.commit();
    } catch (const db::DbError& error) {
        description = error.description();
        database.rollback();
    }
    EXPECT_TRUE(description.startsWith(
        QStringLiteral("ディスクがいっぱいです。フォルダ「%1」のあるディスクに空きを作ってください。\n")
            .arg(QDir::toNativeSeparators(m_dir.path()))))
        << description.toStdString();
    EXPECT_EQ(QFileInfo(path()).size(), sizeBefore);
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral("-journal")));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'")).toInt(), 0);
}

TEST_F(TemporaryFiles, AFolderThatCannotBeWrittenIsNamed)
{
    const QString folder = m_dir.path();
    EXPECT_EQ(db::detail::engineErrorClass(SQLITE_CANTOPEN, QStringLiteral("/nonexistent-folder")),
              QStringLiteral(
                  "フォルダ「/nonexistent-folder」に書き込めません。フォルダに書き込む権限があるか確かめてください。"));
    // A folder that can be written keeps the engine's class.
    EXPECT_EQ(db::detail::engineErrorClass(SQLITE_CANTOPEN, folder),
              QStringLiteral("データベース ファイルを開けません。"));
}

} // namespace
