#include "platform/db/Like.h"

#include "platform/base/Text.h"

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

// The typed text is made a key before it is escaped: a full-width ％ or ＿
// becomes the ASCII one, which must then match only itself.
ReadingCondition readingStartsWith(const QString& column, const QString& reading)
{
    return {QStringLiteral("ReadingKey(%1) LIKE ? ESCAPE '\\'").arg(column), likePrefix(text::readingKey(reading))};
}

} // namespace db
