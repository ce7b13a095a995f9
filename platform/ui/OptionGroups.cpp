#include "platform/ui/OptionGroups.h"

#include "platform/ui/Accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

// The caption an option is labelled by, kept on the option for
// OptionAccessible; a caption that goes first leaves a null pointer behind.
constexpr char kOptionCaption[] = "ui_optionCaption";
constexpr char kUpDownToWindow[] = "ui_upDownToWindow";

QWidget* captionOf(const QAbstractButton* option)
{
    return option->property(kOptionCaption).value<QPointer<QWidget>>();
}

// Qt's interface of an option button (name, checked state, toggle action),
// labelled by its caption wherever the caption stands.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QAbstractButton* option) : QAccessibleWidget(option, QAccessible::RadioButton)
    {
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? accessibleCaption(option()->text()) : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = option()->isChecked();
        s.pressed = option()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (!widget()->isEnabled())
            return;
        if (actionName == toggleAction())
            option()->toggle();
        else if (actionName == pressAction())
            option()->animateClick();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        addCaptionRelation(relations, match, captionOf(option()), true);
        return relations;
    }

private:
    QAbstractButton* option() const { return static_cast<QAbstractButton*>(object()); }
};

QAccessibleInterface* optionFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QRadioButton"))
        return nullptr;
    return new OptionAccessible(static_cast<QRadioButton*>(object));
}

// The exclusive group an option belongs to: its button group, or its parent
// for an option exclusive among its siblings; nullptr for none.
const QObject* exclusiveGroupOf(const QObject* object)
{
    const auto* option = qobject_cast<const QRadioButton*>(object);
    if (!option)
        return nullptr;
    if (const QButtonGroup* group = option->group())
        return group->exclusive() ? group : nullptr;
    return option->autoExclusive() ? option->parentWidget() : nullptr;
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The options of an exclusive group that can take the focus, in reading
// order: row by row from the top, each row from the left.
QList<QRadioButton*> optionsInReadingOrder(const QObject* group, const QWidget* window)
{
    QObjectList members = group->children();
    if (const auto* buttons = qobject_cast<const QButtonGroup*>(group)) {
        members.clear();
        for (QAbstractButton* button : buttons->buttons())
            members << button;
    }
    QList<QRadioButton*> options;
    for (QObject* member : members) {
        auto* option = qobject_cast<QRadioButton*>(member);
        if (option && exclusiveGroupOf(option) == group && option->window() == window && option->isVisible() &&
            option->isEnabled())
            options << option;
    }
    const auto place = [window](const QWidget* option) { return option->mapTo(window, QPoint()); };
    std::stable_sort(options.begin(), options.end(), [&](const QWidget* a, const QWidget* b) {
        const QPoint pa = place(a);
        const QPoint pb = place(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return options;
}

// The option Down or Up goes to where Qt's arrows go nowhere. Qt moves to
// the nearest option below or above, so in a row of options Down and Up
// did nothing; as on Windows, they then go to the next option of the group
// and the one before, in reading order.
QRadioButton* optionInOrder(QRadioButton* from, int key)
{
    if (key != Qt::Key_Down && key != Qt::Key_Up)
        return nullptr;
    const QList<QRadioButton*> options = optionsInReadingOrder(exclusiveGroupOf(from), from->window());
    const int fromY = from->mapTo(from->window(), from->rect().center()).y();
    const bool down = key == Qt::Key_Down;
    const bool qtMoves = std::any_of(options.begin(), options.end(), [&](const QRadioButton* option) {
        const int y = option->mapTo(option->window(), option->rect().center()).y();
        return down ? y > fromY : y < fromY;
    });
    const int at = int(options.indexOf(from));
    if (qtMoves || at < 0)
        return nullptr;
    const int to = down ? at + 1 : at - 1;
    return to >= 0 && to < options.size() ? options.at(to) : nullptr;
}

// A window that opens gives the focus to the first control of its Tab order;
// when that is an option whose group has another one chosen, the focus goes
// on to the chosen one, as Tab into the group brings it: Space would
// otherwise choose the option under the focus without a word.
void focusCheckedOption(QObject* watched)
{
    auto* option = qobject_cast<QRadioButton*>(watched);
    const QObject* group = exclusiveGroupOf(option);
    if (!option || option->isChecked() || !group)
        return;
    QPointer<QRadioButton> checked;
    for (QRadioButton* other : optionsInReadingOrder(group, option->window())) {
        if (other->isChecked())
            checked = other;
    }
    if (!checked)
        return;
    QTimer::singleShot(0, checked, [checked, option = QPointer<QRadioButton>(option)] {
        if (checked && option && option->hasFocus())
            checked->setFocus(Qt::TabFocusReason);
    });
}

// Qt moves the focus among the options of a group by the arrow keys, and
// chooses the option it moves to only when the one it left was chosen: the
// option the focus comes to by an arrow is chosen here.
class ArrowsChoose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QObject* group = exclusiveGroupOf(watched);
            const bool vertical = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
            if (vertical && group && group->property(kUpDownToWindow).toBool())
                return true;
            m_movingFrom = isArrow(key->key()) && group ? group : nullptr;
            if (m_movingFrom && !(key->modifiers() & ~Qt::KeypadModifier)) {
                if (QRadioButton* to = optionInOrder(static_cast<QRadioButton*>(watched), key->key())) {
                    to->setFocus(key->key() == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    return true;
                }
            }
        } else if (event->type() == QEvent::KeyRelease) {
            m_movingFrom = nullptr;
        } else if (event->type() == QEvent::FocusIn && m_movingFrom && exclusiveGroupOf(watched) == m_movingFrom) {
            m_movingFrom = nullptr;
            auto* option = static_cast<QRadioButton*>(watched);
            if (!option->isChecked())
                option->click();
        } else if (event->type() == QEvent::FocusIn &&
                   static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
            focusCheckedOption(watched);
        }
        return false;
    }

private:
    const QObject* m_movingFrom = nullptr;
};

} // namespace

void leaveUpDownToWindow(QWidget* group)
{
    group->setProperty(kUpDownToWindow, true);
}

void captionOptions(QWidget* caption, const QList<QAbstractButton*>& options)
{
    for (QAbstractButton* option : options)
        option->setProperty(kOptionCaption, QVariant::fromValue(QPointer<QWidget>(caption)));
}

void installOptionInterfaces()
{
    static const bool installed = (QAccessible::installFactory(optionFactory), true);
    Q_UNUSED(installed);
}

void chooseOptionsWithArrows(QApplication& app)
{
    static QPointer<ArrowsChoose> rule;
    if (!rule) {
        rule = new ArrowsChoose(&app);
        app.installEventFilter(rule);
    }
}

} // namespace ui
