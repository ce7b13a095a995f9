#include "platform/ui/Japanese.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool installJapanese(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    const bool loaded =
        translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QApplication::installTranslator(translator);
    else
        delete translator;
    QApplication::setFont(japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    return loaded;
}

QStringList japaneseFamilies(const QString& designedName)
{
    // "ＭＳ Ｐ明朝" and "MS PMincho" alike: compared in half width, without blanks.
    const QString name = designedName.normalized(QString::NormalizationForm_KC).remove(u' ').toLower();
    const bool mincho = name.contains(QStringLiteral("明朝")) || name.contains(QStringLiteral("mincho"));
    const bool fixedPitch = name == QStringLiteral("msゴシック") || name == QStringLiteral("msgothic") ||
                            name == QStringLiteral("ms明朝") || name == QStringLiteral("msmincho");
    if (mincho)
        return {fixedPitch ? QStringLiteral("IPAMincho") : QStringLiteral("IPAPMincho"), kSerifFamily, kSansFamily};
    return {fixedPitch ? QStringLiteral("IPAGothic") : QStringLiteral("IPAPGothic"), kSansFamily};
}

QString japaneseFamily(const QString& designedName)
{
    const QStringList families = japaneseFamilies(designedName);
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family))
            return family;
    }
    return families.last();
}

QFont japaneseFont(const QString& designedName, double pointSize)
{
    QFont font;
    QStringList families = japaneseFamilies(designedName);
    // The installed one first, so that QFont::family() names what is drawn.
    families.move(families.indexOf(japaneseFamily(designedName)), 0);
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace ui
