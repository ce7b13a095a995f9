/*
 * Eats the mouse input of one window through an event filter on the whole application, held by a
 * short-lived object that the window owns and that deletes itself at the button's release or when
 * a zero timer fires, whichever comes first.
 */
#include "platform/ui/SwallowClick.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

class ClickSwallower : public QObject {
public:
    explicit ClickSwallower(QWidget* window) : QObject(window), m_window(window)
    {
        // Installed last, so it sees the events before every other filter.
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { end(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_ended || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::MouseButtonRelease:
            end();
            return true;
        default:
            return false;
        }
    }

private:
    void end()
    {
        // The release and the timer can both come before the deferred deletion, and only the first
        // may act.
        if (m_ended)
            return;
        m_ended = true;
        qApp->removeEventFilter(this);
        // Deferred, as end() may be running inside this object's own eventFilter.
        deleteLater();
    }

    QWidget* m_window;
    bool m_ended = false;
};

} // namespace

void swallowClick(QWidget* widget)
{
    new ClickSwallower(widget->window());
}

} // namespace ui
