#include "platform/base/FileNames.h"

namespace filenames {

QString safeName(QString name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name) {
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace filenames
