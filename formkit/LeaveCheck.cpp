#include "formkit/LeaveCheck.h"

#include "formkit/SelectAll.h"
#include "platform/ui/SwallowClick.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

LeaveCheck::LeaveCheck(QWidget* form) : QObject(form), m_form(form)
{
    qApp->installEventFilter(this);
}

void LeaveCheck::guard(QWidget* field, Check check)
{
    m_checks.insert(field, std::move(check));
    connect(field, &QObject::destroyed, this, [this, field] { m_checks.remove(field); });
}

void LeaveCheck::exempt(QWidget* control)
{
    m_exempt.insert(control);
    connect(control, &QObject::destroyed, this, [this, control] { m_exempt.remove(control); });
}

bool LeaveCheck::refusesFocused()
{
    return runCheck(QApplication::focusWidget());
}

// Runs the field's check; a refusal puts the focus back into the field, whose
// text is then selected for typing anew (also after a message the check
// showed itself).
bool LeaveCheck::runCheck(QWidget* field)
{
    const auto it = m_checks.constFind(field);
    if (it == m_checks.constEnd() || m_checking)
        return false;
    m_checking = true;
    const Check check = *it;
    const bool refused = check();
    m_checking = false;
    if (refused && field) {
        field->setFocus(Qt::OtherFocusReason);
        selectTextAfterRefusal(m_form);
    }
    return refused;
}

// The guarded field has just lost the focus to a click (or a wheel turn): the
// control under the pointer has it now. Checks the field unless that control
// is exempt; a refusal also swallows the click still on its way to the
// control.
void LeaveCheck::leftByClick(QWidget* field)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != m_form || target == field || field->isAncestorOf(target) || isExempt(target) ||
        !runCheck(field))
        return;
    ui::swallowClick(m_form);
}

bool LeaveCheck::isExempt(QWidget* control) const
{
    for (QWidget* w = control; w && w != m_form; w = w->parentWidget()) {
        if (m_exempt.contains(w))
            return true;
    }
    return false;
}

// Whether an event aimed at `target` moves the focus away from a guarded field.
bool LeaveCheck::leavingFor(QWidget* target) const
{
    QWidget* field = QApplication::focusWidget();
    if (!target || !field || target->window() != m_form || !m_checks.contains(field))
        return false;
    // The control that would take the focus: a list's viewport gives it to
    // its list, a label to nobody.
    QWidget* receiver = target;
    while (receiver && receiver != m_form && !(receiver->focusPolicy() & Qt::ClickFocus))
        receiver = receiver->parentWidget();
    if (!receiver || receiver == m_form)
        return false;
    return receiver != field && !field->isAncestorOf(receiver) && !isExempt(receiver);
}

// The control Tab (or Shift+Tab) would give the focus to from `field`: the
// next (previous) one in the focus chain that Tab reaches, shown and
// enabled, in the form and outside the field.
QWidget* LeaveCheck::tabTarget(QWidget* field, bool forward) const
{
    for (QWidget* w = forward ? field->nextInFocusChain() : field->previousInFocusChain(); w && w != field;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled() &&
            w->window() == m_form && !field->isAncestorOf(w) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (m_checking || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
        return leavingFor(target) && refusesFocused();
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && m_checks.contains(target))
            leftByClick(target);
        return false;
    case QEvent::KeyPress: {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        const bool backwards =
            key == Qt::Key_Backtab || (key == Qt::Key_Tab && (press->modifiers() & Qt::ShiftModifier));
        if ((key != Qt::Key_Tab && key != Qt::Key_Backtab) || !m_checks.contains(target) ||
            target != QApplication::focusWidget())
            return false;
        // Tab onto an exempt control (back, cancel, help) leaves unchecked,
        // as a click on it does.
        if (QWidget* next = tabTarget(target, !backwards); next && isExempt(next))
            return false;
        return refusesFocused();
    }
    default:
        return false;
    }
}
