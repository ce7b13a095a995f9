/*
 * Gives the connection a temp table that hides the company's table of the same name, built from
 * the schema's definition. Calling use() again is harmless: it returns once the temp table exists
 * and leaves its rows alone.
 */
#include "common/OwnTables.h"

#include "schema/Schema.h"

namespace owntables {

namespace {

bool isOwn(db::CompanyConnection& conn, const QString& table)
{
    // temp.sqlite_master lists only temp objects, so the company file's own table does not count.
    return conn.scalar(QStringLiteral("SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND name = ?"),
                       {table})
               .toInt() > 0;
}

} // namespace

void use(db::CompanyConnection& conn, const char* name)
{
    const QString table = QString::fromUtf8(name);
    if (isOwn(conn, table))
        return;
    const schema::TableDef* definition = schema::findTable(name);
    if (!definition)
        throw db::DbError(QStringLiteral("テーブル '%1' の定義がありません。").arg(table));
    static const QString kCreateTable = QStringLiteral("CREATE TABLE ");
    // The schema's statement loses its first characters, the length of "CREATE TABLE ", and gets
    // the TEMP form instead; it must therefore begin with exactly that text.
    conn.execute(QStringLiteral("CREATE TEMP TABLE ") +
                 QString::fromStdString(schema::createTableSql(*definition)).mid(kCreateTable.size()));
    // An index of a temp table goes to the temp schema.
    for (const schema::IndexDef& index : schema::evaluationIndexes()) {
        if (index.table == name)
            conn.execute(QString::fromStdString(schema::createIndexSql(index)));
    }
}

} // namespace owntables
