#pragma once
// Escape, or closing the window (its close box, Alt+F4), while a form holds
// the user's input (a record or master entry open for adding or editing, the
// company record, the input-item settings, the rank ratios, a tolerance, the
// deviation bands, a retirement's date, a new reference date being typed):
// with every value as
// it was when the input began, the input is left at once, as the form's
// cancel button leaves it; with a change it first asks "編集中の内容を取り消し
// ますか？" (title "取消の確認", Yes/No, いいえ the default), and いいえ, or Escape again, keeps
// every value, the focus where it was and the window open. A window closed
// with はい, or without a change, closes as the form closes once the input is
// left.
//
// A change is a real difference from the values the input began with: a
// character typed and deleted again is none, nor is a date or a number typed
// anew in another notation ("1996/3/9" in a box that showed "1996年3月9日",
// "0.500" where it showed "0.5"). A control's value is its user property (the
// text of a text box or date, the choice of a combo box, the check of an
// option or check box), so every kind of field counts. Text the input method
// still composes in a field (not yet converted or committed) is a change too:
// it is committed into the field before the question, so that いいえ keeps
// it.
//
// Only Escape that reaches the form asks: Escape that closes a drop-down or an
// input method's candidates is taken there. A held Escape asks once.
//
// When the desktop session ends (logout, shut-down), every form whose input
// holds a change asks the same question before the program goes with it; a
// form that holds its input elsewhere than in its controls' values joins that
// question with a HeldInput of its own.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class QWidget;

// Input a form holds that the end of the desktop session asks about before the
// program goes with it: `changed` tells whether the shown form holds input
// that leaving would drop, `leave` asks as leaving the form asks and leaves the
// input on はい, false when the user keeps it. Made as a child of the form (or
// of what watches its input), it lives and goes with it.
class HeldInput : public QObject {
    Q_OBJECT
public:
    HeldInput(QObject* parent, std::function<bool()> changed, std::function<bool()> leave);

    bool holdsChange() const { return m_changed(); }
    bool leave() const { return m_leave(); }

private:
    std::function<bool()> m_changed;
    std::function<bool()> m_leave;
};

class EscapeQuestion : public QObject {
    Q_OBJECT
public:
    // `discard` leaves the input without saving it, as the cancel button does.
    EscapeQuestion(QWidget* form, std::function<void()> discard);

    // The input begins: the values the form's controls hold now are the ones
    // a change is measured from, and Escape and closing ask from now on.
    void begin();
    // The input has ended (saved or left): Escape and closing are the form's
    // own again.
    void end();
    bool open() const { return m_open; }

    // Whether a control of the form holds another value than at begin().
    bool changed() const;
    // Whether the form is shown with its input open and changed.
    bool holdsChange() const;

    // Leaves a control, with the controls it holds, out of the comparison: a
    // setting that outlives the input (the kana form of captured readings).
    static void leaveOut(QWidget* control);

    // Whether the open input of any form (or any form's HeldInput) holds a
    // change.
    static bool anyChangedInput();
    // Every form whose open input holds a change asks as closing it asks; はい
    // leaves that input. False as soon as the user keeps one (the rest are
    // not asked).
    static bool leaveChangedInputs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Value {
        QPointer<QWidget> control;
        QVariant value;
    };
    QList<Value> currentValues() const;
    // Leaves the input, asking first when it holds a change; false when the
    // user keeps it.
    bool leave();

    QWidget* m_form;
    std::function<void()> m_discard;
    QList<Value> m_begun;
    bool m_open = false;
};
