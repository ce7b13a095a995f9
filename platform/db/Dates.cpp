#include "platform/db/Dates.h"

#include "platform/base/Text.h"

#include <QDateTime>

namespace db::dates {

QString iso(const QDate& d)
{
    if (!d.isValid())
        return {};
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

QDate parse(const QString& text)
{
    const QDate typed = text::parseDate(text);
    if (typed.isValid())
        return typed;
    // A date with its time, as SQLite's datetime() gives it. QDate's own ISO
    // reading would also take a date followed by any other character
    // ("2020/04/01x"): typed, that is no date, and is refused.
    return QDateTime::fromString(text.trimmed(), Qt::ISODate).date();
}

namespace {
// A stored value shown in a date form; text that is not a date shows as it is.
QString shown(const QVariant& stored, QString (*form)(const QDate&))
{
    if (stored.isNull())
        return {};
    const QString text = stored.toString();
    const QDate d = parse(text);
    return d.isValid() ? form(d) : text;
}
} // namespace

QString slash(const QVariant& stored)
{
    return shown(stored, text::slashDate);
}

QString longJp(const QVariant& stored)
{
    return shown(stored, text::longDate);
}

QString toIso(const QString& typed)
{
    return iso(parse(typed));
}

} // namespace db::dates
