/*
 * Builds the error's what() text as UTF-8, adding the statement on a second line after "SQL: "
 * only when one was given.
 */
#include "platform/db/DbError.h"

namespace db {

namespace {

QByteArray whatText(const QString& description, const QString& sql)
{
    return (sql.isEmpty() ? description : description + QStringLiteral("\nSQL: ") + sql).toUtf8();
}

} // namespace

DbError::DbError(const QString& description, const QString& sql, bool damagedFile)
    : std::runtime_error(whatText(description, sql).toStdString()), m_description(description), m_sql(sql),
      m_damagedFile(damagedFile)
{
}

} // namespace db
