#include "tests/support/Application.h"

#include "platform/ui/Wait.h"

#include <QApplication>

namespace testsupport {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics may outlive the test run otherwise.
    static auto* app = [] {
        auto* made = new QApplication(argc, argv);
        ui::setProgressDelay(kTestProgressDelayMs);
        return made;
    }();
    return *app;
}

} // namespace testsupport
