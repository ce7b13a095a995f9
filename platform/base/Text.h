#pragma once
// Text rules of the system: lengths in the Japanese code page (CP932), the date
// parser that every date field uses, and the kana forms of name readings.

#include <QDate>
#include <QString>

namespace text {

// Bytes of the text in CP932 (Shift-JIS): ASCII and half-width katakana 1,
// other Japanese characters 2; -1 when a character cannot be encoded.
int sjisByteLength(const QString& s);
// The length a text counts against a limit in Shift-JIS bytes: its CP932
// bytes, each character the code page lacks (𠮷, 𩸽, the selector of a
// variation sequence, a combining voiced mark) counting 2, as the other
// Japanese characters do.
int countedSjisBytes(const QString& s);
// A control character (a line break, a tab) or a line or paragraph
// separator: what a one-line box holds only when pasted, and shows as a blank.
bool isControlCharacter(QChar c);
// What refuses a text longer than its field takes: the length it has and the
// field's limit ("項目の長さ(7)が制限(6)を越えています。 "), the field's name to follow.
QString lengthOverLimit(qsizetype length, qsizetype limit);
// The start of the character the reader sees at `position` of `text`, the
// last place at or before it where the text may be broken without parting a
// character from what belongs to it: the two halves of 𠮷, a kana and its
// voiced mark (ｶﾞ, か゛ written with the combining mark), a kanji and its
// variation selector (葛󠄀). `position` itself where it is such a place, or
// lies outside the text.
qsizetype characterStart(const QString& text, qsizetype position);

// Reads "2000/4/1", "2000/04/01", "2000-4-1", "2000-04-01", "2000.4.1" and
// "2000年4月1日"; full-width digits and separators (typed with the input
// method on) are read like their ASCII forms, surrounding blanks are ignored.
// "H12/4/1"-style forms and two-digit years are not accepted. Impossible
// dates ("2001/2/29", "2000/13/1") give an invalid QDate.
QDate parseDate(const QString& s);

// "yyyy/m/d" and "yyyy年M月d日" forms of a date ("" for an invalid date).
QString slashDate(const QDate& d);
QString longDate(const QDate& d);

// Kana forms of readings. Characters that are not kana pass unchanged.
// Voiced and semi-voiced marks are split and joined: ガ <-> ｶﾞ, パ <-> ﾊﾟ,
// ヴ/ゔ <-> ｳﾞ. The long vowel mark, the middle dot and the blank change
// width with the kana (ー <-> ｰ, ・ <-> ･, full-width space <-> blank).
// Every result stays inside CP932: ヴ, ヵ and ヶ keep their katakana form in
// toHiragana, and small kana without a half-width form take the plain one
// (ヵ -> ｶ, ヮ -> ﾜ).
QString toHalfWidthKatakana(const QString& s); // also converts hiragana
QString toFullWidthKatakana(const QString& s); // also converts hiragana
QString toHiragana(const QString& s);          // also converts katakana of either width
// Hiragana, katakana (either width), ー/ｰ, voiced marks, ・/･ and blanks of
// either width; the empty text counts as all kana.
bool isAllKana(const QString& s);

// Full-width letters, digits, symbols and the ideographic space to ASCII, and
// back; other characters pass unchanged.
QString toHalfWidthAscii(const QString& s);
QString toFullWidthAscii(const QString& s);

// The one form in which two readings compare, whichever of the kana forms
// each was written in: full-width katakana, ASCII letters, digits, symbols
// and blank. It keeps only what every form keeps, so ｶﾞ, ガ and が, and ヵ, ｶ
// and カ (the half-width form has no small ヵ), give the same key.
QString readingKey(const QString& s);

// Codes (社員Code and the like) in the order the statements list them
// ("ORDER BY CAST(code AS INTEGER), code"): by their whole-number value, then
// as text.
bool numericallyBefore(const QString& a, const QString& b);

} // namespace text
