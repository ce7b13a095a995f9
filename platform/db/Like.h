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

// A condition that the reading in `column` begins with the typed `reading`,
// whichever kana form, width of letters and digits, or blank each is written
// in: both are compared as their ReadingKey (text::readingKey), the typed
// text taken literally as its box shows it (a pasted line break or tab is
// dropped at either end and a blank between words). Its SQL holds one "?"
// for `pattern`.
struct ReadingCondition {
    QString sql;
    QString pattern;
};
ReadingCondition readingStartsWith(const QString& column, const QString& reading);

} // namespace db
