#pragma once
// The values bound to a statement's placeholders.

#include <QVariant>
#include <QVariantMap>
#include <QVector>

namespace db {

// Values bound to "?" placeholders, in order. A QDate binds as ISO text (an
// invalid one as NULL), a bool as 1/0, a null QVariant as NULL, whole numbers
// as integers, double as real, QString as text, QByteArray as blob.
using Params = QVector<QVariant>;

// Values bound to named placeholders (":date"), each under its name without
// the colon ("date"), bound as Params binds them.
using NamedParams = QVariantMap;

} // namespace db
