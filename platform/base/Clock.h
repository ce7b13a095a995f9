#pragma once
// The one clock of the program. Tests set it to a fixed moment.

#include <QDate>
#include <QDateTime>

namespace appclock {
QDate today();
QDateTime now();
void setFixed(const QDateTime& when); // tests only
void clearFixed();
} // namespace appclock
