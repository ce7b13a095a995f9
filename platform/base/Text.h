#pragma once
// Text rules of the system: lengths in the Japanese code page (CP932), the date
// parser that every date field uses, and the kana forms of name readings.

#include <QDate>
#include <QString>

namespace text {

// Bytes of the text in CP932 (Shift-JIS); -1 when a character cannot be encoded.
int sjisByteLength(const QString& s);
bool sjisEncodable(const QString& s);

// Reads "2000/4/1", "2000/04/01", "2000-4-1", "2000-04-01", "2000年4月1日",
// "H12/4/1"-style forms are not accepted. Impossible dates ("2001/2/29",
// "2000/13/1") give an invalid QDate. Surrounding blanks are ignored.
QDate parseDate(const QString& s);

// "yyyy/m/d" and "yyyy年M月d日" forms of a date ("" for an invalid date).
QString slashDate(const QDate& d);
QString longDate(const QDate& d);

// Kana forms of readings. Characters that are not kana pass unchanged.
// Voiced and semi-voiced marks are split and joined: ガ <-> ｶﾞ, パ <-> ﾊﾟ, ヴ <-> ｳﾞ.
QString toHalfWidthKatakana(const QString& s);
QString toFullWidthKatakana(const QString& s); // also converts hiragana
QString toHiragana(const QString& s);          // also converts katakana of either width
bool isAllKana(const QString& s);              // hiragana, katakana (either width), ー, blanks

} // namespace text
