#pragma once
// Typed text inside LIKE patterns.

#include <QString>

namespace db {

// "100%_" -> "100\%\_": the text as a literal part of a LIKE pattern written
// with ESCAPE '\', so that '%', '_' and '\' in it match only themselves.
QString likeLiteral(const QString& text);

// The LIKE pattern (with ESCAPE '\') that matches texts beginning with
// `prefix` taken literally.
QString likePrefix(const QString& prefix);

} // namespace db
