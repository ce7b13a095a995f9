// What the database layer opens and creates: only SQLite databases are
// opened, a file that cannot be reached is told missing or forbidden, and a
// file it creates is its owner's alone.
#include "tests/platform/db/DbTestFiles.h"
#include "tests/support/FileMode.h"

#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DatabaseFiles : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.path() + u'/' + QString::fromUtf8(name); }
    QTemporaryDir m_dir;
};

TEST_F(DatabaseFiles, AFileThatIsNoDatabaseIsRefusedByNameAndLeftAsItWas)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"空評価db.mdb", {}},
        {"乱評価db.mdb", QByteArray(4096, '\x3c')},
        {"短評価db.mdb", QByteArray("SQLite")},
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        dbtest::writeBytes(file, c.bytes);
        try {
            db::Database opened(file);
            ADD_FAILURE() << c.name << ": opened";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.description(),
                      QStringLiteral("ファイル '%1' はデータベース ファイルではありません。").arg(file));
        }
        EXPECT_EQ(dbtest::bytesOf(file), c.bytes) << c.name;
    }
    // Creating refuses a file of another kind too, but takes an empty one.
    EXPECT_THROW(db::Database(path("乱評価db.mdb"), true), db::DbError);
    EXPECT_NO_THROW(db::Database(path("空評価db.mdb"), true).execute(QStringLiteral("CREATE TABLE t (x)")));
    EXPECT_NO_THROW(db::Database(path("空評価db.mdb")));
}

// The description of opening `path`, "" when it opens.
QString openingAsAUser(const QString& path)
{
    return dbtest::failureAsAUser([&] { db::Database opened(path); });
}

// A company folder the user may not enter is told from a missing one, and so
// is a file the user may not read.
TEST_F(DatabaseFiles, AFileThatCannotBeReadIsToldFromAMissingOne)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("他人の会社"));
    const QString locked = path("他人の会社/評価db.mdb");
    db::Database(locked, true).execute(QStringLiteral("CREATE TABLE t (x)"));
    const QString unreadable = path("読めない評価db.mdb");
    db::Database(unreadable, true).execute(QStringLiteral("CREATE TABLE t (x)"));
    // Anyone may pass the test's own folder; the company folder is closed to
    // whoever opens: root's alone against "nobody", shut to its own user.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path("他人の会社")).constData(), ::geteuid() == 0 ? 0700 : 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
    const struct {
        QString path;
        const char* description;
    } cases[] = {
        {locked, "データベース ファイル '%1' を使う権限がありません。"},
        {unreadable, "データベース ファイル '%1' を使う権限がありません。"},
        {path("無い評価db.mdb"), "データベース ファイル '%1' が見つかりません。"},
        {path("読めない評価db.mdb/評価db.mdb"), "データベース ファイル '%1' が見つかりません。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openingAsAUser(c.path).toStdString(), QString::fromUtf8(c.description).arg(c.path).toStdString());
    ::chmod(QFile::encodeName(path("他人の会社")).constData(), 0700);
    ::chmod(QFile::encodeName(unreadable).constData(), 0600);
}

// The same words for every way the system gives the cause, its own text for
// any other.
TEST_F(DatabaseFiles, TheCauseOfAFailedLookUpIsSaidInJapanese)
{
    const QString file = QStringLiteral("/会社/評価db.mdb");
    const QString missing = QStringLiteral("データベース ファイル '/会社/評価db.mdb' が見つかりません。");
    const QString forbidden = QStringLiteral("データベース ファイル '/会社/評価db.mdb' を使う権限がありません。");
    const struct {
        int error;
        QString description;
    } cases[] = {
        {ENOENT, missing},
        {ENOTDIR, missing},
        {EACCES, forbidden},
        {EPERM, forbidden},
        {EIO, QStringLiteral("データベース ファイル '/会社/評価db.mdb' を開けません。\n") + qt_error_string(EIO)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::detail::unreachableFileText(file, c.error), c.description) << c.error;
}

TEST_F(DatabaseFiles, ACreatedFileIsOwnerOnly)
{
    const mode_t old = ::umask(022);
    db::Database created(path("新規.mdb"), true);
    created.execute(QStringLiteral("CREATE TABLE t (x)"));
    created.begin();
    created.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    created.commit();
    ::umask(old);
    EXPECT_EQ(testsupport::fileMode(path("新規.mdb")), mode_t(0600));
}

} // namespace
