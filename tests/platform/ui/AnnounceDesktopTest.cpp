// On a desktop: what a window announces once it is active again runs after
// the window manager hands the window back, not while another window has
// the keyboard, and never after the wait has run out.
#include "platform/ui/Announce.h"
#include "tests/support/Application.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class AnnounceDesktopTest : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        for (QWidget* window : {&form, &other}) {
            window->resize(320, 200);
            window->show();
        }
        ASSERT_TRUE(testsupport::waitUntilActive(&other));
    }

    QWidget form;
    QWidget other;
};

TEST_F(AnnounceDesktopTest, WhenActiveRunsOnceTheWindowIsActiveAgain)
{
    int runs = 0;
    ui::whenActive(&form, [&] { ++runs; });
    QTest::qWait(200);
    EXPECT_EQ(runs, 0) << "ran while another window had the keyboard";
    form.activateWindow();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 1000));
    // Already active: it runs once the event loop has run, not at once.
    ui::whenActive(&form, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 2; }, 1000));
    other.activateWindow();
    ASSERT_TRUE(testsupport::waitUntilActive(&other));
    form.activateWindow();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    QTest::qWait(100);
    EXPECT_EQ(runs, 2) << "a later activation ran it again";
}

TEST_F(AnnounceDesktopTest, WhenActiveGivesUpWhenTheWindowIsNotHandedBackInTime)
{
    int runs = 0;
    ui::whenActive(&form, [&] { ++runs; });
    QTest::qWait(3500);
    form.activateWindow();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    QTest::qWait(100);
    EXPECT_EQ(runs, 0) << "a stale announcement ran";
}

// A change whose announcement waits for its events to be read, followed at
// once by another announcement (a choice made in the record just moved to),
// says the later one only: the one widget's name, read as the reader comes
// to it, would otherwise be the older text by then.
TEST_F(AnnounceDesktopTest, AnAnnouncementMadeWhileAChangeHoldsOneBackIsTheOneLeft)
{
    testsupport::AccessibleEvents events;
    ui::announceSettled(&form, [&] { ui::announce(&form, QStringLiteral("000002 小林　美紀")); });
    ui::announce(&form, QStringLiteral("大学卒"));
    QTest::qWait(800);
    EXPECT_EQ(events.announcements(), QStringList{QStringLiteral("大学卒")});
}

} // namespace
