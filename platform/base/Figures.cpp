#include "platform/base/Figures.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace figures {

namespace {

// The places after the point of the 15th significant digit of a figure this
// large; none for a whole figure of 15 digits or more, and at most as many
// as a double's smallest normal figure has.
int placesOf15Digits(double larger)
{
    constexpr int kMostPlaces = 322;
    return std::clamp(14 - int(std::floor(std::log10(larger))), 0, kMostPlaces);
}

// QString::toDouble spends most of a list's figures on its handling of the
// locale, so the digits are read by the standard library.
double readBack(const QString& text)
{
    const QByteArray digits = text.toLatin1();
    double value = 0;
    if (std::from_chars(digits.constData(), digits.constData() + digits.size(), value).ec != std::errc())
        return text.toDouble();
    return value;
}

} // namespace

double stored15(double value)
{
    return readBack(QString::number(value, 'g', 15));
}

double difference15(double a, double b)
{
    const double larger = std::max(std::fabs(a), std::fabs(b));
    if (larger == 0 || !std::isfinite(larger))
        return a - b;
    return readBack(QString::number(a - b, 'f', placesOf15Digits(larger)));
}

} // namespace figures
