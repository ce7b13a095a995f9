// The splash on a desktop: the window manager maps it a moment after it is
// shown, and it is painted on the screen while it holds, not left black.
#include "app/frmSplash1.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace {

class SplashDesktopTest : public testsupport::WidgetTest {};

TEST_F(SplashDesktopTest, TheSplashIsOnTheScreenWhileItHolds)
{
    QImage seen;
    QTimer::singleShot(frmSplash1::kHoldMilliseconds / 2, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("frmSplash1") && window->isVisible())
                seen = QGuiApplication::primaryScreen()
                           ->grabWindow(0, window->x(), window->y(), window->width(), window->height())
                           .toImage();
        }
    });
    frmSplash1::showAtStart();
    ASSERT_FALSE(seen.isNull()) << "the splash was not up half-way through its hold";
    // Its white background between the titles and the lower band, and its
    // upper band of decoration in light orange.
    EXPECT_EQ(QColor(seen.pixel(seen.width() / 2, seen.height() * 2 / 3)), QColor(Qt::white));
    EXPECT_EQ(QColor(seen.pixel(seen.width() / 2, seen.height() / 10)), QColor(255, 236, 216));
}

} // namespace
