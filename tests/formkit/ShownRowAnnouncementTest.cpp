// The row a record form shows after 更新, 削除 or the キャンセル of an addition is
// announced once the form is active and has stayed so for a moment: a
// window manager handing the form back slowly after 削除's question may take
// it away again and give it back once more, and the announcement made while
// it was away was lost.
#include "formkit/RecordForms.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

class ShownRowAnnouncementTest : public testsupport::WidgetTest {};

TEST_F(ShownRowAnnouncementTest, TheRowIsAnnouncedOnceTheFormIsBackIfItWasTakenAwayMeanwhile)
{
    QWidget form;
    QWidget other;
    for (QWidget* window : {&form, &other}) {
        window->resize(200, 100);
        window->show();
    }
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, 2000));

    int announced = 0;
    announceShownRowSoon(&form, [&] { ++announced; });
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, 2000));
    QTest::qWait(600);
    EXPECT_EQ(announced, 0) << "announced while the form was away";

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return announced == 1; }, 2000));
    QTest::qWait(400);
    EXPECT_EQ(announced, 1);
}

} // namespace
