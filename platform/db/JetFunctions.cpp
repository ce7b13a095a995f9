// The Jet-style functions of the SQL dialect, registered on every connection.
#include "platform/db/JetFunctions.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/db/Dates.h"
#include "platform/db/JetValues.h"
#include "platform/db/Statement.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

using jet::JetError;
using jet::Number;

// A text of 1 to 18 ASCII digits and nothing else, as its whole number: the
// usual codes, read without the general number parser (lists convert every
// employee code they sort by).
std::optional<Number> plainDigits(sqlite3_value* value)
{
    // The text is asked for before the size, because the conversion to UTF-8 can change the byte
    // count.
    const auto* text = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    if (!text || size < 1 || size > 18)
        return std::nullopt;
    // Eighteen digits stay below the limit of qint64, so the sum cannot overflow. Leading zeros
    // vanish: "0012" gives 12.
    qint64 whole = 0;
    for (int k = 0; k < size; ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
        whole = whole * 10 + (text[k] - '0');
    }
    return Number{true, whole, 0};
}

// The arguments of one call, read the way Jet reads them.
class Args {
public:
    // Holds SQLite's argument array without copying it, so an Args is valid only during the
    // callback that made it.
    Args(const char* function, int argc, sqlite3_value** argv) : m_function(function), m_argc(argc), m_argv(argv) {}

    int size() const { return m_argc; }
    bool isNull(int i) const { return sqlite3_value_type(m_argv[i]) == SQLITE_NULL; }
    bool anyNull() const
    {
        for (int i = 0; i < m_argc; ++i) {
            if (isNull(i))
                return true;
        }
        return false;
    }
    // The value in its stored type, for functions that pass an argument through unchanged, such as
    // IIf and Nz.
    QVariant raw(int i) const { return detail::fromSqlite(m_argv[i]); }
    int type(int i) const { return sqlite3_value_type(m_argv[i]); }

    // Text of any value; numbers as Jet shows them.
    QString text(int i) const
    {
        switch (type(i)) {
        case SQLITE_NULL:
            throw JetError{jet::invalidUseOfNull(function())};
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(m_argv[i]));
        case SQLITE_FLOAT:
            return jet::numberText(sqlite3_value_double(m_argv[i]));
        case SQLITE_TEXT:
            return raw(i).toString();
        default:
            throw JetError{jet::typeMismatch(function(), QStringLiteral("(バイナリ)"))};
        }
    }

    Number number(int i) const
    {
        switch (type(i)) {
        case SQLITE_INTEGER:
            return Number{true, sqlite3_value_int64(m_argv[i]), 0};
        case SQLITE_FLOAT:
            return Number{false, 0, sqlite3_value_double(m_argv[i])};
        case SQLITE_TEXT: {
            // Digit-only codes end here; other text goes through the general parser, and text that
            // is no number is a type mismatch.
            if (const auto n = plainDigits(m_argv[i]))
                return *n;
            const QString t = raw(i).toString();
            if (const auto n = jet::numberFromText(t))
                return *n;
            throw JetError{jet::typeMismatch(function(), t)};
        }
        case SQLITE_NULL:
            throw JetError{jet::invalidUseOfNull(function())};
        default:
            throw JetError{jet::typeMismatch(function(), QStringLiteral("(バイナリ)"))};
        }
    }

    double real(int i) const { return number(i).value(); }

    // A whole number argument (a count, a position, a part of a date),
    // rounded half to even; outside low..high it overflows.
    qint64 whole(int i, qint64 low = std::numeric_limits<qint32>::min(),
                 qint64 high = std::numeric_limits<qint32>::max()) const
    {
        const Number n = number(i);
        // A whole number skips the rounding. As CInt reads it, 2.5 becomes 2, while 32767.5
        // becomes 32768 and overflows.
        const double r = n.whole ? double(n.integer) : jet::roundHalfEven(n.real);
        // The range is tested while the value is still a double, since casting a double that does
        // not fit is undefined.
        if (r < double(low) || r > double(high))
            throw overflow();
        return qint64(r);
    }

    // A whole number argument that may not be negative.
    qint64 count(int i) const
    {
        const qint64 n = whole(i);
        if (n < 0)
            throw invalid();
        return n;
    }

    // Numbers are read as date serials, text through dates::parse. NULL raises an error in text(),
    // so callers that want NULL back test for it first.
    QDate date(int i) const
    {
        if (type(i) == SQLITE_INTEGER || type(i) == SQLITE_FLOAT)
            return jet::dateFromSerial(real(i));
        const QString t = text(i);
        const QDate d = dates::parse(t);
        if (!d.isValid())
            throw JetError{jet::typeMismatch(function(), t)};
        return d;
    }

    // NULL counts as false. Text may be True or False in any case, or a number: '2' is true, '0'
    // is false, and 'abc' is a type mismatch.
    bool truth(int i) const
    {
        if (isNull(i))
            return false;
        if (type(i) == SQLITE_TEXT) {
            const QString t = raw(i).toString().trimmed();
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return false;
        }
        return real(i) != 0;
    }

    // Trimmed and in lower case, so " YYYY " matches the "yyyy" that the date functions compare
    // with.
    QString interval(int i) const { return text(i).trimmed().toLower(); }

    JetError invalid() const { return JetError{jet::invalidArgument(function())}; }
    JetError overflow() const { return JetError{jet::overflow(function())}; }

private:
    // The name is made into text only for an error, not on every call.
    QString function() const { return QString::fromLatin1(m_function); }

    const char* m_function;
    int m_argc;
    sqlite3_value** m_argv;
};

// The common exit of CDate, DateAdd and DateSerial: a date becomes ISO text, and one that is
// invalid or outside the years 100 to 9999 becomes an invalid-argument error.
QVariant checkedDate(const Args& a, const QDate& d)
{
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        throw a.invalid();
    return dates::iso(d);
}

QVariant wholeOrReal(double x)
{
    // The bound lies just under the largest qint64, about 9.22e18, so the cast is defined; larger
    // values stay real.
    if (std::fabs(x) < 9.0e18)
        return qint64(x);
    return x;
}

// Characters, not bytes nor UTF-16 units.
QList<uint> characters(const QString& s)
{
    return s.toUcs4();
}
QString fromCharacters(const QList<uint>& chars, qsizetype from, qsizetype count)
{
    // Both ends are cut to the text, so a start past the end gives "": for "abc" from 5, start is
    // 3 and n is 0. `from` and `count` must not be negative, which the callers see to.
    const qsizetype start = std::min(from, chars.size());
    const qsizetype n = std::min(count, chars.size() - start);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + start), n);
}

// --- conversions ---------------------------------------------------------------

QVariant cInt(const Args& a)
{
    // The conversions in this group have no NULL test of their own: NULL reaches the readers in
    // Args and raises an error, where Year, Len or Int return NULL.
    return a.whole(0, -32768, 32767);
}
QVariant cLng(const Args& a)
{
    return a.whole(0);
}
QVariant cDbl(const Args& a)
{
    return a.real(0);
}
QVariant cStr(const Args& a)
{
    return a.text(0);
}
QVariant cDate(const Args& a)
{
    return checkedDate(a, a.date(0));
}

// --- choices -------------------------------------------------------------------

QVariant iIf(const Args& a)
{
    // SQLite evaluates all three arguments before the call, so an error in the branch not chosen
    // still fails the statement. A NULL condition picks the third argument.
    return a.truth(0) ? a.raw(1) : a.raw(2);
}

QVariant nz(const Args& a)
{
    if (!a.isNull(0))
        return a.raw(0);
    // A QVariant that holds an empty QString is not null in Qt 6, so setResult() returns it as the
    // text '' rather than as NULL.
    return a.size() > 1 ? a.raw(1) : QVariant(QString());
}

// --- Format --------------------------------------------------------------------

QVariant format(const Args& a)
{
    if (a.isNull(0))
        return {};
    // The size is tested first because the one-argument form has no argument 1 to look at.
    if (a.size() < 2 || a.isNull(1) || a.text(1).isEmpty())
        return a.text(0);
    const QString pattern = a.text(1);
    const bool numeric = a.type(0) == SQLITE_INTEGER || a.type(0) == SQLITE_FLOAT;
    // The pattern decides how the value is read: under a date pattern a number is a date serial,
    // under any other a plain number. Text that does not fit the pattern comes back unchanged
    // instead of raising an error.
    if (text::isDateFormat(pattern)) {
        const QDate d = numeric ? jet::dateFromSerial(a.real(0)) : dates::parse(a.text(0));
        return d.isValid() ? text::formatDate(d, pattern) : a.text(0);
    }
    if (numeric)
        return text::formatNumber(a.real(0), pattern);
    const auto n = jet::numberFromText(a.text(0));
    return n ? text::formatNumber(n->value(), pattern) : a.text(0);
}

// --- dates ---------------------------------------------------------------------

QVariant year(const Args& a)
{
    // NULL gives NULL, but text that is no date is a type mismatch raised by date().
    return a.isNull(0) ? QVariant() : QVariant(qint64(a.date(0).year()));
}
QVariant month(const Args& a)
{
    return a.isNull(0) ? QVariant() : QVariant(qint64(a.date(0).month()));
}
QVariant day(const Args& a)
{
    return a.isNull(0) ? QVariant() : QVariant(qint64(a.date(0).day()));
}

// The interval and the count are read before the date is tested, so NULL in either is an error
// even when the date is NULL. With a NULL date the interval's name is not checked.
QVariant dateAdd(const Args& a)
{
    const QString interval = a.interval(0);
    const qint64 n = a.whole(1);
    if (a.isNull(2))
        return {};
    const QDate d = a.date(2);
    if (interval == QLatin1String("yyyy"))
        return checkedDate(a, d.addYears(int(n)));
    // addMonths() keeps the day where it can and otherwise takes the month's last day: one month
    // after 2024-01-31 is 2024-02-29.
    if (interval == QLatin1String("q"))
        return checkedDate(a, d.addMonths(int(n * 3)));
    if (interval == QLatin1String("m"))
        return checkedDate(a, d.addMonths(int(n)));
    // Here "w" adds single days, just like "d" and "y"; in DateDiff "w" counts spans of seven
    // days.
    if (interval == QLatin1String("d") || interval == QLatin1String("y") || interval == QLatin1String("w"))
        return checkedDate(a, d.addDays(n));
    if (interval == QLatin1String("ww"))
        return checkedDate(a, d.addDays(n * 7));
    throw a.invalid();
}

QDate sundayOnOrBefore(const QDate& d)
{
    // Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday into 0: a Wednesday goes
    // back three days, a Sunday stays.
    return d.addDays(-(d.dayOfWeek() % 7));
}

// Years, quarters, months and "ww" count the boundaries crossed, not full periods: from 2023-12-31
// to 2024-01-01 is one year, one quarter and one month. The result is negative when the second
// date is the earlier one.
QVariant dateDiff(const Args& a)
{
    const QString interval = a.interval(0);
    if (a.isNull(1) || a.isNull(2))
        return {};
    const QDate from = a.date(1);
    const QDate to = a.date(2);
    const qint64 months = qint64(to.year() - from.year()) * 12 + to.month() - from.month();
    if (interval == QLatin1String("yyyy"))
        return qint64(to.year() - from.year());
    // Quarters are numbered through the years, so a difference crosses year ends correctly:
    // December 2023 is 2023 * 4 + 3 = 8095 and January 2024 is 8096.
    if (interval == QLatin1String("q"))
        return qint64(to.year() * 4 + (to.month() - 1) / 3) - (from.year() * 4 + (from.month() - 1) / 3);
    if (interval == QLatin1String("m"))
        return months;
    if (interval == QLatin1String("d") || interval == QLatin1String("y"))
        return from.daysTo(to);
    // Full spans of seven days, cut toward zero: 13 days give 1 and 6 days give 0.
    if (interval == QLatin1String("w"))
        return from.daysTo(to) / 7;
    // Counts week starts by moving both dates back to their Sunday. Saturday 2024-01-06 goes to
    // 2023-12-31 and Sunday 2024-01-07 stays, so one day apart gives 1 where "w" gives 0.
    if (interval == QLatin1String("ww"))
        return sundayOnOrBefore(from).daysTo(sundayOnOrBefore(to)) / 7;
    throw a.invalid();
}

QVariant dateSerial(const Args& a)
{
    qint64 y = a.whole(0);
    const qint64 m = a.whole(1);
    const qint64 d = a.whole(2);
    // Two-digit years are placed between 1930 and 2029: 29 becomes 2029 and 30 becomes 1930.
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    if (y < 100 || y > 9999)
        throw a.invalid();
    // Counting on from 1 January lets months and days run over or under: for 2024, 3, 0 it goes to
    // 1 March and back one day, to 2024-02-29. Adding the months while on the first also keeps
    // addMonths() from shortening the day.
    return checkedDate(a, QDate(int(y), 1, 1).addMonths(int(m - 1)).addDays(d - 1));
}

// --- numbers -------------------------------------------------------------------

// Val reads the number at the start of the text, blanks ignored; 0 when none.
QVariant val(const Args& a)
{
    if (a.isNull(0))
        return {};
    QString digits;
    bool point = false;
    bool exponent = false;
    // Collects the longest start that can be a number and stops at the first character that does
    // not fit: "12abc" gives 12. Blanks are skipped inside the number too, so "1 2 3" gives 123.
    for (const QChar c : a.text(0)) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c >= u'0' && c <= u'9') {
            // A sign counts only at the very start or directly after the exponent letter; in "1-2"
            // the reading stops after the 1.
            digits += c;
        } else if ((c == u'-' || c == u'+') && (digits.isEmpty() || digits.back() == u'e')) {
            digits += c;
        } else if (c == u'.' && !point && !exponent) {
            point = true;
            digits += c;
        } else if (QStringLiteral("eEdD").contains(c) && !exponent &&
                   digits.contains(QRegularExpression(QStringLiteral("\\d")))) {
            exponent = true;
            digits += u'e';
        } else {
            break;
        }
    }
    while (!digits.isEmpty() && !digits.back().isDigit() && digits.back() != u'.')
        digits.chop(1);
    bool ok = false;
    const double x = digits.toDouble(&ok);
    return ok ? x : 0.0;
}

// Rounds down, so Int(-2.5) is -3 where Fix gives -2. A whole number is returned as it is and does
// not pass through a double, which would lose digits in large values.
QVariant intOf(const Args& a)
{
    if (a.isNull(0))
        return {};
    const Number n = a.number(0);
    return n.whole ? QVariant(n.integer) : wholeOrReal(std::floor(n.real));
}

QVariant fixOf(const Args& a)
{
    if (a.isNull(0))
        return {};
    const Number n = a.number(0);
    return n.whole ? QVariant(n.integer) : wholeOrReal(std::trunc(n.real));
}

// The places are read before the value, so negative or NULL places are an error even for a whole
// number, which is otherwise returned unchanged. For reals, places beyond 15 count as 15.
QVariant roundOf(const Args& a)
{
    if (a.isNull(0))
        return {};
    const qint64 places = a.size() > 1 ? a.count(1) : 0;
    const Number n = a.number(0);
    if (n.whole)
        return n.integer;
    return jet::roundHalfEven(n.real, int(std::min<qint64>(places, 15)));
}

// --- text ----------------------------------------------------------------------

QVariant len(const Args& a)
{
    return a.isNull(0) ? QVariant() : QVariant(qint64(characters(a.text(0)).size()));
}

// The count is read before the NULL test, so a negative count is an error even when the text is
// NULL. Right does the same.
QVariant left(const Args& a)
{
    const qint64 n = a.count(1);
    return a.isNull(0) ? QVariant() : QVariant(fromCharacters(characters(a.text(0)), 0, n));
}

QVariant right(const Args& a)
{
    const qint64 n = a.count(1);
    if (a.isNull(0))
        return {};
    const QList<uint> chars = characters(a.text(0));
    // A count longer than the text starts at 0: for "abc" and 5, 3 - 5 is raised to 0 and
    // fromCharacters() cuts the count to 3.
    return fromCharacters(chars, std::max<qsizetype>(0, chars.size() - n), n);
}

QVariant mid(const Args& a)
{
    const qint64 start = a.whole(1);
    // Without a length the largest qint32 stands for "to the end", which fromCharacters() cuts to
    // what is there. Mid('abcd', 2, 2) takes two characters from index 1, "bc".
    const qint64 length = a.size() > 2 ? a.count(2) : std::numeric_limits<qint32>::max();
    if (start < 1)
        throw a.invalid();
    return a.isNull(0) ? QVariant() : QVariant(fromCharacters(characters(a.text(0)), start - 1, length));
}

// Removes only the plain space U+0020; tabs and full-width spaces stay. The second loop stops at
// `from`, so text made of spaces alone gives "".
QString trimmedSpaces(QString s, bool leading, bool trailing)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (leading && from < to && s[from] == u' ')
        ++from;
    while (trailing && to > from && s[to - 1] == u' ')
        --to;
    return s.mid(from, to - from);
}

QVariant trim(const Args& a)
{
    return a.isNull(0) ? QVariant() : QVariant(trimmedSpaces(a.text(0), true, true));
}
QVariant lTrim(const Args& a)
{
    return a.isNull(0) ? QVariant() : QVariant(trimmedSpaces(a.text(0), true, false));
}
QVariant rTrim(const Args& a)
{
    return a.isNull(0) ? QVariant() : QVariant(trimmedSpaces(a.text(0), false, true));
}

// InStr([start,] s1, s2): 1-based position of s2 in s1 from start, 0 when
// absent; compared without case as Jet's text comparison does.
QVariant inStr(const Args& a)
{
    // With three arguments the start comes first and both texts move up by one.
    const int first = a.size() == 3 ? 1 : 0;
    const qint64 start = first ? a.whole(0) : 1;
    if (start < 1)
        throw a.invalid();
    if (a.isNull(first) || a.isNull(first + 1))
        return {};
    const QList<uint> text = characters(a.text(first).toCaseFolded());
    const QList<uint> sought = characters(a.text(first + 1).toCaseFolded());
    // This test comes before the one for an empty s2, so InStr('', '') is 0, while an empty s2 in
    // other text is found at the start position itself.
    if (text.isEmpty())
        return qint64(0);
    if (sought.isEmpty())
        return start > text.size() ? qint64(0) : start;
    // The bound keeps std::equal inside the text, as it reads sought.size() characters from i.
    // InStr(3, 'abcabc', 'B') begins at index 2, matches at 4 and returns 5.
    for (qsizetype i = start - 1; i + sought.size() <= text.size(); ++i) {
        if (std::equal(sought.begin(), sought.end(), text.begin() + i))
            return qint64(i + 1);
    }
    return qint64(0);
}

// ReadingKey(reading): the form in which readings compare whatever kana form
// each was stored in (text::readingKey).
QVariant readingKey(const Args& a)
{
    return a.isNull(0) ? QVariant() : QVariant(text::readingKey(a.text(0)));
}

// --- registration of scalars ---------------------------------------------------

struct Scalar {
    const char* name;
    int argc;
    QVariant (*fn)(const Args&);
};

// SQLite checks the argument count against these rows, so the functions may index their required
// arguments untested. An optional argument needs a row for each count, as Nz and Mid have. SQLite
// keeps pointers to the rows, so the table must outlive the connections.
const Scalar kScalars[] = {
    {"CInt", 1, cInt},
    {"CLng", 1, cLng},
    {"CDbl", 1, cDbl},
    {"CStr", 1, cStr},
    {"CDate", 1, cDate},
    {"IIf", 3, iIf},
    {"Nz", 1, nz},
    {"Nz", 2, nz},
    {"Format", 1, format},
    {"Format", 2, format},
    {"Year", 1, year},
    {"Month", 1, month},
    {"Day", 1, day},
    {"Val", 1, val},
    {"Len", 1, len},
    {"Left", 2, left},
    {"Right", 2, right},
    {"Mid", 2, mid},
    {"Mid", 3, mid},
    {"Trim", 1, trim},
    {"LTrim", 1, lTrim},
    {"RTrim", 1, rTrim},
    {"InStr", 2, inStr},
    {"InStr", 3, inStr},
    {"Int", 1, intOf},
    {"Fix", 1, fixOf},
    {"Round", 1, roundOf},
    {"Round", 2, roundOf},
    {"DateAdd", 3, dateAdd},
    {"DateDiff", 3, dateDiff},
    {"DateSerial", 3, dateSerial},
    {"ReadingKey", 1, readingKey},
};

// The variant's type chooses the SQL type, and a null variant becomes NULL. Types without a case
// go out as text, which is why counts and positions are returned as qint64.
void setResult(sqlite3_context* ctx, const QVariant& v)
{
    if (v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        sqlite3_result_int64(ctx, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_result_double(ctx, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; the local array is gone when this function
        // returns.
        sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

void fail(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// The one entry point for every row of kScalars, which arrives as the user data. Exceptions are
// turned into SQL errors here because they must not pass through SQLite's C code.
void callScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* scalar = static_cast<const Scalar*>(sqlite3_user_data(ctx));
    try {
        setResult(ctx, scalar->fn(Args(scalar->name, argc, argv)));
    } catch (const JetError& e) {
        fail(ctx, e.message);
    } catch (const std::exception& e) {
        fail(ctx, QString::fromUtf8(e.what()));
    }
}

// --- aggregates ----------------------------------------------------------------

// Running mean and sum of squared deviations (Welford), NULLs skipped.
struct Moments {
    qint64 n;
    double mean;
    double m2;
};

struct Spread {
    const char* name;
    bool sample;     // divide by n - 1
    bool squareRoot; // standard deviation rather than variance
};

const Spread kSpreads[] = {
    {"StDev", true, true},
    {"StDevP", false, true},
    {"Var", true, false},
    {"VarP", false, false},
};

void spreadStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* spread = static_cast<const Spread*>(sqlite3_user_data(ctx));
    // SQLite zero-fills this block on the group's first call, so count, mean and sum start at 0
    // without further set-up.
    auto* m = static_cast<Moments*>(sqlite3_aggregate_context(ctx, sizeof(Moments)));
    if (!m) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const Args args(spread->name, argc, argv);
    if (args.isNull(0))
        return;
    try {
        // The conversion can throw, so it comes before the state is touched.
        const double x = args.real(0);
        ++m->n;
        // The mean must change between the two differences. For 2 and then 4, the mean goes 2, 3
        // and m2 goes 0, 0 + 2 * (4 - 3) = 2, so Var is 2 / 1 = 2 and VarP is 2 / 2 = 1.
        const double delta = x - m->mean;
        m->mean += delta / double(m->n);
        m->m2 += delta * (x - m->mean);
    } catch (const JetError& e) {
        fail(ctx, e.message);
    }
}

void spreadFinal(sqlite3_context* ctx)
{
    const auto* spread = static_cast<const Spread*>(sqlite3_user_data(ctx));
    const auto* m = static_cast<Moments*>(sqlite3_aggregate_context(ctx, 0));
    const qint64 n = m ? m->n : 0;
    // The sample forms need two values and the others one; with fewer the result is NULL. A single
    // value thus gives NULL for StDev and 0 for StDevP.
    if (n < (spread->sample ? 2 : 1)) {
        sqlite3_result_null(ctx);
        return;
    }
    const double variance = std::max(0.0, m->m2 / double(spread->sample ? n - 1 : n));
    sqlite3_result_double(ctx, spread->squareRoot ? std::sqrt(variance) : variance);
}

// First and Last keep a copy of the first or latest value, NULL included.
struct Pick {
    // An owned copy, freed by keep() or finishPick(). SQL NULL is copied as an object too, so
    // nullptr means that nothing was kept or that memory ran out.
    sqlite3_value* value;
    bool seen;
};

Pick* pickOf(sqlite3_context* ctx)
{
    auto* p = static_cast<Pick*>(sqlite3_aggregate_context(ctx, sizeof(Pick)));
    if (!p)
        sqlite3_result_error_nomem(ctx);
    return p;
}

// The arguments belong to SQLite and end with the step call, so the value must be duplicated.
// Freeing the nullptr of a fresh Pick does nothing.
void keep(sqlite3_context* ctx, Pick* p, sqlite3_value* value)
{
    sqlite3_value_free(p->value);
    p->value = sqlite3_value_dup(value);
    p->seen = true;
    if (!p->value)
        sqlite3_result_error_nomem(ctx);
}

// First means first in the order in which SQLite feeds the rows, which depends on the query;
// `seen` makes a leading NULL count as the first value.
void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Pick* p = pickOf(ctx);
    if (p && !p->seen)
        keep(ctx, p, argv[0]);
}

void lastStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (Pick* p = pickOf(ctx))
        keep(ctx, p, argv[0]);
}

// The kept value as the result; the copy is freed.
void finishPick(sqlite3_context* ctx, Pick* p)
{
    // sqlite3_result_value() takes its own copy, so the kept value may be freed afterwards, but
    // not before.
    if (p && p->value)
        sqlite3_result_value(ctx, p->value);
    else
        sqlite3_result_null(ctx);
    if (p)
        sqlite3_value_free(p->value);
}

void pickFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the context without creating one; it is null when no step ran, and the
    // result is then NULL.
    finishPick(ctx, static_cast<Pick*>(sqlite3_aggregate_context(ctx, 0)));
}

// LastByKey(key, value): the value of the row with the greatest whole-number
// key, rows without a key left out; of rows with the same key the first.
struct KeyedPick {
    Pick pick;
    sqlite3_int64 key;
};

void lastByKeyStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Leaves before a context is made, so a group with NULL keys alone ends as NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto* p = static_cast<KeyedPick*>(sqlite3_aggregate_context(ctx, sizeof(KeyedPick)));
    if (!p) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const sqlite3_int64 key = sqlite3_value_int64(argv[0]);
    // `seen` is tested first because the zero-filled key would otherwise beat negative keys and 0.
    // Rows (3, a), (5, b), (5, c) give b, since an equal key does not replace.
    if (p->pick.seen && key <= p->key)
        return;
    keep(ctx, &p->pick, argv[1]);
    p->key = key;
}

void lastByKeyFinal(sqlite3_context* ctx)
{
    auto* p = static_cast<KeyedPick*>(sqlite3_aggregate_context(ctx, 0));
    finishPick(ctx, p ? &p->pick : nullptr);
}

// Reads the connection's message at once, before another call on the handle can replace it.
void check(sqlite3* handle, int rc, const char* name)
{
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("関数 %1 を登録できませんでした。\n%2")
                          .arg(QString::fromLatin1(name), QString::fromUtf8(sqlite3_errmsg(handle))));
}

} // namespace

// Throws DbError at the first function SQLite refuses; those registered before it stay in place.
void registerJetFunctions(sqlite3* handle)
{
    // SQLITE_DETERMINISTIC promises the same result for the same arguments and lets SQLite reuse
    // results, so a function that reads the clock or changing state must not be registered with
    // these flags.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (const Scalar& s : kScalars) {
        check(handle,
              sqlite3_create_function_v2(handle, s.name, s.argc, flags, const_cast<Scalar*>(&s), callScalar, nullptr,
                                         nullptr, nullptr),
              s.name);
    }
    // Aggregates leave the scalar callback null and give a step and a final function instead; the
    // row passed as user data tells the four spreads apart.
    for (const Spread& s : kSpreads) {
        check(handle,
              sqlite3_create_function_v2(handle, s.name, 1, flags, const_cast<Spread*>(&s), nullptr, spreadStep,
                                         spreadFinal, nullptr),
              s.name);
    }
    check(handle,
          sqlite3_create_function_v2(handle, "First", 1, flags, nullptr, nullptr, firstStep, pickFinal, nullptr),
          "First");
    check(handle, sqlite3_create_function_v2(handle, "Last", 1, flags, nullptr, nullptr, lastStep, pickFinal, nullptr),
          "Last");
    check(handle,
          sqlite3_create_function_v2(handle, "LastByKey", 2, flags, nullptr, nullptr, lastByKeyStep, lastByKeyFinal,
                                     nullptr),
          "LastByKey");
}

} // namespace db
