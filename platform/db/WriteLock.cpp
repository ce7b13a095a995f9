#include "platform/db/WriteLock.h"

#include "platform/db/Statement.h"

namespace db {

void lockForWriting(CompanyConnection& conn, const QString& table, const QString& schema)
{
    const QString name = schema.isEmpty() ? detail::quoteIdentifier(table)
                                          : detail::quoteIdentifier(schema) + u'.' + detail::quoteIdentifier(table);
    try {
        // A statement that writes the table and changes no row.
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE 0").arg(name));
    } catch (const DbError&) {
        // A sibling file of an older or damaged company that lacks the
        // table is told in words, not in the engine's.
        const QString inSchema = schema.isEmpty() ? QString() : schema + u'.';
        if (!conn.tableExists(inSchema + table))
            throw DbError(QStringLiteral("テーブル '%1' が見つかりません。").arg(inSchema + u'"' + table + u'"'));
        throw;
    }
}

} // namespace db
