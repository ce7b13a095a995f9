#include "platform/ui/Japanese.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool installJapanese(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    const bool loaded = translator->load(QStringLiteral("qtbase_ja"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QApplication::installTranslator(translator);
    else
        delete translator;
    QApplication::setFont(japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    return loaded;
}

QString japaneseFamily(const QString& designedName)
{
    const bool mincho = designedName.contains(QStringLiteral("明朝"))
        || designedName.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive);
    if (mincho && QFontDatabase::hasFamily(kSerifFamily))
        return kSerifFamily;
    return kSansFamily;
}

QFont japaneseFont(const QString& designedName, double pointSize)
{
    QFont font(japaneseFamily(designedName));
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace ui
