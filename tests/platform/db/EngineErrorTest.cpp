// A failing statement is described in Japanese by the class of the engine's
// error, with the engine's own text kept as the last line.
#include "platform/db/Db.h"
#include "tests/support/FailingDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EngineErrors : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("会社評価db.mdb")); }

    // The description of the error that writing a row into a fresh database
    // raises while the disk answers `failure`.
    QString writeFailure(int failure)
    {
        testsupport::FailingDisk disk;
        db::Database database(path(), true);
        database.execute(QStringLiteral("CREATE TABLE t (x TEXT)"));
        disk.fail(failure);
        try {
            database.begin();
            database.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("山田")});
            database.commit();
        } catch (const db::DbError& error) {
            database.rollback();
            return error.description();
        }
        return {};
    }

    QTemporaryDir m_dir;
};

TEST_F(EngineErrors, ADiskFailureIsDescribedInJapaneseWithTheEnginesTextBelow)
{
    const struct {
        int failure;
        QString lead;
        QString engine;
    } cases[] = {
        {SQLITE_IOERR_WRITE, QStringLiteral("ディスクの読み書きでエラーが発生しました。"),
         QStringLiteral("disk I/O error")},
        {SQLITE_FULL,
         QStringLiteral("ディスクがいっぱいです。フォルダ「%1」のあるディスクに空きを作ってください。")
             .arg(QDir::toNativeSeparators(m_dir.path())),
         QStringLiteral("database or disk is full")},
    };
    for (const auto& c : cases) {
        QFile::remove(path());
        EXPECT_EQ(writeFailure(c.failure), c.lead + u'\n' + c.engine) << c.failure;
    }
}

TEST_F(EngineErrors, ADamagedFileIsDescribedAsDamaged)
{
    {
        db::Database database(path(), true);
        database.execute(QStringLiteral("CREATE TABLE t (x TEXT)"));
        database.execute(QStringLiteral("INSERT INTO t VALUES ('a')"));
    }
    // Page 2 holds the table: garbage there damages it, while the header
    // still says SQLite.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(4096));
    file.write(QByteArray(4096, '\xff'));
    file.close();
    db::Database database(path());
    try {
        database.query(QStringLiteral("SELECT x FROM t"));
        ADD_FAILURE() << "read a damaged table";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.description().startsWith(
            QStringLiteral("データベース ファイルが壊れているか、データベースではありません。\n")))
            << error.description().toStdString();
    }
}

TEST_F(EngineErrors, AWriteIntoAReadOnlyFileNamesThatFile)
{
    const QString other = m_dir.filePath(QStringLiteral("会社基本db.mdb"));
    for (const QString& file : {path(), other}) {
        db::Database database(file, true);
        database.execute(QStringLiteral("CREATE TABLE t%1 (x TEXT)").arg(file == other ? 2 : 1));
    }
    testsupport::FailingDisk disk;
    disk.openReadOnly(other);
    db::Database database(path());
    database.execute(QStringLiteral("ATTACH DATABASE ? AS lnk1"), {other});
    database.execute(QStringLiteral("INSERT INTO t1 VALUES ('山田')")); // the main file takes it
    try {
        database.execute(QStringLiteral("INSERT INTO t2 VALUES ('山田')"));
        ADD_FAILURE() << "wrote into a read-only file";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("データベース ファイル '%1' に書き込めません。ファイルが読み取り専用です。"
                                 "ファイルに書き込む権限があるか確かめてください。\n"
                                 "attempt to write a readonly database")
                      .arg(other));
    }
}

// Another clerk's program holds the file past the wait for it: the clerk is
// told to try again a little later.
TEST_F(EngineErrors, AFileAnotherProgramHoldsSaysToTryAgainLater)
{
    db::Database other(path(), true);
    other.execute(QStringLiteral("CREATE TABLE t (x TEXT)"));
    db::Database database(path());
    sqlite3_busy_timeout(database.handle(), 0); // the wait itself is not what is tested
    other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        database.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("山田")});
        ADD_FAILURE() << "wrote into a file another program holds";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("データベースは他で使用中です。しばらく待ってから、もう一度やり直してください。\n"
                                 "database is locked"));
    }
    other.execute(QStringLiteral("COMMIT"));
}

TEST_F(EngineErrors, AnErrorOfTheStatementKeepsItsOwnLead)
{
    db::Database database(path(), true);
    try {
        database.execute(QStringLiteral("SELECT * FROM 無い表"));
        ADD_FAILURE() << "ran a statement on a missing table";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("SQL 文に誤りがあります。\nno such table: 無い表"));
    }
}

// A table another program renamed after this connection read the schema
// fails as the statement runs, in the engine's English: a Japanese lead
// comes first.
TEST_F(EngineErrors, AStatementThatFailsAsItRunsGetsAJapaneseLead)
{
    db::Database database(path(), true);
    database.execute(QStringLiteral("CREATE TABLE 表 (x)"));
    database.query(QStringLiteral("SELECT * FROM 表"));
    db::Database(path(), false).execute(QStringLiteral("ALTER TABLE 表 RENAME TO 別の表"));
    try {
        database.query(QStringLiteral("SELECT * FROM 表"));
        ADD_FAILURE() << "ran a statement on a renamed table";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("データベースの処理でエラーが発生しました。\n")))
            << error.description().toStdString();
    }
}

} // namespace
