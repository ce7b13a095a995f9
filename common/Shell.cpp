/*
 * Keeps the shell's shared state in function-local statics, each built on first use, and offers it
 * through free functions. Folder paths are worked out anew at each call from the program folder,
 * so a changed folder counts from the next call on. Status texts pass through the one StatusState,
 * which stores a value and then signals it. Whether a company is open is kept twice, in the
 * connection and in panel 1's text; closeOpenCompany resets both.
 */
#include "common/Shell.h"

#include "platform/db/DbError.h"
#include "platform/ui/HelpLauncher.h"

#include <QCoreApplication>
#include <QDir>

namespace shell {

namespace {
std::function<void()>& endProgramHandler()
{
    static std::function<void()> handler;
    return handler;
}

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    // An empty override means none is set, so setProgramFolder with "" brings back the
    // application's own folder.
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
    ui::help::setFolder(folder); // the help files lie in the program folder
}

QString dataFolder()
{
    return programFolder() + QStringLiteral("/Data");
}

QString backupFolder()
{
    return programFolder() + QStringLiteral("/BackupDB");
}

QString companyFolder(const QString& folderName)
{
    return dataFolder() + QLatin1Char('/') + folderName;
}

QStringList companyFolders()
{
    const QDir data(dataFolder());
    if (!data.exists())
        throw db::DbError(
            QStringLiteral("パスが見つかりません。\n%1").arg(QDir::toNativeSeparators(data.absolutePath())));
    // A folder the user may not read lists nothing, which would look like a
    // program folder without companies.
    if (!data.isReadable())
        throw db::DbError(QStringLiteral("フォルダ「%1」を読めません。フォルダを読む権限があるか確かめてください。")
                              .arg(QDir::toNativeSeparators(data.absolutePath())));
    // Without QDir::Hidden in the filter, hidden folders are left out.
    return data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// Panel 1 starts with the prompt: no company is open before one is chosen.
StatusState::StatusState()
{
    m_panels[0] = kNoCompanyPrompt;
}

StatusState& StatusState::instance()
{
    static StatusState state;
    return state;
}

QString StatusState::text(Panel panel) const
{
    // Panels count from 1 and the array from 0: ReferenceDatePanel (2) is m_panels[1].
    return m_panels[int(panel) - 1];
}

void StatusState::setText(Panel panel, const QString& text)
{
    // Stored before the signal, so that a slot calling text() reads the new value.
    m_panels[int(panel) - 1] = text;
    Q_EMIT panelChanged(panel, text);
}

void StatusState::setMenuButtonEnabled(bool enabled)
{
    m_menuButtonEnabled = enabled;
    Q_EMIT menuButtonEnabledChanged(enabled);
}

QString panelText(Panel panel)
{
    return StatusState::instance().text(panel);
}

void setPanelText(Panel panel, const QString& text)
{
    StatusState::instance().setText(panel, text);
}

void setMenuButtonEnabled(bool enabled)
{
    StatusState::instance().setMenuButtonEnabled(enabled);
}

bool companyIsOpen()
{
    return panelText(Panel::CompanyNamePanel) != kNoCompanyPrompt;
}

db::CompanyConnection& companyConnection()
{
    static db::CompanyConnection connection;
    return connection;
}

QString openCompanyFolder()
{
    // Asks the connection, not the panel, since files() is read only while it is open.
    return companyConnection().isOpen() ? companyConnection().files().folderPath : QString();
}

void closeOpenCompany()
{
    // The connection closes first, so that slots run by the panel's signal already find it closed.
    companyConnection().close();
    setPanelText(Panel::CompanyNamePanel, kNoCompanyPrompt);
    setMenuButtonEnabled(false);
}

void endProgram()
{
    if (endProgramHandler())
        endProgramHandler()();
    else
        QCoreApplication::exit(0);
}

void setEndProgramHandler(std::function<void()> handler)
{
    endProgramHandler() = std::move(handler);
}

} // namespace shell
