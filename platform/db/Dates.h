#pragma once
// Date text conversions at the database layer's boundary.

#include <QDate>
#include <QString>
#include <QVariant>

namespace db::dates {
// "YYYY-MM-DD" for a valid date; "" for an invalid one.
QString iso(const QDate& d);
// Reads any form the date parser takes, or an ISO date with its time;
// invalid QDate when none.
QDate parse(const QString& text);
// Stored ISO text -> "yyyy/m/d" / "yyyy年M月d日" ("" for NULL/empty).
QString slash(const QVariant& stored);
QString longJp(const QVariant& stored);
// Typed text in any accepted form -> ISO for storage; "" when not a date.
QString toIso(const QString& typed);
} // namespace db::dates
