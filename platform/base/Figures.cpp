#include "platform/base/Figures.h"

#include <QString>

#include <charconv>

namespace figures {

// QString::toDouble spends most of a list's figures on its handling of the
// locale, so the digits are read by the standard library.
double stored15(double value)
{
    const QString text = QString::number(value, 'g', 15);
    const QByteArray digits = text.toLatin1();
    double stored = 0;
    if (std::from_chars(digits.constData(), digits.constData() + digits.size(), stored).ec != std::errc())
        return text.toDouble();
    return stored;
}

} // namespace figures
