#include "platform/db/WriteLock.h"

#include "platform/db/Statement.h"

namespace db {

void lockForWriting(CompanyConnection& conn, const QString& table, const QString& schema)
{
    const QString name = schema.isEmpty() ? detail::quoteIdentifier(table)
                                          : detail::quoteIdentifier(schema) + u'.' + detail::quoteIdentifier(table);
    // A statement that writes the table and changes no row.
    conn.execute(QStringLiteral("DELETE FROM %1 WHERE 0").arg(name));
}

} // namespace db
