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

// What the screen shows where the splash stands, or a null image when it is
// not up.
QImage splashOnScreen()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("frmSplash1") && window->isVisible())
            return QGuiApplication::primaryScreen()
                ->grabWindow(0, window->x(), window->y(), window->width(), window->height())
                .toImage();
    }
    return {};
}

// Its white background between the titles and the lower band, and its upper
// band of decoration in light orange.
bool looksPainted(const QImage& seen)
{
    return !seen.isNull() && QColor(seen.pixel(seen.width() / 2, seen.height() * 2 / 3)) == QColor(Qt::white) &&
           QColor(seen.pixel(seen.width() / 2, seen.height() / 10)) == QColor(255, 236, 216);
}

TEST_F(SplashDesktopTest, TheSplashIsOnTheScreenWhileItHolds)
{
    // The screen is looked at through the hold: a machine under load may
    // take a while to map the window.
    int looks = 0;
    bool painted = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        ++looks;
        painted = painted || looksPainted(splashOnScreen());
    });
    look.start(100);
    frmSplash1::showAtStart();
    EXPECT_GT(looks, 0) << "the hold handled no events";
    EXPECT_TRUE(painted) << "the splash was never seen painted";
}

} // namespace
