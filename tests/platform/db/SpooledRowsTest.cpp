// A report's rows spooled to a temporary file: read back in any order as the
// recordset of the same query holds them, from an owner-only file without a
// name beside the database, which outlives the query's table and connection;
// a short list's rows held in memory without a file.
#include "platform/db/Db.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SpooledRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.execute(QStringLiteral("CREATE TABLE 行 (ID INTEGER, 名前 TEXT, 値 REAL, 中身 BLOB, 空き TEXT)"));
        database.begin();
        for (int i = 1; i <= kRows; ++i) {
            database.execute(QStringLiteral("INSERT INTO 行 VALUES (?, ?, ?, ?, ?)"),
                             {i, QStringLiteral("社員%1番 ﾌﾘｶﾞﾅ").arg(i), i / 8.0, QByteArray(i % 5, char(i)),
                              i % 3 == 0 ? QVariant() : QVariant(QString())});
        }
        database.commit();
    }

    // The files of the database's folder that are open in this program.
    static int openFilesIn(const QString& folder)
    {
        int open = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
            open += fd.symLinkTarget().startsWith(folder + QLatin1Char('/')) ? 1 : 0;
        return open;
    }

    static constexpr int kRows = 1000; // many blocks of rows
    // Rows too many for memory (by their padding), and rows few enough.
    const QString kQuery = QStringLiteral("SELECT *, zeroblob(400) AS 詰め物 FROM 行 ORDER BY ID DESC");
    const QString kShortQuery = QStringLiteral("SELECT * FROM 行 ORDER BY ID DESC");
    QTemporaryDir dir;
    db::Database database{dir.filePath(QStringLiteral("rows.db")), true};
};

TEST_F(SpooledRowsTest, RowsReadInAnyOrderAreTheRecordsetsRows)
{
    for (const QString& query : {kQuery, kShortQuery}) {
        const db::Recordset held = database.query(query);
        const db::SpooledRows spooled = database.spooledQuery(query);
        ASSERT_EQ(spooled.recordCount(), kRows);
        EXPECT_EQ(spooled.columnNames(), held.columnNames());
        EXPECT_EQ(spooled.columnIndex(QStringLiteral("id")), 0) << "names as a recordset finds them";
        EXPECT_EQ(spooled.columnIndex(QStringLiteral("ない")), -1);

        // The last rows first, then every row, then leaps back and forth:
        // blocks read again after others took their place.
        QVector<int> order;
        for (int row = kRows - 1; row >= kRows - 70; --row)
            order << row;
        for (int row = 0; row < kRows; ++row)
            order << row;
        for (int row = 0; row < kRows; row += 137)
            order << kRows - 1 - row << row;
        for (const int row : order) {
            for (int column = 0; column < held.fieldCount(); ++column) {
                const QVariant expected = held.value(row, column);
                const QVariant got = spooled.value(row, column);
                ASSERT_EQ(got.typeId(), expected.typeId()) << "row " << row << ", column " << column;
                ASSERT_EQ(got.isNull(), expected.isNull()) << "row " << row << ", column " << column;
                ASSERT_EQ(got, expected) << "row " << row << ", column " << column;
            }
        }
        EXPECT_EQ(spooled.value(0, QStringLiteral("名前")).toString(), QStringLiteral("社員1000番 ﾌﾘｶﾞﾅ"));

        EXPECT_THROW(spooled.value(kRows, 0), db::DbError);
        EXPECT_THROW(spooled.value(0, held.fieldCount()), db::DbError);
        EXPECT_THROW(spooled.value(0, QStringLiteral("ない")), db::DbError);
    }
    const db::SpooledRows none = database.spooledQuery(QStringLiteral("SELECT * FROM 行 WHERE ID < 0"));
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_EQ(none.fieldCount(), 5);
}

// The spool is no file anyone could open: it has no name, only its owner may
// read it, and it goes with the last copy of the rows, which outlive the table
// and the connection they were read from.
TEST_F(SpooledRowsTest, TheSpoolIsOwnerOnlyNamelessAndOutlivesTheTableAndTheConnection)
{
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const int openBefore = openFilesIn(dir.path());
    std::optional<db::SpooledRows> rows = database.spooledQuery(kQuery);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
    ASSERT_EQ(openFilesIn(dir.path()), openBefore + 1) << "the spool lies beside the database";
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        if (!target.startsWith(dir.path() + QLatin1Char('/')) || target.endsWith(QStringLiteral("rows.db")))
            continue;
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(fd.filePath()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode_t(0600)) << target.toStdString();
    }

    database.execute(QStringLiteral("DROP TABLE 行"));
    database.close();
    {
        const db::SpooledRows copy = *rows;
        rows.reset();
        EXPECT_EQ(copy.value(kRows - 1, QStringLiteral("名前")).toString(), QStringLiteral("社員1番 ﾌﾘｶﾞﾅ"));
        EXPECT_EQ(openFilesIn(dir.path()), 1) << "the spool alone";
    }
    EXPECT_EQ(openFilesIn(dir.path()), 0) << "gone with the last copy";
}

TEST_F(SpooledRowsTest, AShortListsRowsNeedNoFile)
{
    const int openBefore = openFilesIn(dir.path());
    const db::SpooledRows rows = database.spooledQuery(kShortQuery);
    EXPECT_EQ(openFilesIn(dir.path()), openBefore);
    EXPECT_EQ(rows.value(kRows - 1, QStringLiteral("名前")).toString(), QStringLiteral("社員1番 ﾌﾘｶﾞﾅ"));
}

} // namespace
