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

// An order of master codes by the number each reads as ("1" and "01" as 1,
// " 3" as 3), then by its text. CInt would fail the whole statement on a
// code that reads as no number (an empty text, "A1", kept by another
// program), which then orders as 0, first.
inline QString numericCodeOrder(const QString& column)
{
    return QStringLiteral("CAST(%1 AS INTEGER), %1").arg(column);
}

} // namespace db
