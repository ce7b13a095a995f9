// A graph window's attribute panel, shown by its button, is announced as a
// sighted user reads it appear: a screen reader hears only the button that
// takes the pressed one's place.

#include "evaluation/graphs/GraphStore.h"
#include "evaluation/graphs/frmHHyoukagraph1.h"
#include "tests/evaluation/graphs/GraphFixture.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QPushButton>
#include <QTest>

namespace {

class GraphAttributesDesktopTest : public graphtest::GraphFixture {};

TEST_F(GraphAttributesDesktopTest, ShowingTheAttributesAnnouncesWhatThePanelShows)
{
    graphs::windowMemory() = {};
    buildSnapshot(evaltest::kSecondDate);
    testsupport::AccessibleEvents events;
    frmHHyoukagraph1 window;
    window.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&window));
    QTest::qWait(20);
    events.announcements();

    window.showAttributesButton()->click();
    QTest::qWait(20);
    const QStringList announced = events.announcements();
    ASSERT_EQ(announced.size(), 1);
    const QString name = context::current().evaluation.evaluateeName;
    EXPECT_TRUE(announced[0].startsWith(QStringLiteral("【属性】 ") + evaluatee + u' ' + name))
        << announced[0].toStdString();
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(window.attributeText(i).isEmpty()) << i;
        EXPECT_TRUE(announced[0].contains(window.attributeText(i))) << i;
    }

    window.hideAttributes();
    QTest::qWait(20);
    EXPECT_EQ(events.announcements(), QStringList()) << "hiding shows nothing new";
}

} // namespace
