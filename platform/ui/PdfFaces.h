#pragma once
// The faces a PDF's text is drawn with, so that the PDF reads back as drawn.
// Qt's PDF writer gives each glyph of an embedded font one character, the
// lowest that the font's character map draws with it: the IPA faces draw ～
// and 〜 (and ￥ and ¥, ― and —, ￢ and ¬) with one glyph, the Noto CJK faces
// 大 and the radical ⼤, 長 and ⻑, ／ and ∕, so a saved list read 〜 for ～
// and, drawn in Noto, ⼤ for 大, and a search for the drawn text found nothing.
//
// A copy of a face keeps its glyphs, metrics and layout tables as they are;
// of the characters of a shared glyph its character map keeps only the
// highest (～, 大). Listed before the face it was made of, the copy draws
// every character but the lower ones of shared glyphs, which the face itself
// then draws with the same glyph: in the PDF each of the two faces gives the
// glyph the one character it was drawn for. A compatibility ideograph that
// shares its glyph with the ideograph it stands for (神 U+FA19, 神 U+795E in
// the Noto faces) gives way to it, and reads back as that ideograph, its
// canonical equivalent. Only printing and PDFs use the copies: on the screen,
// hinting may set a glyph that the copy reaches from another character a
// pixel apart from the face's.
//
// Qt's writer leaves out of a PDF's text what no character of the BMP maps
// to: a character beyond it (𠮷), and a glyph that shaping substitutes (in
// the Noto faces, the digits of a Latin run).

#include <QString>
#include <QStringList>

namespace ui {

// The family of the copy of `family`'s faces (its regular face, and its bold
// one where the family has a bold face of its own), registered with the font
// database at the first asking, from any thread (ui::japaneseFamily asks as
// it finds the installed family). Empty without an
// application, when the family is not installed, or when its faces cannot be
// copied (a face without a character map of the whole of Unicode).
QString pdfCopyFamily(const QString& family);

// `families` with the copy of the first one's faces before them, where it can
// be made.
QStringList pdfFamilies(const QStringList& families);

} // namespace ui
