// What the database layer opens and creates: only SQLite databases are
// opened, and a file it creates is its owner's alone.
#include "tests/platform/db/DbTestFiles.h"
#include "tests/support/FileMode.h"

#include <QFileInfo>
#include <sys/stat.h>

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
            EXPECT_EQ(e.description(), QStringLiteral("ファイル '%1' はデータベース ファイルではありません。").arg(file));
        }
        EXPECT_EQ(dbtest::bytesOf(file), c.bytes) << c.name;
    }
    // Creating refuses a file of another kind too, but takes an empty one.
    EXPECT_THROW(db::Database(path("乱評価db.mdb"), true), db::DbError);
    EXPECT_NO_THROW(db::Database(path("空評価db.mdb"), true).execute(QStringLiteral("CREATE TABLE t (x)")));
    EXPECT_NO_THROW(db::Database(path("空評価db.mdb")));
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
