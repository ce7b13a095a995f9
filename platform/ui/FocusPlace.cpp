#include "platform/ui/FocusPlace.h"

#include <QWidget>

namespace ui {
namespace {

bool takesFocus(const QWidget* widget, const QWidget* window)
{
    return widget != window && widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) &&
           widget->isVisible() && widget->isEnabled() && !widget->focusProxy();
}

QRect placeIn(const QWidget* window, const QWidget* widget)
{
    return {widget->mapTo(window, QPoint()), widget->size()};
}

// The control that takes the focus and stands over the middle of `place`.
QWidget* controlAt(QWidget* window, const QRect& place)
{
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (takesFocus(w, window) && placeIn(window, w).contains(place.center()))
            return w;
    }
    return nullptr;
}

// The first control in Tab order that takes the focus within the group that
// `gone` stood in, or within the group around that one.
QWidget* firstOfGroup(QWidget* window, const QWidget* gone)
{
    for (const QWidget* group = gone->parentWidget(); group; group = group->parentWidget()) {
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if (takesFocus(w, window) && group->isAncestorOf(w))
                return w;
        }
        if (group == window)
            break;
    }
    return nullptr;
}

} // namespace

bool keepFocusInPlace(QWidget* window)
{
    QWidget* gone = window->focusWidget();
    if (!gone || (gone->isVisible() && gone->isEnabled()))
        return false;
    const QRect place = placeIn(window, gone);
    // The program's own move, no entry by the user: handlers of an entry
    // (Tab) do not run.
    if (QWidget* there = controlAt(window, place)) {
        there->setFocus(Qt::OtherFocusReason);
        return true;
    }
    QWidget* first = firstOfGroup(window, gone);
    if (!first)
        return false;
    first->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace ui
