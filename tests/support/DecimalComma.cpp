/*
 * Builds a small locale with localedef in a temporary folder, points LOCPATH at it and switches
 * LC_NUMERIC over; the destructor puts both back. Each early return leaves active() false, with
 * the process's settings untouched.
 */
#include "tests/support/DecimalComma.h"

#include <QFile>
#include <QProcess>

#include <clocale>
#include <cstdlib>

namespace testsupport {

namespace {

// Only the number format is defined: the other categories, which localedef
// warns it lacks, stay as they were.
constexpr char kSource[] = "LC_NUMERIC\n"
                           "decimal_point \",\"\n"
                           "thousands_sep \".\"\n"
                           "grouping 3;3\n"
                           "END LC_NUMERIC\n";

constexpr char kName[] = "decimal-comma";

} // namespace

DecimalComma::DecimalComma()
{
    // Copied into a QByteArray, because a later setlocale may overwrite the string it returned.
    m_wasNumbers = std::setlocale(LC_NUMERIC, nullptr);
    m_wasPath = qgetenv("LOCPATH");
    m_hadPath = qEnvironmentVariableIsSet("LOCPATH");
    QFile source(m_folder.filePath(QStringLiteral("source")));
    if (!m_folder.isValid() || !source.open(QIODevice::WriteOnly) || source.write(kSource) < 0)
        return;
    // Closing flushes the text, which localedef reads from the file.
    source.close();
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::MergedChannels);
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("--force"), QStringLiteral("--inputfile"), source.fileName(),
                     QStringLiteral("--charmap"), QStringLiteral("ANSI_X3.4-1968"),
                     m_folder.filePath(QString::fromLatin1(kName))});
    if (!localedef.waitForFinished(60000))
        return;
    // Must come before setlocale, which looks in LOCPATH for the name. The exit code of localedef
    // is not consulted; whether the locale loads decides.
    qputenv("LOCPATH", QFile::encodeName(m_folder.path()));
    m_active = std::setlocale(LC_NUMERIC, kName) != nullptr;
}

DecimalComma::~DecimalComma()
{
    std::setlocale(LC_NUMERIC, m_wasNumbers.constData());
    if (m_hadPath)
        qputenv("LOCPATH", m_wasPath);
    else
        qunsetenv("LOCPATH");
}

} // namespace testsupport
