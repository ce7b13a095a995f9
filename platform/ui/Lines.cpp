/*
 * Builds the plain child widgets that stand as a form's lines and arrows: each function creates
 * the widget, passes it through the shared decorate step, then converts its place from twips to
 * pixels.
 */
#include "platform/ui/Lines.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/Style.h"

#include <QColor>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Paints its one character, centred.
class Arrow : public QWidget {
public:
    Arrow(QWidget* parent, QChar arrow, const QColor& colour) : QWidget(parent), m_arrow(arrow), m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(m_colour);
        painter.drawText(rect(), Qt::AlignCenter, QString(m_arrow));
    }

private:
    QChar m_arrow;
    QColor m_colour;
};

// Arrow has no Q_OBJECT, so its meta-object reports QWidget; the object name set here is what a
// search can go by.
void decorate(QWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

QWidget* lineTwips(QWidget* parent, double left, double top, double length, const QColor& colour, LineRuns runs,
                   double thickness)
{
    // The parent owns the widget and deletes it. Added to a parent already on screen, it stays
    // hidden until show() is called.
    auto* line = new QWidget(parent);
    decorate(line, kLineName);
    fillBackground(line, colour);
    const int along = twipsToPixels(length);
    // A thickness that rounds to 0 pixels would leave the line invisible.
    const int thick = std::max(1, twipsToPixels(thickness));
    const bool across = runs == LineRuns::Across;
    // Down swaps the two sizes: along 200 and thick 1 give a widget 1 wide and 200 high.
    line->setGeometry(twipsToPixels(left), twipsToPixels(top), across ? along : thick, across ? thick : along);
    return line;
}

QWidget* arrowTwips(QWidget* parent, QChar arrow, double left, double top, double width, double height,
                    const QColor& colour)
{
    auto* widget = new Arrow(parent, arrow, colour);
    decorate(widget, kArrowName);
    setGeometryTwips(widget, left, top, width, height);
    return widget;
}

} // namespace ui
