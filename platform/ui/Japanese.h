#pragma once
// The Japanese face of the program: Qt's own texts (standard buttons such as
// "はい", "いいえ", "キャンセル") in Japanese, and Japanese fonts in place of
// the Windows font names the forms and reports are designed with.

#include <QFont>
#include <QString>

class QApplication;

namespace ui {

inline const QString kSansFamily = QStringLiteral("Noto Sans CJK JP");
inline const QString kSerifFamily = QStringLiteral("Noto Serif CJK JP");

// Loads Qt's Japanese translation and sets the application font.
// Returns false when the translation could not be loaded.
bool installJapanese(QApplication& app);

// The installed family for a designed font name: the Mincho faces
// ("ＭＳ 明朝", "ＭＳ Ｐ明朝") map to the serif family when it is installed,
// every other name (the Gothic faces "ＭＳ Ｐゴシック", "ＭＳ ゴシック") to the
// sans family.
QString japaneseFamily(const QString& designedName);
QFont japaneseFont(const QString& designedName, double pointSize);

} // namespace ui
