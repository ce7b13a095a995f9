/*
 * Lays out a date or number as text by a format string of placeholders, quoted runs and backslash
 * escapes. formatValue is the entry for values of mixed type: it asks isDateFormat which kind of
 * format it has, converts the value, and hands it to formatDate or formatNumber, falling back to
 * plain text where the value does not convert. Numbers are laid out from decimal digit strings,
 * not by arithmetic on doubles, so rounding follows the 15 digits a reader would see. Nothing is
 * kept between calls.
 */
#include "platform/base/Format.h"

#include "platform/base/Text.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace text {

// --- Decimal digits ------------------------------------------------------------

Decimal toDecimal(double absValue)
{
    // Expects a value that is finite and not negative, since the first character is taken as a
    // digit. The 15 significant digits are split at the decimal point: 1234.5 has exponent 3, so
    // four digits go to the whole part, while 0.05 has exponent -2 and gets one zero put before
    // its digits in the fraction.
    const QString e = QString::number(absValue, 'e', 14); // d.dddddddddddddde±x
    const QString digits = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
    const int point = exponent + 1;
    if (point <= 0)
        return {QStringLiteral("0"), QString(-point, u'0') + digits};
    if (point >= digits.size())
        return {digits + QString(point - digits.size(), u'0'), QString()};
    return {digits.left(point), digits.mid(point)};
}

namespace {

// Adds one to the last digit, carrying.
QString incremented(QString digits)
{
    // A 9 turns to 0 and carries leftwards. If each digit was a 9 the text grows by one, "99" to
    // "100", which is why cut splits its result from the right.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

} // namespace

bool hasNonZeroDigit(QStringView digits)
{
    return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

Decimal cut(const Decimal& d, int places, bool roundUp)
{
    // Whole and fraction are joined so that a carry crosses the point: 9.99 cut to one place gives
    // "99", rounded up "100", split as "10" and "0". The caller decides roundUp from the digits
    // dropped here; places must not be negative.
    QString digits = d.whole + d.fraction.left(places);
    digits += QString(places - std::min<qsizetype>(places, d.fraction.size()), u'0');
    if (roundUp)
        digits = incremented(digits);
    return {digits.left(digits.size() - places), digits.right(places)};
}

// --- Date and number formats -------------------------------------------------

bool isDateFormat(const QString& format)
{
    bool quoted = false;
    // Quoted and escaped letters are literal text and do not make a format a date format.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\')
            ++i;
        else if (!quoted && QStringLiteral("yYmMdD").contains(c))
            return true;
    }
    return false;
}

namespace {

// Literal text at i (a quoted run or an escaped character); advances i.
bool takeLiteral(const QString& format, qsizetype& i, QString& out)
{
    if (format[i] == u'"') {
        // An unclosed quote runs to the end of the format. The index may then end up past the
        // size, so callers test it with < before reading on.
        qsizetype end = format.indexOf(u'"', i + 1);
        if (end < 0)
            end = format.size();
        out += QStringView(format).mid(i + 1, end - i - 1);
        i = end + 1;
        return true;
    }
    if (format[i] == u'\\') {
        if (i + 1 < format.size())
            out += format[i + 1];
        i += 2;
        return true;
    }
    return false;
}

QString dateToken(const QDate& date, QChar letter, qsizetype run)
{
    static const QStringList japaneseDays = {QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                                             QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土"),
                                             QStringLiteral("日")};
    const QString pad2 = QStringLiteral("%1");
    switch (letter.unicode()) {
    case u'y':
        // A single y is the day of the year, 90 for 2001/3/31; two give "01", and three or more
        // the four-digit year.
        if (run == 1)
            return QString::number(date.dayOfYear());
        if (run == 2)
            return pad2.arg(date.year() % 100, 2, 10, QChar(u'0'));
        return pad2.arg(date.year(), 4, 10, QChar(u'0'));
    case u'm':
        return run == 1 ? QString::number(date.month()) : pad2.arg(date.month(), 2, 10, QChar(u'0'));
    case u'd':
        if (run == 1)
            return QString::number(date.day());
        if (run == 2)
            return pad2.arg(date.day(), 2, 10, QChar(u'0'));
        // Weekday names come from the C locale, so they are English whatever the user's settings.
        return QLocale::c().dayName(date.dayOfWeek(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    default: // 'a': Japanese day of the week
        if (run < 3)
            return QString(run, u'a');
        // Qt counts Monday as 1 while the list starts at 0: Saturday is 6 and takes entry 5, "土",
        // with "曜日" added for four letters or more.
        return japaneseDays[date.dayOfWeek() - 1] + (run > 3 ? QStringLiteral("曜日") : QString());
    }
}

} // namespace

QString formatDate(const QDate& date, const QString& format)
{
    QString out;
    qsizetype i = 0;
    while (i < format.size()) {
        // Literals are taken first, or the letters inside quotes would be read as date tokens.
        if (takeLiteral(format, i, out))
            continue;
        const QChar letter = format[i].toLower();
        if (QStringLiteral("ymda").contains(letter)) {
            qsizetype run = 1;
            while (i + run < format.size() && format[i + run].toLower() == letter)
                ++run;
            out += dateToken(date, letter, run);
            i += run;
        } else {
            out += format[i++];
        }
    }
    return out;
}

namespace {

// One section of a number format, split around its digit placeholders.
struct NumberLayout {
    QString prefix;
    QString suffix;
    // The count of 0 placeholders before the point, the least number of whole digits shown. After
    // the point, fractionZeros is the least and fractionMax the most.
    int wholeZeros = 0;
    bool grouping = false;
    bool point = false;
    int fractionZeros = 0;
    int fractionMax = 0;
    bool percent = false;
    bool placeholders = false;
};

NumberLayout layoutOf(const QString& section)
{
    // For "¥#,##0.0#" this gives the prefix "¥", grouping, wholeZeros 1, fractionZeros 1 and
    // fractionMax 2. Other characters go to the prefix until the first placeholder or point, and
    // to the suffix after it.
    NumberLayout layout;
    bool afterPoint = false;
    qsizetype i = 0;
    while (i < section.size()) {
        QString literal;
        if (takeLiteral(section, i, literal)) {
            (layout.placeholders ? layout.suffix : layout.prefix) += literal;
            continue;
        }
        const QChar c = section[i++];
        if (c == u'0' || c == u'#') {
            layout.placeholders = true;
            layout.suffix.clear(); // a literal between placeholders is not kept
            if (afterPoint) {
                ++layout.fractionMax;
                layout.fractionZeros += c == u'0' ? 1 : 0;
            } else {
                layout.wholeZeros += c == u'0' ? 1 : 0;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = layout.point = layout.placeholders = true;
        } else if (c == u',' && layout.placeholders && !afterPoint) {
            layout.grouping = true;
        } else {
            // The percent sign is kept as text as well as noted, so it is printed where it stands.
            if (c == u'%')
                layout.percent = true;
            (layout.placeholders ? layout.suffix : layout.prefix) += c;
        }
    }
    return layout;
}

QStringList sectionsOf(const QString& format)
{
    // The result has at least one section, even for an empty format. Quotes and backslashes are
    // copied along, because layoutOf has to recognise the literals again.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
        if (c == u'\\' && i + 1 < format.size())
            current += format[++i];
    }
    sections.append(current);
    return sections;
}

QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

QString formatNumber(double value, const QString& format)
{
    if (!std::isfinite(value))
        return QString::number(value); // no digits to lay out: "inf", "-inf", "nan"
    const QStringList sections = sectionsOf(format);
    QString section = sections[0];
    bool sign = value < 0;
    // A negative section replaces the minus sign with its own text; if it is missing or empty, the
    // first section is used with the sign. The choice is made on the unrounded value, so 0.001
    // does not take the zero section.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        sign = false;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    const NumberLayout layout = layoutOf(section);
    if (!layout.placeholders)
        return layout.prefix + layout.suffix;
    // Scaled before rounding, so that 0.125 under "0%" becomes 12.5 and then "13%".
    const double magnitude = std::fabs(value) * (layout.percent ? 100 : 1);
    const Decimal exact = toDecimal(magnitude);
    // Format rounds half away from zero, unlike Round.
    const bool up = exact.fraction.size() > layout.fractionMax && exact.fraction[layout.fractionMax] >= u'5';
    // The rounding digit was read from the decimal text: 1.005 under "0.00" gives "1.01", although
    // the double itself lies slightly below 1.005.
    Decimal d = cut(exact, layout.fractionMax, up);
    // Places asked for with # lose their trailing zeros: 1.5 under "0.0##" is cut to "500" and
    // shortened to "5".
    while (d.fraction.size() > layout.fractionZeros && d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    QString whole = d.whole;
    // Leading zeros go first and only the required ones return, so 0.5 under "#.00" is ".50".
    // Padding comes before grouping: 7 under "0,000" gives "0,007".
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() < layout.wholeZeros)
        whole = QString(layout.wholeZeros - whole.size(), u'0') + whole;
    if (layout.grouping)
        whole = grouped(whole);
    // Tested after rounding, so -0.004 under "0.00" shows "0.00" without a minus. The sign stands
    // before the prefix.
    const bool nonZero = hasNonZeroDigit(d.whole) || hasNonZeroDigit(d.fraction);
    return (sign && nonZero ? QStringLiteral("-") : QString()) + layout.prefix + whole +
           (layout.point ? u'.' + d.fraction : QString()) + layout.suffix;
}

// --- Values --------------------------------------------------------------------

bool isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

namespace {

std::optional<QDate> asDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // Text counts as a date only if parseDate can read it; numbers are not taken as dates.
    const QDate date = parseDate(value.toString());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<double> asNumber(const QVariant& value)
{
    if (isNumeric(value))
        return value.toDouble();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    // Text that reads as infinity or not-a-number is refused, so formatValue shows it as it was
    // given.
    if (ok && std::isfinite(number))
        return number;
    return std::nullopt;
}

QString plainText(const QVariant& value)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as "0.3".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::QDate)
        return slashDate(value.toDate());
    return value.toString();
}

} // namespace

QString formatValue(const QVariant& value, const QString& format)
{
    // A missing value gives empty text whatever the format, rather than a formatted zero.
    if (!value.isValid() || value.isNull())
        return {};
    if (format.isEmpty())
        return plainText(value);
    if (isDateFormat(format)) {
        const auto date = asDate(value);
        return date ? formatDate(*date, format) : plainText(value);
    }
    const auto number = asNumber(value);
    return number ? formatNumber(*number, format) : plainText(value);
}

} // namespace text
