#pragma once
// The one QApplication of a test program, created on first use (headless
// under QT_QPA_PLATFORM=offscreen) and kept for the whole run.

#include <gtest/gtest.h>

class QApplication;

namespace testsupport {

QApplication& application();

// Base of the tests that need widgets; the application exists before the
// fixture's own members are built.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() { application(); }
};

} // namespace testsupport
