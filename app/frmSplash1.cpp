/*
 * Draws a frameless start-up window and holds it for a fixed time on the calling thread.
 * showAtStart sets the order: showNow places the window and waits until it is really on screen,
 * then closeAfterHold keeps it there and closes it. Both handle events themselves, because main
 * reaches app.exec only afterwards. The texts are child labels, which lie above the shapes that
 * paintEvent draws.
 */
#include "app/frmSplash1.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Japanese.h"
#include "platform/ui/Style.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

const QColor kTitleColour(255, 192, 128);

QLabel* centredTitle(QWidget* parent, const QString& text, bool bold, double top)
{
    auto* label = new QLabel(text, parent);
    QFont font = ui::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 20.25);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // The background has to be transparent because the labels span the full width: the lower title
    // ends at 1980 + 600 = 2580 twips, while the owl's body starts at 3000 - 450 = 2550.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kTitleColour.name()));
    ui::setGeometryTwips(label, 0, top, 7680, 600);
    return label;
}

} // namespace

frmSplash1::frmSplash1() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash1"));
    setFixedSize(ui::sizeFromTwips(7680, 4680));
    ui::fillBackground(this, Qt::white);

    centredTitle(this, QStringLiteral("ふくろう帳"), false, 1320)->setObjectName(QStringLiteral("Label2"));
    centredTitle(this, QStringLiteral("考課アトリエ"), true, 1980)->setObjectName(QStringLiteral("lblProductName"));

    auto* forWord = new QLabel(QStringLiteral("for"), this);
    ui::setGeometryTwips(forWord, 360, 3840, 600, 255);
    auto* platformWord = new QLabel(QStringLiteral("Windows"), this);
    QFont platformFont = platformWord->font();
    platformFont.setBold(true);
    platformFont.setPointSizeF(14);
    platformWord->setFont(platformFont);
    ui::setGeometryTwips(platformWord, 720, 3720, 1800, 420);
}

void frmSplash1::showNow()
{
    // The size is already known before the window is shown, since it is fixed and has no frame.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(ui::thirdOfFreeSpace(screen->availableGeometry(), frameGeometry().size()));
    ui::keepOnScreen(this);
    show();
    // The window manager maps the window a moment after it is shown; what is
    // painted before it is exposed never reaches the screen.
    QElapsedTimer waited;
    waited.start();
    // windowHandle is null until the native window exists, hence the first test. If the window is
    // never exposed, the loop gives up after kExposeWaitMilliseconds and the start goes on.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMilliseconds)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    // repaint draws at once, where update would only queue the drawing for a later pass through
    // the event loop.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash1::closeAfterHold()
{
    setCursor(Qt::WaitCursor);
    // A monotonic clock: the hold is the same across midnight.
    QElapsedTimer held;
    // elapsed counts whole milliseconds and the loop below still runs at exactly 2000, so the hold
    // ends at 2001 at the earliest.
    held.start();
    // The window takes no input meanwhile, but is painted again when the
    // window manager asks (another window moved off it).
    while (held.elapsed() <= kHoldMilliseconds) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The short sleep keeps the loop from occupying a processor core, yet lets a repaint
        // request wait only about 10 ms.
        QThread::msleep(10);
    }
    unsetCursor();
    close();
}

void frmSplash1::showAtStart()
{
    // Lives on the stack, so the splash is destroyed on return, before main builds the main
    // window.
    frmSplash1 splash;
    splash.showNow();
    ui::setBusyCursor();
    splash.closeAfterHold();
    ui::restoreCursor();
}

// Rounded rectangles in the title colour as decoration, and a picture (an owl
// drawn in outline) to the right.
void frmSplash1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 216));
    painter.drawRoundedRect(
        QRectF(ui::twipsToPixels(240), ui::twipsToPixels(240), ui::twipsToPixels(7200), ui::twipsToPixels(900)), 12,
        12);
    painter.setBrush(QColor(255, 224, 192));
    painter.drawRoundedRect(
        QRectF(ui::twipsToPixels(240), ui::twipsToPixels(3480), ui::twipsToPixels(7200), ui::twipsToPixels(960)), 12,
        12);

    const QPointF centre(ui::twipsToPixels(6360), ui::twipsToPixels(3000));
    // The owl's body, eyes and pupils are all multiples of r, so changing this one value rescales
    // them together; only the pen width stays fixed.
    const double r = ui::twipsToPixels(360);
    painter.setPen(QPen(QColor(160, 96, 32), 2));
    painter.setBrush(QColor(255, 208, 160));
    painter.drawEllipse(centre, r, r * 1.25);
    painter.setBrush(Qt::white);
    // Each eye is centred 0.4 r from the middle with a radius of 0.3 r, which leaves 0.2 r between
    // the two.
    painter.drawEllipse(centre + QPointF(-r * 0.4, -r * 0.45), r * 0.3, r * 0.3);
    painter.drawEllipse(centre + QPointF(r * 0.4, -r * 0.45), r * 0.3, r * 0.3);
    painter.setBrush(QColor(160, 96, 32));
    // The pupils share the eyes' centres and must be drawn after them, or the white would cover
    // them.
    painter.drawEllipse(centre + QPointF(-r * 0.4, -r * 0.45), r * 0.1, r * 0.1);
    painter.drawEllipse(centre + QPointF(r * 0.4, -r * 0.45), r * 0.1, r * 0.1);
}
