/*
 * Finds a table's first page through SQLite's own schema, then fills it with 0xA5 bytes by writing
 * to the file directly.
 */
#include "tests/support/DamagedPage.h"

#include "platform/db/Db.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

void overwriteFirstPageOf(const QString& file, const QString& table)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        db::Database database(file);
        page =
            database.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toLongLong();
        pageSize = database.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    // An unknown table gives 0, and page 1 holds the file header, which must survive.
    ASSERT_GT(page, 1) << table.toStdString();
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // Pages count from 1: page 3 of 4096 bytes starts at 8192.
    ASSERT_TRUE(damaged.seek((page - 1) * pageSize));
    ASSERT_EQ(damaged.write(QByteArray(int(pageSize), char(0xA5))), pageSize);
}

} // namespace testsupport
