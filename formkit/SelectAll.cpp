#include "formkit/SelectAll.h"

#include "platform/ui/Announce.h"
#include "platform/ui/Focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <utility>

namespace {

class SelectAllOnFocus : public QObject {
public:
    explicit SelectAllOnFocus(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_hadFocus = false;
        // Keys typed ahead reach the box in a burst (kept through a look-up
        // as its field was left, or queued behind work): the first of them
        // selects now, so that the text typed replaces the whole text, not
        // what was typed before the selection came.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) && m_selectPending) {
            m_selectPending = false;
            static_cast<QLineEdit*>(watched)->selectAll();
            return false;
        }
        if (event->type() != QEvent::FocusIn)
            return false;
        // A dialog opening in the box tells it of the focus as it is shown,
        // before its window has the keyboard, and the box selected its text
        // then (Qt's text box does so itself for a focus that Tab brings): a
        // screen reader said the selection before the window's name, every
        // time the window opened. The box takes no notice; it is entered as
        // the window becomes active and gives it the focus, once the reader
        // has heard the window.
        if (const auto* box = static_cast<QWidget*>(watched); box->isVisible() && !box->isActiveWindow())
            return true;
        // The window coming back (after a message box or another window)
        // or a pop-up closing is no entry: the box keeps its caret and
        // selection, so typing goes on where it was. The first focus since
        // the box was shown is one, whatever brought it: a window that opens
        // in the box.
        const bool entered = !m_hadFocus || !ui::movedWithWindow(static_cast<QFocusEvent*>(event)->reason());
        m_hadFocus = true;
        if (entered) {
            // After the box has handled the focus (and a click's caret
            // placing), or before the first key typed, whichever comes first.
            m_selectPending = true;
            QPointer<QLineEdit> box = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, this, [this, box] {
                if (box && std::exchange(m_selectPending, false))
                    box->selectAll();
            });
        }
        return false;
    }

private:
    bool m_hadFocus = false;
    bool m_selectPending = false;
};

// A text box selects its whole text when the keyboard brings the focus, by
// the focus event's reason: the box gets the focus as for any other reason.
// The event has passed the application's filters already.
class KeepTextOnEntry : public QObject {
public:
    explicit KeepTextOnEntry(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        watched->event(&plain);
        return true;
    }
};

} // namespace

void keepTextOnEntry(QLineEdit* box)
{
    new KeepTextOnEntry(box);
}

void selectAllOnFocus(QLineEdit* box)
{
    new SelectAllOnFocus(box);
}

void selectTextAfterRefusal(QWidget* window)
{
    // A leave check's refusal is shown through showRefusal too: one selection
    // for both.
    static const char* const kPending = "selectTextAfterRefusal";
    if (window->property(kPending).toBool())
        return;
    window->setProperty(kPending, true);
    QTimer::singleShot(0, window, [window] { window->setProperty(kPending, QVariant()); });
    // Once the window is active again: a message box hands it back through
    // the window manager, and a screen reader speaks a selection made before
    // the box has the keyboard back, and then the box with its selection once
    // more as the focus returns to it.
    ui::whenActive(window, [window] {
        auto* box = qobject_cast<QLineEdit*>(window->focusWidget());
        if (box && box->isVisible() && box->isEnabled() && !box->isReadOnly())
            box->selectAll();
    });
}
