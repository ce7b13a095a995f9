#include "platform/ui/Focus.h"

#include <QFocusEvent>
#include <QWidget>

namespace ui {
namespace {

class EntryWatch : public QObject {
public:
    EntryWatch(QWidget* control, std::function<void()> entered)
        : QObject(control), m_entered(std::move(entered))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (enteredByUser(event))
            m_entered();
        return false;
    }

private:
    std::function<void()> m_entered;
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

void onUserEntry(QWidget* control, std::function<void()> entered)
{
    new EntryWatch(control, std::move(entered));
}

} // namespace ui
