// On a desktop: a parked form lets the clicks through to the window under
// it. A compositing desktop shows a parked form as nothing, and a window
// manager may keep it in the screen wherever it was sent (KDE's keeps it
// whole in a corner), where it would take the clicks meant for another
// window unseen.
#include "platform/ui/Form.h"
#include "tests/support/Application.h"
#include "tests/support/UserInput.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Clicks the middle of `target`'s window area through the window system,
// whatever window stands over it.
bool clickThroughWindowSystem(const QWidget& target)
{
    const QPoint middle = target.mapToGlobal(target.rect().center());
    // Away first: a move to where the pointer stands would wait for it.
    return testsupport::typeOnDesktop({{QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")},
                                       {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(middle.x()), QString::number(middle.y())},
                                       {QStringLiteral("click"), QStringLiteral("1")}});
}

TEST(ParkDesktopTest, AParkedFormLetsTheClicksThroughToTheWindowUnderItAndADockedOneTakesThem)
{
    testsupport::application();
    QPushButton under(QStringLiteral("下の窓"));
    under.setGeometry(300, 300, 300, 200);
    int clicks = 0;
    QObject::connect(&under, &QPushButton::clicked, [&] { ++clicks; });
    under.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&under));

    ui::Form form;
    form.setSizeTwips(6000, 4500);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The form moved over the other window, as a window manager keeps a
    // parked form in sight, and a click on the other window's middle.
    const auto clickUnderTheForm = [&] {
        form.move(under.pos());
        form.raise();
        return QTest::qWaitFor([&] { return form.pos() == under.pos(); }, 5000) && clickThroughWindowSystem(under);
    };
    form.parkOffScreen();
    ASSERT_TRUE(clickUnderTheForm());
    EXPECT_EQ(clicks, 1) << "the parked form took the click";

    form.dockToMainWindow();
    ASSERT_TRUE(clickUnderTheForm());
    EXPECT_EQ(clicks, 1) << "a docked form lets a click through";
}

} // namespace
