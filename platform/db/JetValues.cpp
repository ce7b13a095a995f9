/*
 * Reads numbers out of argument text, rounds, formats and turns day numbers into dates for the
 * Jet-style functions, and builds their error messages. The functions keep no data between calls.
 * Rounding works on decimal digits from text::toDecimal instead of on binary arithmetic, so a tie
 * is judged by the digits the number is written with.
 */
#include "platform/db/JetValues.h"

#include "platform/base/Format.h"

#include <QRegularExpression>

#include <cmath>

namespace db::jet {

QString typeMismatch(const QString& function, const QString& argument)
{
    return QStringLiteral("型が一致しません。(%1 の引数 '%2')").arg(function, argument);
}

QString invalidUseOfNull(const QString& function)
{
    return QStringLiteral("Null の使い方が不正です。(%1)").arg(function);
}

QString invalidArgument(const QString& function)
{
    return QStringLiteral("プロシージャの呼び出し、または引数が不正です。(%1)").arg(function);
}

QString overflow(const QString& function)
{
    return QStringLiteral("オーバーフローしました。(%1)").arg(function);
}

std::optional<Number> numberFromText(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d[\\d,]*)?(\\.\\d*)?([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch m = number.match(trimmed);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2).remove(u',');
    const QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.size() < 2)
        return std::nullopt; // no digit at all
    Number n;
    const QString plain = m.captured(1) + whole + fraction + m.captured(4);
    // Whole text too large for qint64 falls through to the double below, so "9223372036854775808"
    // is still a number, with whole left false.
    if (fraction.isEmpty() && m.captured(4).isEmpty()) {
        bool ok = false;
        n.integer = plain.toLongLong(&ok);
        if (ok) {
            n.whole = true;
            return n;
        }
    }
    n.real = plain.toDouble();
    return n;
}

namespace {

double toDouble(const text::Decimal& d)
{
    // The extra '0' puts a digit after the point even when the fraction is empty: "3" becomes
    // "3.0".
    return (d.whole + u'.' + d.fraction + u'0').toDouble();
}

} // namespace

double roundHalfEven(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    const text::Decimal d = text::toDecimal(std::fabs(x));
    if (d.fraction.size() <= digits)
        return x;
    const QString rest = d.fraction.mid(digits);
    const bool beyondHalf = text::hasNonZeroDigit(QStringView(rest).mid(1));
    // With digits = 1, 0.25 leaves the rest "5", an exact tie, and the kept 2 is even, so it gives
    // 0.2; 0.75 has an odd 7 and gives 0.8.
    bool up = rest[0] > u'5' || (rest[0] == u'5' && beyondHalf);
    if (rest[0] == u'5' && !beyondHalf) {
        const QString kept = d.whole + d.fraction.left(digits);
        up = (kept.back().unicode() - u'0') % 2 == 1;
    }
    const double rounded = toDouble(text::cut(d, digits, up));
    return x < 0 ? -rounded : rounded;
}

double roundHalfEven(double x)
{
    return roundHalfEven(x, 0);
}

QString numberText(double x)
{
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15)
        return QString::number(qint64(x));
    return QString::number(x, 'G', 15);
}

QDate dateFromSerial(double serial)
{
    // No date lies a million million days from day 0. A figure beyond that
    // (CDate(1e300)) or no figure at all (NaN) is no date: its days would not
    // even convert to a whole count.
    constexpr double kFarthestDays = 1e12;
    // The time of day is cut off toward day 0: 1.75 gives 1899-12-31 and -1.5 gives 1899-12-29.
    const double days = std::trunc(serial);
    // Written as a negated less-than because comparisons with NaN are false; a plain >= would let
    // NaN through to the cast.
    if (!(std::fabs(days) < kFarthestDays))
        return QDate();
    return QDate(1899, 12, 30).addDays(qint64(days));
}

} // namespace db::jet
