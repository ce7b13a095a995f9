// A button that opens no window leaves the keyboard where the user pressed:
// on the button; when the button goes, on the control that takes its place
// (its caption changed with what it does now: 属性表示 to 属性非表示), else on
// the button that began what it ended (a cancel) or the first control of its
// bar or frame; or on the field or list it filled or opened for input, or
// that its message asks for. On its way the focus stops on no other button. Never on another
// button, least of all the window's 閉じる or 戻る, which the next Enter would
// press. Every button of every registered form that takes the keyboard is
// pressed (as Enter or Space presses it, the focus on it), as the form opens,
// with its lists filled and with every box ticked, and again in each state
// that a press leads to, with every message answered.
#include "evaluation/graphs/GraphWindow.h"
#include "personnel/record/Reading.h"
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"
#include "tests/app/WhatOpens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include <deque>
#include <memory>

namespace {

using everyform::FormCase;

// How the form stands before the presses.
enum class Start { AsOpened, Filled, Ticked };

const char* startName(Start start)
{
    switch (start) {
    case Start::AsOpened:
        return "as opened";
    case Start::Filled:
        return "lists filled";
    case Start::Ticked:
        return "boxes ticked";
    }
    return "";
}

// A button the user can press from the keyboard: a push or tool button of its own
// (no part of a list or combo box), not the help picture, which opens help.
bool isPressable(const QAbstractButton* button, const QWidget* form)
{
    const QWidget* parent = button->parentWidget();
    const bool part = qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QComboBox*>(parent) ||
                      qobject_cast<const QAbstractSpinBox*>(parent);
    return !part && !button->isCheckable() && button->isVisibleTo(form) && button->isEnabled() &&
           (button->focusPolicy() & Qt::TabFocus) && !button->accessibleName().startsWith(QStringLiteral("ヘルプ"));
}

// The form's pressable buttons, by their place in its list of buttons, which
// every build of the form makes in the same order.
QList<int> pressableButtons(const QWidget& form)
{
    QList<int> pressable;
    const QList<QAbstractButton*> buttons = form.findChildren<QAbstractButton*>();
    for (int b = 0; b < int(buttons.size()); ++b) {
        if (isPressable(buttons[b], &form))
            pressable << b;
    }
    return pressable;
}

bool isCloseButton(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const QString name = button ? button->accessibleName() : QString();
    return name.contains(QStringLiteral("閉じる")) || name.contains(QStringLiteral("戻る")) ||
           name.contains(QStringLiteral("終了"));
}

QString described(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QString name = widget->accessibleName().isEmpty() ? widget->objectName() : widget->accessibleName();
    return QString::fromUtf8(widget->metaObject()->className()) + u' ' + name;
}

// What a control shows and whether it can be used: a control whose state
// changed with a press is one the press filled, emptied or opened.
QString stateOf(const QWidget* widget)
{
    QString state = QStringLiteral("%1%2").arg(widget->isVisible()).arg(widget->isEnabled());
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        state += edit->text() + QString::number(edit->isReadOnly());
    else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        state += combo->currentText() + QString::number(combo->count());
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        state += QStringLiteral("%1 %2 %3")
                     .arg(quintptr(view->model()))
                     .arg(view->model() ? view->model()->rowCount() : -1)
                     .arg(view->currentIndex().row());
    else if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        state += text->toPlainText() + QString::number(text->isReadOnly());
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        state += plain->toPlainText() + QString::number(plain->isReadOnly());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        state += button->text() + QString::number(button->isChecked());
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
        state += label->text();
    return state;
}

QHash<const QWidget*, QString> statesOf(const QWidget& form)
{
    QHash<const QWidget*, QString> states;
    for (const QWidget* widget : form.findChildren<QWidget*>())
        states.insert(widget, stateOf(widget));
    return states;
}

bool takesFocus(const QWidget* widget, const QWidget& form)
{
    return widget != &form && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
           !widget->focusProxy();
}

QRect placeIn(const QWidget& form, const QWidget* widget)
{
    return {widget->mapTo(&form, QPoint()), widget->size()};
}

// The control that takes the focus over the middle of `place`.
const QWidget* controlAt(const QWidget& form, const QRect& place)
{
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (takesFocus(w, form) && placeIn(form, w).contains(place.center()))
            return w;
    }
    return nullptr;
}

// The first control in Tab order that takes the focus within the bar or
// frame that `widget` stands in, or within the group around that one.
const QWidget* firstOfGroup(const QWidget& form, const QWidget* widget)
{
    for (const QWidget* group = widget->parentWidget(); group; group = group->parentWidget()) {
        for (const QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
            if (takesFocus(w, form) && group->isAncestorOf(w))
                return w;
        }
        if (group == &form)
            break;
    }
    return nullptr;
}

// How the form stood just before a press.
struct BeforePress {
    QPointer<QAbstractButton> button;
    QRect place;
    QHash<const QWidget*, QString> states;
    QList<int> pressable;
};

using Presses = std::vector<int>;

class FocusStaysTest : public everyform::EveryFormTest {
protected:
    void SetUp() override
    {
        EveryFormTest::SetUp();
        ui::installKeyboardRules(*qApp);
        m_readingMode = personnel::readingModeInForce();
    }

    // The form as the user finds it: built in its context, shown, active,
    // prepared as `start` says. Nothing the forms remember between openings
    // in one run carries over from the form built before.
    std::unique_ptr<ui::Form> open(const FormCase& c, Start start)
    {
        clearModes();
        everyform::setEmployeeAndEvaluation();
        graphs::windowMemory() = {};
        personnel::setReadingMode(m_readingMode);
        std::unique_ptr<ui::Form> form = build(c);
        m_pressedBefore.clear();
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, button] { m_pressedBefore.insert(button); });
        form->show();
        QApplication::setActiveWindow(form.get());
        if (start == Start::Filled && c.fillLists)
            c.fillLists(*form);
        if (start == Start::Ticked) {
            for (QCheckBox* box : form->findChildren<QCheckBox*>()) {
                if (box->isVisibleTo(form.get()) && box->isEnabled() && !box->isChecked())
                    box->click();
            }
        }
        QApplication::processEvents();
        return form;
    }

    // Presses the buttons in order, each once the one before opened nothing,
    // and checks where the last press left the focus. Returns the roads one
    // press longer: the buttons that the last press made pressable.
    std::vector<Presses> pressAndCheck(const FormCase& c, Start start, const Presses& presses)
    {
        std::unique_ptr<ui::Form> form = open(c, start);
        everyform::WhatOpens opens(messages);
        QStringList road;
        for (size_t i = 0; i < presses.size(); ++i) {
            QAbstractButton* button = form->findChildren<QAbstractButton*>().value(presses[i]);
            if (!button || !isPressable(button, form.get()))
                return {};
            road << button->accessibleName();
            button->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // A field the user must mend first keeps the focus.
            if (!button->hasFocus())
                return {};
            const BeforePress before{button, placeIn(*form, button), statesOf(*form), pressableButtons(*form)};
            QSet<const QWidget*> refilled;
            for (QAbstractItemView* view : form->findChildren<QAbstractItemView*>()) {
                if (view->model())
                    QObject::connect(view->model(), &QAbstractItemModel::modelReset, &opens,
                                     [&refilled, view] { refilled.insert(view); });
            }
            // The controls the focus stops on during the press: a screen
            // reader speaks each.
            QList<QPointer<QWidget>> stops;
            const QMetaObject::Connection watch =
                QObject::connect(qApp, &QApplication::focusChanged, [&stops](QWidget*, QWidget* now) { stops << now; });
            const QSet<const QAbstractButton*> pressedBefore = m_pressedBefore;
            opens.start();
            button->click();
            QApplication::processEvents();
            QObject::disconnect(watch);
            if (opens.openedAny() || !form->isVisible())
                return {};
            if (i + 1 < presses.size())
                continue;
            const QString where = QString::fromUtf8(c.name) + QStringLiteral(": ") + road.join(QStringLiteral(" → "));
            m_walked << where;
            QString fault = focusFault(*form, before, refilled, pressedBefore, !opens.effects().isEmpty());
            if (fault.isEmpty())
                fault = stopFault(*form, before, stops);
            if (!fault.isEmpty())
                m_faults << where + QStringLiteral(" (") + QString::fromUtf8(startName(start)) + QStringLiteral("): ") +
                                fault;
            std::vector<Presses> longer;
            for (int b : pressableButtons(*form)) {
                if (!before.pressable.contains(b)) {
                    longer.push_back(presses);
                    longer.back().push_back(b);
                }
            }
            return longer;
        }
        return {};
    }

    // What is wrong with where the focus is after the press; empty when the
    // focus is where the rule puts it.
    static QString focusFault(const QWidget& form, const BeforePress& before, const QSet<const QWidget*>& refilled,
                              const QSet<const QAbstractButton*>& pressedBefore, bool said)
    {
        const QWidget* focus = QApplication::focusWidget();
        const QAbstractButton* pressed = before.button;
        if (focus == pressed)
            return {};
        if (!focus || focus->window() != &form)
            return QStringLiteral("the window lost the focus");
        if (isCloseButton(focus))
            return QStringLiteral("the focus went to ") + described(focus);
        const auto* button = qobject_cast<const QAbstractButton*>(focus);
        const bool filled = before.states.value(focus) != stateOf(focus) || refilled.contains(focus);
        if (!(button && !button->isCheckable()) && (filled || said))
            return {};
        const bool gone = !pressed || !pressed->isVisible() || !pressed->isEnabled();
        if (!gone)
            return QStringLiteral("the focus went to ") + described(focus);
        if (const QWidget* there = controlAt(form, before.place)) {
            return focus == there
                       ? QString()
                       : QStringLiteral("the focus went to ") + described(focus) + QStringLiteral(", not to ") +
                             described(there) + QStringLiteral(" in its place");
        }
        // Back on the button that began what the press ended (a cancel).
        if (button && pressedBefore.contains(button))
            return {};
        const QWidget* first = firstOfGroup(form, pressed);
        return focus == first ? QString()
                              : QStringLiteral("the focus went to ") + described(focus) + QStringLiteral(", not to ") +
                                    described(first) + QStringLiteral(" where its group begins");
    }

    // What is wrong with the stops the focus made on its way: no other push
    // button than the pressed one, the one in its place and the last stop.
    static QString stopFault(const QWidget& form, const BeforePress& before, const QList<QPointer<QWidget>>& stops)
    {
        const QWidget* there = controlAt(form, before.place);
        for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
            const auto* button = qobject_cast<const QAbstractButton*>(stops[i].data());
            if (button && !button->isCheckable() && button != before.button && button != there &&
                button != stops.last())
                return QStringLiteral("the focus stopped on ") + described(button) + QStringLiteral(" on its way to ") +
                       described(stops.last());
        }
        return {};
    }

    // Presses every button of the form from `start`, and the buttons each
    // press makes pressable, up to three presses deep.
    void walk(const FormCase& c, Start start)
    {
        std::deque<Presses> roads;
        for (int b : pressableButtons(*open(c, start)))
            roads.push_back({b});
        while (!roads.empty()) {
            const Presses presses = roads.front();
            roads.pop_front();
            for (Presses& longer : pressAndCheck(c, start, presses)) {
                if (longer.size() <= 3)
                    roads.push_back(std::move(longer));
            }
        }
    }

    int m_readingMode = 0;
    QStringList m_walked; // form: the presses, in order
    QStringList m_faults;
    QSet<const QAbstractButton*> m_pressedBefore; // since the form opened
};

TEST_F(FocusStaysTest, AButtonThatOpensNoWindowKeepsTheFocusOrHandsItToWhatItFilled)
{
    for (const FormCase& c : everyform::formCases()) {
        SCOPED_TRACE(c.name);
        walk(c, Start::AsOpened);
        if (c.fillLists)
            walk(c, Start::Filled);
        if (!open(c, Start::AsOpened)->findChildren<QCheckBox*>().isEmpty())
            walk(c, Start::Ticked);
    }
    EXPECT_EQ(m_faults, QStringList());
    // Among the roads walked: a chart drawn (after which the copy button can
    // be pressed), the attribute panel, an edit saved, the last row deleted,
    // a new reference date begun and cancelled.
    for (const char* road :
         {"frmHHyoukagraph2: グラフ表示(G) → クリップボード(B)", "frmHHyoukagraph3: グラフ表示(G) → クリップボード(B)",
          "frmHHyoukagraph2: 属性表示(Z) → 属性非表示(Z)", "frmRireki: 編集(E) → 更新(U)", "frmJinjiKazoku: 削除(D)",
          "frmHDatatorikomi: 新規取込ﾃﾞｰﾀ(N) → キャンセル(C)"})
        EXPECT_TRUE(m_walked.contains(QString::fromUtf8(road))) << road << " was not walked";
}

} // namespace
