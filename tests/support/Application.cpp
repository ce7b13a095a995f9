#include "tests/support/Application.h"

#include <QApplication>

namespace testsupport {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics may outlive the test run otherwise.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

} // namespace testsupport
