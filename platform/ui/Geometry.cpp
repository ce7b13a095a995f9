/*
 * Converts between twips and pixels and computes where windows go. The conversions ask for the
 * screen's resolution on each call; the placement functions work on pixel rectangles and return
 * new values, and only setGeometryTwips changes a widget.
 */
#include "platform/ui/Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

double logicalDpi()
{
    // Without a GUI application there is no screen to ask, so the cast leads to the fallback.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const double dpi = screen->logicalDotsPerInchX();
            if (dpi > 0)
                return dpi;
        }
    }
    return 96.0;
}

int twipsToPixels(double twips)
{
    // Rounds to the nearest pixel: at 96 dpi, 600 twips give 40 and 45 give 3.
    return int(std::lround(twips * logicalDpi() / kTwipsPerInch));
}

double pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerInch / logicalDpi();
}

QSize sizeFromTwips(double width, double height)
{
    return {twipsToPixels(width), twipsToPixels(height)};
}

void setGeometryTwips(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QPoint thirdOfFreeSpace(const QRect& screen, const QSize& formOuterSize)
{
    const double top = (screen.height() - formOuterSize.height()) / 3.0;
    const double left = (screen.width() - formOuterSize.width()) / 3.0;
    // Floor takes negatives away from zero: a form 100 pixels too tall gets -33.3, so -34.
    return screen.topLeft() + QPoint(int(std::floor(left)), int(std::floor(top)));
}

QPoint besideMainWindow(const QPoint& mainTopLeft, double leftTwips, double topTwips)
{
    return mainTopLeft + QPoint(twipsToPixels(leftTwips), twipsToPixels(topTwips));
}

QPoint parkingPlace(const QPoint& mainTopLeft, const QRect& desktop)
{
    const QPoint aside = besideMainWindow(mainTopLeft, kParkTwips, kParkTwips);
    // QRect's right() and bottom() are the last pixels inside, hence the + 1.
    return {std::max(aside.x(), desktop.right() + 1), std::max(aside.y(), desktop.bottom() + 1)};
}

QRect keptWithin(const QRect& screen, const QRect& frame)
{
    if (!screen.isValid())
        return frame;
    // Shrinking comes first: std::clamp requires that its upper bound is not below its lower one.
    QRect kept(frame.topLeft(), frame.size().boundedTo(screen.size()));
    kept.moveLeft(std::clamp(kept.left(), screen.left(), screen.right() + 1 - kept.width()));
    kept.moveTop(std::clamp(kept.top(), screen.top(), screen.bottom() + 1 - kept.height()));
    return kept;
}

QPoint centredOver(const QRect& over, const QSize& size, const QRect& screen)
{
    const QPoint centred(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    return keptWithin(screen, QRect(centred, size)).topLeft();
}

} // namespace ui
