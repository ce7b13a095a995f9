#pragma once
// The one QApplication of a test program, created on first use (headless
// under QT_QPA_PLATFORM=offscreen) and kept for the whole run.

#include <gtest/gtest.h>

class QApplication;

namespace testsupport {

QApplication& application();

// The delay before a wait's progress window shows in the tests: none shows
// but in a test that sets a delay of its own (and restores this one). A
// progress window takes the keyboard while it shows, and the window it stood
// over gets it back from the window system, which under the headless
// platform answers only once events are next handled; a test's next step
// runs before that, so on a loaded machine a wait that outlasted the
// program's delay left the form inactive for the step after it.
constexpr int kTestProgressDelayMs = 600000;

// Base of the tests that need widgets; the application exists before the
// fixture's own members are built.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() { application(); }
};

} // namespace testsupport
