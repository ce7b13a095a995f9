#include "platform/ui/Input.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <utility>

namespace ui {
namespace {

// Marks a control whose Enter moves on to the next field.
const char* const kEnterMovesToNext = "enterMovesToNext";

class EnterAsTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        if (!isPlainEnter(static_cast<QKeyEvent*>(event)))
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

EnterAsTab* enterAsTab()
{
    static QPointer<EnterAsTab> filter;
    if (!filter)
        filter = new EnterAsTab(QCoreApplication::instance());
    return filter;
}

// The button pressed by its access key, until its click runs.
QPointer<QAbstractButton>& pressed()
{
    static QPointer<QAbstractButton> button;
    return button;
}

// Application-wide: it sees every event before the receiving control does.
class WindowKeyboardRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Polish comes once, before a control is first shown: every list
        // and grid, whoever builds it, lets Tab go on to the next control.
        if (event->type() == QEvent::Polish) {
            if (auto* view = qobject_cast<QAbstractItemView*>(watched))
                view->setTabKeyNavigation(false);
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A held key presses once.
            if (isPlainEnter(key) && !key->isAutoRepeat())
                return pressButton(watched);
        }
        if (event->type() == QEvent::Shortcut)
            focusOnClick(watched, static_cast<QShortcutEvent*>(event));
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
            focusButtonBeingPressed();
        return false;
    }

private:
    // A button pressed by its access key takes the focus, as a click gives
    // it, but only as its click runs: when the click opens a window, just
    // before it opens (that window gives the keyboard back to the button when
    // it closes), else once the click is over, if the button is still shown.
    // A button whose click closes its window so never takes the focus: a
    // screen reader would ask for its name only once it is gone, and say a
    // button without a name. Qt gives the focus itself where the access key
    // is ambiguous.
    static void focusOnClick(QObject* watched, const QShortcutEvent* shortcut)
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || shortcut->isAmbiguous() || !(button->focusPolicy() & Qt::TabFocus) || !button->isEnabled() ||
            !button->isVisible())
            return;
        pressed() = button;
        QObject::connect(
            button, &QAbstractButton::clicked, button,
            [button] {
                if (pressed() == button)
                    focusButtonBeingPressed();
            },
            Qt::SingleShotConnection);
    }

    static bool pressButton(QObject* watched)
    {
        // Push and tool buttons; check boxes and option buttons are checkable.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || button->isCheckable() || !button->hasFocus() || !button->isEnabled() ||
            button->property(kEnterMovesToNext).toBool())
            return false;
        button->click();
        return true;
    }
};

} // namespace

bool isPlainEnter(const QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    return enter && !(key->modifiers() & ~Qt::KeypadModifier);
}

QValidator::State DigitsValidator::validate(QString& input, int&) const
{
    for (QChar& ch : input) {
        if (ch >= u'０' && ch <= u'９')
            ch = QChar(u'0' + (ch.unicode() - u'０'));
        if (ch < u'0' || ch > u'9')
            return Invalid;
    }
    return Acceptable;
}

void acceptDigitsOnly(QLineEdit* field)
{
    field->setValidator(new DigitsValidator(field));
}

void enterMovesToNext(QWidget* field)
{
    field->setProperty(kEnterMovesToNext, true);
    field->installEventFilter(enterAsTab());
}

namespace {

bool takesFocus(const QWidget* control)
{
    return control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
}

// The control that takes the focus and now stands where `gone` stood (the
// counterpart a toggle gave way to, 属性表示 to 属性非表示), or nullptr.
QWidget* controlInPlaceOf(QWidget* gone)
{
    QWidget* window = gone->window();
    const QPoint place = gone->mapTo(window, gone->rect().center());
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w != gone && w->window() == window && takesFocus(w) &&
            QRect(w->mapTo(window, QPoint()), w->size()).contains(place))
            return w;
    }
    return nullptr;
}

} // namespace

void focusButtonBeingPressed()
{
    QAbstractButton* button = std::exchange(pressed(), nullptr);
    if (!button || !button->window()->isVisible())
        return;
    // A button that its click hid or disabled hands the focus to the control
    // that took its place; with none, the focus stays where it was.
    QWidget* control = takesFocus(button) ? button : controlInPlaceOf(button);
    if (control)
        control->setFocus(Qt::ShortcutFocusReason);
}

void installKeyboardRules(QApplication& app)
{
    static QPointer<WindowKeyboardRules> rules;
    if (!rules) {
        rules = new WindowKeyboardRules(&app);
        app.installEventFilter(rules);
    }
}

} // namespace ui
