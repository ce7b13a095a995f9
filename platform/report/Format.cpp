/*
 * Turns a stored value into printed text by a display format. The format is first cut into tokens;
 * a y, m or d outside quotes makes it a date format, and without one it is a number format. The
 * value is then read as that kind and laid out token by token. A value that cannot be read so
 * prints as plain text, so that unexpected data stays visible in the report.
 */
#include "platform/report/Format.h"

#include "platform/base/Text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QVector>
#include <cmath>
#include <optional>

namespace report {

namespace {

// A format split into literal text and the characters that mean something.
struct Token {
    bool literal = false;
    QString text; // the literal, or the one format character
};

// A quoted run becomes one literal and a backslash makes the next character one: 0"kg" gives the
// format character 0 and the literal kg. A backslash at the very end stands for itself.
QVector<Token> tokenize(const QString& format)
{
    QVector<Token> tokens;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"')) {
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the rest of the format is literal.
            const int stop = end < 0 ? format.size() : end;
            tokens.append({true, format.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            tokens.append({true, QString(format.at(++i))});
        } else {
            tokens.append({false, QString(c)});
        }
    }
    return tokens;
}

bool isDateFormat(const QVector<Token>& tokens)
{
    for (const Token& t : tokens) {
        // One such letter is enough, so a number format has to quote or escape its y, m and d.
        if (!t.literal && QStringLiteral("yYmMdD").contains(t.text))
            return true;
    }
    return false;
}

std::optional<QDate> asDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QDate date = text::parseDate(value.toString());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<double> asNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        // Texts such as "nan" and "inf" parse as numbers too; they are turned away here and print
        // as they are.
        if (ok && std::isfinite(number))
            return number;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString formatDate(const QDate& date, const QVector<Token>& tokens)
{
    QString out;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const QChar c = t.text.isEmpty() ? QChar() : t.text.at(0).toLower();
        if (t.literal || !(c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d'))) {
            out += t.text;
            continue;
        }
        // The length of a run of one letter sets the width: 5 March 2024 prints as 2024/03/05 by
        // yyyy/mm/dd and as 24/3/5 by yy/m/d. A literal ends the run.
        int run = 1;
        while (i + run < tokens.size() && !tokens[i + run].literal && tokens[i + run].text.at(0).toLower() == c)
            ++run;
        i += run - 1;
        if (c == QLatin1Char('y'))
            out += run >= 3 ? QString::number(date.year())
                            : QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
        else {
            const int part = c == QLatin1Char('m') ? date.month() : date.day();
            out += run >= 2 ? QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0')) : QString::number(part);
        }
    }
    return out;
}

// Takes digits without a sign, which would count as a place. In "1234567" a comma goes in where 6
// and 3 digits remain, giving 1,234,567.
QString withThousands(const QString& digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Rounds |number| to `decimals` places, halves away from zero, as digit text.
void splitRounded(double number, int decimals, QString& whole, QString& fraction)
{
    const QString text = QString::number(std::round(std::fabs(number) * std::pow(10.0, decimals)), 'f', 0);
    // Leaves at least one digit before the point: 0.07 at 2 decimals becomes "7", then "007",
    // split into "0" and "07".
    const QString padded = text.rightJustified(decimals + 1, QLatin1Char('0'));
    whole = padded.left(padded.size() - decimals);
    fraction = padded.right(decimals);
}

bool hasNonZeroDigit(const QString& digits)
{
    for (const QChar c : digits) {
        if (c.isDigit() && c != QLatin1Char('0'))
            return true;
    }
    return false;
}

// Works in two passes: the first counts the placeholders, which settles the digits, and the second
// writes them out among the literals. By #,##0.00 the number 1234.5 is split into "1234" and "50"
// and prints as 1,234.50.
QString formatNumber(double number, const QVector<Token>& tokens)
{
    int wholeZeros = 0, fractionZeros = 0, fractionPlaces = 0;
    bool thousands = false, afterPoint = false;
    for (const Token& t : tokens) {
        if (t.literal)
            continue;
        if (t.text == QLatin1String("."))
            afterPoint = true;
        else if (t.text == QLatin1String(","))
            thousands = thousands || !afterPoint;
        else if (t.text == QLatin1String("0") || t.text == QLatin1String("#")) {
            const bool zero = t.text == QLatin1String("0");
            if (afterPoint) {
                ++fractionPlaces;
                // The place of the last 0 after the point, up to which zeros are kept: 0.0# gives
                // 1, so 1.5 prints as 1.5 and 1 as 1.0.
                fractionZeros = zero ? fractionPlaces : fractionZeros;
            } else if (zero) {
                ++wholeZeros;
            }
        }
    }

    QString whole, fraction;
    splitRounded(number, fractionPlaces, whole, fraction);
    while (fraction.size() > fractionZeros && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // With only # before the point a zero whole part is left out: 0.5 by #.## prints as .5.
    if (whole == QLatin1String("0") && wholeZeros == 0)
        whole.clear();
    // Padding comes before the grouping so that added zeros are grouped too: 12 by 0,000 prints as
    // 0,012.
    whole = whole.rightJustified(wholeZeros, QLatin1Char('0'));
    if (thousands)
        whole = withThousands(whole);
    // A negative number that rounds to zero prints without its sign.
    const bool negative = number < 0 && hasNonZeroDigit(whole + fraction);

    // The sign goes ahead of the whole format, even of a literal that opens it.
    QString out = negative ? QStringLiteral("-") : QString();
    bool wholeDone = false, fractionDone = false;
    afterPoint = false;
    for (const Token& t : tokens) {
        const bool digit = !t.literal && (t.text == QLatin1String("0") || t.text == QLatin1String("#"));
        if (!t.literal && t.text == QLatin1String(".")) {
            afterPoint = true;
            // No fraction left means no point either: 3 by 0.## prints as 3.
            if (!fraction.isEmpty())
                out += QLatin1Char('.');
        } else if (!t.literal && t.text == QLatin1String(",")) {
            continue;
        } else if (digit && !afterPoint) {
            // The first placeholder on a side of the point prints all the digits of that side; the
            // later ones print nothing.
            if (!wholeDone)
                out += whole;
            wholeDone = true;
        } else if (digit) {
            if (!fractionDone)
                out += fraction;
            fractionDone = true;
        } else {
            out += t.text;
        }
    }
    return out;
}

QString plainText(const QVariant& value)
{
    // Fifteen significant digits drop the remainder of binary fractions: 0.1 + 0.2 prints as 0.3.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy/M/d"));
    return value.toString();
}

} // namespace

QString formatValue(const QVariant& value, const QString& format)
{
    // Comes before any reading as a number, so that a NULL prints as nothing and not as 0.
    if (!value.isValid() || value.isNull())
        return {};
    if (format.isEmpty())
        return plainText(value);
    const QVector<Token> tokens = tokenize(format);
    if (isDateFormat(tokens)) {
        const auto date = asDate(value);
        return date ? formatDate(*date, tokens) : plainText(value);
    }
    const auto number = asNumber(value);
    return number ? formatNumber(*number, tokens) : plainText(value);
}

} // namespace report
