#include "platform/db/Like.h"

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

} // namespace db
