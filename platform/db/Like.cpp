#include "platform/db/Like.h"

#include "platform/base/Text.h"

#include <QRegularExpression>

namespace db {

QString likeLiteral(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString likePrefix(const QString& prefix)
{
    return likeLiteral(prefix) + u'%';
}

namespace {

// The typed reading as its box shows it: a line break or tab pasted with it
// (a copied cell ends in one) shows as a blank; at either end it is dropped,
// between words it is the blank it shows as.
QString shownReading(const QString& typed)
{
    static const QRegularExpression controls(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]+"));
    static const QRegularExpression controlsAtTheEnds(
        QStringLiteral("^[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]+|[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]+$"));
    return QString(typed).remove(controlsAtTheEnds).replace(controls, QStringLiteral(" "));
}

} // namespace

// The typed text is made a key before it is escaped: a full-width ％ or ＿
// becomes the ASCII one, which must then match only itself.
ReadingCondition readingStartsWith(const QString& column, const QString& reading)
{
    return {QStringLiteral("ReadingKey(%1) LIKE ? ESCAPE '\\'").arg(column),
            likePrefix(text::readingKey(shownReading(reading)))};
}

} // namespace db
