#pragma once
// Whether an employee has retired, read the same way by every statement:
// 退職フラグ is Yes for any value but 0 (files written elsewhere hold True as
// -1), and a flag never set counts as No. The personnel screens and the
// evaluation's snapshot then agree on who is still employed.

#include <QString>

namespace retirement {

// The flag column, of `table` when one is given.
inline QString flagColumn(const QString& table = {})
{
    return table.isEmpty() ? QStringLiteral("退職フラグ") : table + QStringLiteral(".退職フラグ");
}

// SQL conditions on the personnel record (of `table` when given).
inline QString stillEmployed(const QString& table = {})
{
    return QStringLiteral("COALESCE(%1, 0) = 0").arg(flagColumn(table));
}

inline QString retired(const QString& table = {})
{
    return QStringLiteral("COALESCE(%1, 0) <> 0").arg(flagColumn(table));
}

} // namespace retirement
