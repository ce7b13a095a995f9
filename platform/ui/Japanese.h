#pragma once
// The Japanese face of the program: Qt's own texts (standard buttons such as
// "はい", "いいえ", "キャンセル") in Japanese, and Japanese fonts in place of
// the Windows font names the forms and reports are designed with.

#include <QFont>
#include <QString>
#include <QStringList>

class QApplication;

namespace ui {

// The IPA fonts share the metrics of the faces the layouts are measured for;
// the Noto CJK faces, wider and taller, stand in where they are missing.
inline const QString kSansFamily = QStringLiteral("Noto Sans CJK JP");
inline const QString kSerifFamily = QStringLiteral("Noto Serif CJK JP");

// Loads Qt's Japanese translation, makes Japan's the locale of the toolkit's
// own dialogs and sets the application font.
// Returns false when the translation could not be loaded.
bool installJapanese(QApplication& app);

// The families for a designed font name, best first: "ＭＳ Ｐゴシック" →
// IPAPGothic, "ＭＳ ゴシック" → IPAGothic, "ＭＳ Ｐ明朝" → IPAPMincho,
// "ＭＳ 明朝" → IPAMincho, then the Noto face of the same kind and, for the
// Mincho faces, the Noto sans face last. Any other name is taken for
// "ＭＳ Ｐゴシック".
QStringList japaneseFamilies(const QString& designedName);
// The first of those families that is installed, by the name the font
// database knows it by: in a Japanese locale the IPA faces' Japanese names
// ("IPA Pゴシック").
QString japaneseFamily(const QString& designedName);
// A font of the installed family, falling back along the others.
QFont japaneseFont(const QString& designedName, double pointSize);

} // namespace ui
