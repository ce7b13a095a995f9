// A graph drawn or cleared is announced: a screen reader hears only the
// focus move on to the workbook button, or the reopened window as it comes up.

#include "evaluation/graphs/frmHHyoukagraph1.h"
#include "evaluation/graphs/frmHHyoukagraph2.h"
#include "tests/evaluation/graphs/GraphFixture.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class GraphAnnouncementsDesktopTest : public graphtest::GraphFixture {};

TEST_F(GraphAnnouncementsDesktopTest, DrawingAGraphAnnouncesItsSeries)
{
    graphs::windowMemory() = {};
    testsupport::AccessibleEvents events;
    frmHHyoukagraph1 window;
    window.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&window));
    QTest::qWait(20);
    events.announcements();

    window.seriesBox(1)->setChecked(true); // 最大
    window.seriesBox(7)->setChecked(true); // 多面評価１
    window.displayButton()->click();
    QTest::qWait(20);
    ASSERT_TRUE(window.isDrawn());
    EXPECT_EQ(events.announcements(), QStringList{QStringLiteral("グラフを表示しました。最大、多面１")});
}

TEST_F(GraphAnnouncementsDesktopTest, ClearingAGraphAnnouncesItInTheReopenedWindow)
{
    graphs::windowMemory() = {};
    testsupport::AccessibleEvents events;
    QList<QStringList> heard; // what each window announced while it was up
    graphs::openGraphWindow(
        [&](QWidget* parent) {
            auto* window = new frmHHyoukagraph2(parent);
            const bool first = heard.isEmpty();
            QTimer::singleShot(0, window, [&, window, first] {
                ASSERT_TRUE(testsupport::waitUntilActive(window));
                QTest::qWait(100);
                if (first) {
                    window->seriesBox(0)->setChecked(true);
                    window->displayButton()->click();
                    QTest::qWait(20);
                    heard.append(events.announcements());
                    window->clearButton()->click();
                } else {
                    heard.append(events.announcements());
                    window->reject();
                }
            });
            return window;
        },
        nullptr);
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(heard[0], QStringList{QStringLiteral("グラフを表示しました。平均、被評価者")});
    EXPECT_EQ(heard[1], QStringList{QStringLiteral("グラフをクリアしました。")});
}

} // namespace
