#pragma once
// The Jet-style functions of the SQL dialect.

struct sqlite3;

namespace db {

// Registers CInt, CLng, CDbl, CStr, CDate, IIf, Nz, Format, Year, Month, Day,
// Val, Len, Left, Right, Mid, Trim, LTrim, RTrim, InStr, Int, Fix, Round,
// DateAdd, DateDiff, DateSerial, and the aggregates StDev, StDevP, Var, VarP,
// First, Last; also our own aggregate LastByKey(key, value), the value of the
// row with the greatest whole-number key (rows without a key left out), which
// picks a group's latest row by ID without sorting, and our ReadingKey(reading),
// the form in which readings of any kana form compare (text::readingKey).
// Conversions (CInt, CLng, CDbl, CStr, CDate) raise "Null の使い方が不正です。"
// on NULL; the others give NULL for NULL. Dates come back as ISO text.
void registerJetFunctions(sqlite3* handle);

} // namespace db
