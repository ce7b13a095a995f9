// The program's start: refuses a second instance, shows the splash for two
// seconds and opens the main window; everything else happens in the handlers
// of the user's actions.

#include "app/RegisterAllForms.h"
#include "app/ShellActions.h"
#include "app/frmMain.h"
#include "app/frmSplash1.h"
#include "common/SheetExport.h"
#include "common/Shell.h"
#include "platform/report/Preview.h"
#include "platform/ui/Form.h"
#include "platform/ui/HelpLauncher.h"
#include "platform/ui/Input.h"
#include "platform/ui/Japanese.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Style.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    ui::preferPlacedWindows();
    QApplication app(argc, argv);
    ui::installJapanese(app);
    ui::installStyle(app);
    ui::installKeyboardRules(app);

    ui::SingleInstance instance;
    if (!startOnce(instance))
        return 0;
    QDir::setCurrent(shell::programFolder());
    // Report PDFs hold personal data: they are proposed beside the company's
    // own files, never in the shared program folder.
    report::setPdfFolderProvider(shell::openCompanyFolder);
    registerAllForms();
    sheets::askForSheetApplication();
    ui::help::askDesktopAhead();

    frmSplash1::showAtStart();
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, askBeforeSessionEnds);
    const SessionEnd sessionEnd;
    frmMain window;
    window.show();
    return app.exec();
}
