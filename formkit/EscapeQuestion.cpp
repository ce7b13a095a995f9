#include "formkit/EscapeQuestion.h"

#include "platform/ui/Composition.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QWidget>

namespace {

const char* const kLeftOut = "escapeQuestionLeftOut";

bool leftOut(const QWidget* control, const QWidget* form)
{
    for (const QWidget* w = control; w && w != form; w = w->parentWidget()) {
        if (w->property(kLeftOut).toBool())
            return true;
    }
    return false;
}

// The held input of every form that holds a change, each once (a window can
// be a child of another as well as a window of its own).
QList<HeldInput*> changedInputs()
{
    QList<HeldInput*> changed;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (HeldInput* input : window->findChildren<HeldInput*>()) {
            if (input->holdsChange() && !changed.contains(input))
                changed << input;
        }
    }
    return changed;
}

// A date or a number typed anew in another notation than the one it was
// shown in is the value it was.
bool sameValue(const QWidget* control, const QVariant& before, const QVariant& now)
{
    return before == now || ui::readsAsOneValue(control, before.toString(), now.toString());
}

} // namespace

HeldInput::HeldInput(QObject* parent, std::function<bool()> changed, std::function<bool()> leave)
    : QObject(parent), m_changed(std::move(changed)), m_leave(std::move(leave))
{
}

EscapeQuestion::EscapeQuestion(QWidget* form, std::function<void()> discard)
    : QObject(form), m_form(form), m_discard(std::move(discard))
{
    form->installEventFilter(this);
    ui::followCompositions();
    new HeldInput(
        this, [this] { return holdsChange(); }, [this] { return leave(); });
}

void EscapeQuestion::begin()
{
    m_begun = currentValues();
    m_open = true;
}

void EscapeQuestion::end()
{
    m_open = false;
    m_begun.clear();
}

void EscapeQuestion::leaveOut(QWidget* control)
{
    control->setProperty(kLeftOut, true);
}

// The user property of every control of the form that has one and takes the
// focus (QLineEdit's text, QComboBox's current text or a combo's own,
// QAbstractButton's check, QDateTimeEdit's date and time, QPlainTextEdit's
// text; not the place of a scroll bar, which takes no focus), in the form's
// order.
QList<EscapeQuestion::Value> EscapeQuestion::currentValues() const
{
    QList<Value> values;
    for (QWidget* control : m_form->findChildren<QWidget*>()) {
        const QMetaProperty property = control->metaObject()->userProperty();
        if (property.isValid() && control->focusPolicy() != Qt::NoFocus && !leftOut(control, m_form))
            values.append({control, property.read(control)});
    }
    return values;
}

// Text the input method still composes in a field was typed as well, though
// the field's value does not hold it yet.
bool EscapeQuestion::changed() const
{
    if (ui::composingIn(m_form))
        return true;
    const QList<Value> now = currentValues();
    if (now.size() != m_begun.size())
        return true;
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (now[i].control != m_begun[i].control || !sameValue(now[i].control, m_begun[i].value, now[i].value))
            return true;
    }
    return false;
}

// Escape comes here after the control with the focus (and every control
// between it and the form) has let it go; a close request before the form's
// own handling of it, which runs only once the input is left.
bool EscapeQuestion::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_open || watched != m_form)
        return false;
    if (event->type() == QEvent::Close) {
        if (leave())
            return false;
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (!key->isAutoRepeat())
        leave();
    return true;
}

bool EscapeQuestion::holdsChange() const
{
    return m_open && m_form->isVisible() && changed();
}

bool EscapeQuestion::anyChangedInput()
{
    return !changedInputs().isEmpty();
}

bool EscapeQuestion::leaveChangedInputs()
{
    for (HeldInput* input : changedInputs()) {
        if (!input->leave())
            return false;
    }
    return true;
}

// What the input method composes is committed first: kept, the input holds
// it as typed, where the closing window would have dropped it.
bool EscapeQuestion::leave()
{
    ui::commitComposition(m_form);
    if (changed()) {
        const QPointer<QWidget> focus = QApplication::focusWidget();
        if (!ui::confirmDiscard(QStringLiteral("編集中の内容を取り消しますか？"), QStringLiteral("取消の確認"),
                                m_form)) {
            if (focus && focus->window() == m_form)
                focus->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    m_discard();
    return true;
}
