#include "platform/ui/Japanese.h"

#include "platform/ui/PdfFaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRecursiveMutex>
#include <QTranslator>

namespace ui {

namespace {

// The families of each designed name asked for, the installed one first,
// found once: asking the font database whether a family is installed goes
// through fontconfig's substitutions each time, which every report's fonts
// would otherwise pay for again. Fonts installed while the program runs
// clear them. Reports may set their fonts up in a worker, hence the lock
// (which the font database's own change, should asking set it off, may take
// again on the same thread).
class InstalledFamilies {
public:
    QStringList of(const QString& designedName)
    {
        QMutexLocker lock(&m_mutex);
        followFontChanges();
        const auto found = m_families.constFind(designedName);
        if (found != m_families.cend())
            return *found;
        QStringList families = japaneseFamilies(designedName);
        placeInstalledFirst(families);
        // The copy that printing draws with is registered now: registering
        // it changes the font database, which would have these families
        // found again were they remembered before.
        pdfCopyFamily(families.first());
        m_families.insert(designedName, families);
        return families;
    }

private:
    // The name an IPA face bears in Japanese. In a Japanese locale fontconfig
    // names the faces so, the font database lists them by that name alone and
    // may not find them by the other ("IPAPGothic"): every form was drawn in
    // the taller, wider fallback face, and captions fell off their controls.
    static QString japaneseName(const QString& family)
    {
        static const QHash<QString, QString> names = {
            {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")},
            {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")},
            {QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝")},
            {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")},
        };
        return names.value(family);
    }

    // The name the font database lists the family by, which a font's
    // family() then names as drawn; "" when it is not installed.
    static QString installedName(const QString& family, const QStringList& listed)
    {
        const QString japanese = japaneseName(family);
        if (!QFontDatabase::hasFamily(family) && (japanese.isEmpty() || !QFontDatabase::hasFamily(japanese)))
            return {};
        return !japanese.isEmpty() && listed.contains(japanese) ? japanese : family;
    }

    // The first installed family goes first, under the name it is installed
    // by; with none installed, the last one.
    static void placeInstalledFirst(QStringList& families)
    {
        const QStringList listed = QFontDatabase::families();
        for (qsizetype i = 0; i < families.size(); ++i) {
            const QString installed = installedName(families.at(i), listed);
            if (!installed.isEmpty()) {
                families.removeAt(i);
                families.prepend(installed);
                return;
            }
        }
        families.move(families.size() - 1, 0);
    }

    // Follows the application's font database, once an application exists
    // (the first question may come from a worker: the connection's receiver
    // lives on the application's thread).
    void followFontChanges()
    {
        if (m_followed == qGuiApp)
            return;
        m_families.clear();
        m_followed = qGuiApp;
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] { forget(); });
    }

    void forget()
    {
        QMutexLocker lock(&m_mutex);
        m_families.clear();
    }

    QRecursiveMutex m_mutex;
    QHash<QString, QStringList> m_families;
    QPointer<QGuiApplication> m_followed;
};

InstalledFamilies& installedFamilies()
{
    static InstalledFamilies families;
    return families;
}

} // namespace

bool installJapanese(QApplication& app)
{
    // The toolkit's own dialogs write numbers and measure paper as in Japan
    // whatever the desktop's language: the print dialog's margins showed in
    // inches on an English desktop and as 25,40 on a German one.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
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
    return installedFamilies().of(designedName).first();
}

QFont japaneseFont(const QString& designedName, double pointSize)
{
    QFont font;
    // The installed one first, so that QFont::family() names what is drawn.
    font.setFamilies(installedFamilies().of(designedName));
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace ui
