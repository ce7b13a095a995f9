#include "platform/ui/Composition.h"

#include "platform/ui/SharedFilter.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QWidget>

namespace ui {

namespace {

const char* const kComposing = "inputMethodComposing";

// Marks each control with whether the input method's latest event left a
// composition in it. An input method sends the composition with every change
// of it, and an event without one as it commits or drops it.
class CompositionWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::InputMethod && watched->isWidgetType()) {
            const auto* composition = static_cast<const QInputMethodEvent*>(event);
            watched->setProperty(kComposing, !composition->preeditString().isEmpty());
        }
        return false;
    }
};

} // namespace

void followCompositions()
{
    qApp->installEventFilter(sharedFilter<CompositionWatch>());
}

bool composingIn(const QWidget* form)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && form->isAncestorOf(focus) && focus->property(kComposing).toBool();
}

void commitComposition(const QWidget* form)
{
    if (composingIn(form))
        QGuiApplication::inputMethod()->commit();
}

} // namespace ui
