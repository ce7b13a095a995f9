/*
 * Sorts focus-in events by their reason, and runs a control's handler from an event filter for
 * those the user caused.
 */
#include "platform/ui/Focus.h"

#include "platform/ui/SwallowClick.h"

#include <QFocusEvent>
#include <QWidget>

namespace ui {
namespace {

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
        // The handler runs for a Tab as for a click; only its true answer leads on to the reason,
        // and the cast holds because enteredByUser has let only a FocusIn through.
        if (enteredByUser(event) && m_entered() && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            swallowClick(m_control);
        // The control still gets its focus-in, even when the handler answered true.
        return false;
    }

private:
    QWidget* m_control;
    std::function<bool()> m_entered;
};

} // namespace

bool movedWithWindow(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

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
    // Owned by the control as its QObject parent.
    new EntryWatch(control, std::move(entered));
}

} // namespace ui
