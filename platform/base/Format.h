#pragma once
// Display formats of dates and numbers: the one implementation behind the SQL
// function Format, report fields and form fields.

#include <QDate>
#include <QString>
#include <QVariant>

namespace text {

// Text of a date by a format of y, m, d and a tokens (any case), text in
// double quotes or after '\' and other characters as they stand: yyyy (year),
// yy (two-digit year), y (day of the year), m/mm (month), d/dd (day), ddd/dddd
// (English day name), aaa/aaaa (Japanese day of the week: 金, 金曜日).
QString formatDate(const QDate& date, const QString& format);
// A number by a format of 0, #, ',' and '.' placeholders, '%' (times 100) and
// up to three sections split by ';' (positive;negative;zero). Halves round
// away from zero on the exact decimal digits (1.005 by "0.00" prints 1.01).
QString formatNumber(double value, const QString& format);
// True when the format's unquoted characters hold a date token (y, m, d).
bool isDateFormat(const QString& format);

// True when the value holds a number type (integers of any width, floating).
bool isNumeric(const QVariant& value);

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
QString formatValue(const QVariant& value, const QString& format);

// A non-negative value as decimal digits, at most 15 significant ones: the
// exact base for rounding at a number of places (Format here, Round in SQL).
struct Decimal {
    QString whole;    // at least one digit
    QString fraction; // may be empty
};

Decimal toDecimal(double absValue);
// True when the digits hold one other than 0.
bool hasNonZeroDigit(QStringView digits);
// The decimal cut to `places` fraction digits (padded with zeros), with one
// added to the last kept digit when roundUp says.
Decimal cut(const Decimal& d, int places, bool roundUp);

} // namespace text
