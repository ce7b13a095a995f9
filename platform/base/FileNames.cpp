#include "platform/base/FileNames.h"

namespace filenames {

namespace {

bool unsafe(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// The text cut after its last whole character within `bytes` bytes of UTF-8;
// a pair of surrogates is one character.
QString cutToBytes(const QString& name, int bytes)
{
    int used = 0;
    qsizetype end = 0;
    while (end < name.size()) {
        const qsizetype width = name.at(end).isHighSurrogate() && end + 1 < name.size() ? 2 : 1;
        used += int(name.mid(end, width).toUtf8().size());
        if (used > bytes)
            break;
        end += width;
    }
    return name.left(end);
}

} // namespace

QString safeName(QString name)
{
    for (QChar& c : name) {
        if (unsafe(c))
            c = QLatin1Char('_');
    }
    if (name.startsWith(u'.') || name.startsWith(u'-'))
        name[0] = QLatin1Char('_');
    return cutToBytes(name, kMaxNameBytes);
}

} // namespace filenames
