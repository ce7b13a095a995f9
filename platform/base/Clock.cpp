/*
 * Gives the program's date and time from one shared optional moment: while that is set it answers,
 * otherwise the system's local clock does.
 */
#include "platform/base/Clock.h"

#include <optional>

namespace appclock {
namespace {
std::optional<QDateTime>& fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime now()
{
    return fixedMoment().value_or(QDateTime::currentDateTime());
}

QDate today()
{
    return now().date();
}

void setFixed(const QDateTime& when)
{
    fixedMoment() = when;
}

void clearFixed()
{
    fixedMoment().reset();
}

} // namespace appclock
