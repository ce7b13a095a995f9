#include "platform/ui/Focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

// Swallows the press of the click that entered `control`: Qt gives the focus
// before it delivers the press, which follows within the same delivery. The
// end is dropped as the event loop runs again, whether a press came or not.
class ClickEnd : public QObject {
public:
    explicit ClickEnd(QWidget* control) : QObject(control), m_control(control)
    {
        // Installed last, so it sees the press before every other filter.
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        return watched == m_control && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick);
    }

private:
    QWidget* m_control;
};

class EntryWatch : public QObject {
public:
    EntryWatch(QWidget* control, std::function<bool()> entered)
        : QObject(control), m_control(control), m_entered(std::move(entered))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (enteredByUser(event) && m_entered() && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            new ClickEnd(m_control);
        return false;
    }

private:
    QWidget* m_control;
    std::function<bool()> m_entered;
};

} // namespace

bool enteredByUser(const QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

void onUserEntry(QWidget* control, std::function<bool()> entered)
{
    new EntryWatch(control, std::move(entered));
}

} // namespace ui
