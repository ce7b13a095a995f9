#pragma once
// State of the shell that every subsystem shares: the program folder, the three
// panels of the main window's status bar, the state of its "MENUの表示" button
// and the one connection of the open company. The main window shows this state;
// forms of any library read and write it here without knowing the window.

#include "platform/db/Db.h"

#include <QObject>
#include <QString>

#include <functional>

namespace shell {

// The folder of the program file; Data/ and BackupDB/ live under it.
QString programFolder();
void setProgramFolder(const QString& folder);     // tests point it at a temporary folder
QString dataFolder();                             // <program folder>/Data
QString backupFolder();                           // <program folder>/BackupDB
QString companyFolder(const QString& folderName); // <program folder>/Data/<name>

// Sub-folders of Data in the order the file system lists them; a DbError
// naming the folder when there is no Data folder.
QStringList companyFolders();

enum class Panel { CompanyNamePanel = 1, ReferenceDatePanel = 2, CompanyFolderPanel = 3 };

// The text of panel 1 while no company is open.
inline const QString kNoCompanyPrompt = QStringLiteral("処理する会社を指定してください");

class StatusState : public QObject {
    Q_OBJECT
public:
    static StatusState& instance();

    QString text(Panel panel) const;
    void setText(Panel panel, const QString& text);
    bool menuButtonEnabled() const { return m_menuButtonEnabled; }
    void setMenuButtonEnabled(bool enabled);

Q_SIGNALS:
    void panelChanged(shell::Panel panel, const QString& text);
    void menuButtonEnabledChanged(bool enabled);

private:
    StatusState();
    QString m_panels[3];
    bool m_menuButtonEnabled = false;
};

QString panelText(Panel panel);
void setPanelText(Panel panel, const QString& text);
void setMenuButtonEnabled(bool enabled);

// A company is open when panel 1 holds anything but the prompt.
bool companyIsOpen();

// The one connection of the open company.
db::CompanyConnection& companyConnection();

// The folder of the open company; "" when no company is open.
QString openCompanyFolder();

// Closes the open company: the connection closes, panel 1 shows the prompt and
// "MENUの表示" is disabled. Panel 3 keeps the folder of the closed company.
void closeOpenCompany();

// Ends the program at once: every event loop returns and no further form is
// shown. Tests replace the ending to watch it.
void endProgram();
void setEndProgramHandler(std::function<void()> handler); // an empty handler restores the default

} // namespace shell
