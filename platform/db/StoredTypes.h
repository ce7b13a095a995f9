#pragma once
// Conditions on the type a value is stored in. SQLite keeps what another
// program wrote into a numeric column as it came: a text stays text, which an
// aggregate reads as 0 and an ORDER BY ranks above every number.

#include <QString>

namespace db {

// The column holds a number (not NULL, text or a blob).
inline QString holdsNumber(const QString& column)
{
    return QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(column);
}

} // namespace db
