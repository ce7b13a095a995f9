// What a graph window announces, which a screen reader would not hear from
// the focus alone: a graph drawn (the focus moves on to the workbook button)
// or cleared (the window reopens), and the attribute panel shown by its
// button (the button that takes the pressed one's place is all it hears).

#include "evaluation/graphs/GraphStore.h"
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

class GraphAnnouncementsDesktopTest : public graphtest::GraphFixture {
protected:
    // Shows the window and waits until it is active, forgetting what its
    // opening announced; false when it never became active.
    static bool showSettled(QWidget& window, testsupport::AccessibleEvents& events)
    {
        window.show();
        if (!testsupport::waitUntilActive(&window))
            return false;
        QTest::qWait(20);
        events.announcements();
        return true;
    }
};

TEST_F(GraphAnnouncementsDesktopTest, DrawingAGraphAnnouncesItsSeries)
{
    graphs::windowMemory() = {};
    testsupport::AccessibleEvents events;
    frmHHyoukagraph1 window;
    ASSERT_TRUE(showSettled(window, events));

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

TEST_F(GraphAnnouncementsDesktopTest, ShowingTheAttributesAnnouncesWhatThePanelShows)
{
    graphs::windowMemory() = {};
    buildSnapshot(evaltest::kSecondDate);
    testsupport::AccessibleEvents events;
    frmHHyoukagraph1 window;
    ASSERT_TRUE(showSettled(window, events));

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
