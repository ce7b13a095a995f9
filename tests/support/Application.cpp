#include "tests/support/Application.h"

#include "platform/ui/Wait.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace testsupport {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics may outlive the test run otherwise.
    static auto* app = [] {
        // The toolkit's dialogs keep their history (the folders last chosen)
        // in a settings folder of the test's own, not in the user's.
        static QTemporaryDir settings;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
        auto* made = new QApplication(argc, argv);
        ui::setProgressDelay(kTestProgressDelayMs);
        return made;
    }();
    return *app;
}

} // namespace testsupport
