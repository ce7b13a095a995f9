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

namespace {

// The typed reading as its box shows it: a line break or tab pasted with it
// (a copied cell ends in one) shows as a blank; at either end it is dropped,
// between words it is the blank it shows as.
QString shownReading(const QString& typed)
{
    QString shown;
    bool blank = false; // a run of control characters after a shown one
    for (QChar c : typed) {
        if (text::isControlCharacter(c)) {
            blank = !shown.isEmpty();
            continue;
        }
        if (blank)
            shown += u' ';
        blank = false;
        shown += c;
    }
    return shown;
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
