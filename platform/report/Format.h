#pragma once
// Display formats of report fields.
//
// Date formats: yyyy, yy, m, mm, d, dd (any case), text in double quotes and
// other characters as they stand: "yyyy/m/d" prints 2018/4/1,
// yyyy"年"M"月"d"日" prints 2018年4月1日. A value is a date when it is a
// QDate/QDateTime or text the date parser reads (stored ISO text included).
//
// Number formats: 0 (a digit always shown), # (a digit shown when needed),
// "." and "," (thousands) with quoted text or other characters around them:
// "00" prints 5 as 05, "#,##0" 1234 as 1,234, "0.0" 2.25 as 2.3 (halves
// round away from zero). A value is a number when it is numeric or text that
// reads as one.
//
// A null value prints as ""; a value the format does not apply to prints as
// its text; an empty format prints the value as it stands (numbers without
// a trailing ".0").

#include <QString>
#include <QVariant>

namespace report {

QString formatValue(const QVariant& value, const QString& format);

} // namespace report
