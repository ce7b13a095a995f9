#pragma once
// The check of a field as the focus leaves it: when the user moves from a
// guarded field to another control of its form (Tab, a click, an access key),
// the field's check runs; when it refuses, the focus stays in (or returns to)
// the field, a text box with its whole text selected, and the key, click or
// access key does nothing else. Controls marked exempt (cancel, help) can be
// used without the check, and Tab or Shift+Tab onto one leaves unchecked.
// Moves the program makes itself are not checked.
//
// Tab and access keys are checked before the focus moves. A mouse click (or a
// wheel turn over a control that takes the focus so) moves the focus before
// the control under the pointer sees it, so it is checked as the field loses
// the focus, and a refused one is swallowed (platform/ui/SwallowClick.h).

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QWidget;

class LeaveCheck : public QObject {
    Q_OBJECT
public:
    // Answers true when the field's text is refused (its message shown).
    using Check = std::function<bool()>;

    explicit LeaveCheck(QWidget* form);

    void guard(QWidget* field, Check check);
    void exempt(QWidget* control);

    // Runs the check of the guarded field that has the focus, as leaving it
    // would. True when it refuses.
    bool refusesFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leavingFor(QWidget* target) const;
    bool isExempt(QWidget* control) const;
    QWidget* tabTarget(QWidget* field, bool forward) const;
    void leftByClick(QWidget* field);
    bool runCheck(QWidget* field);

    QWidget* m_form;
    QHash<QWidget*, Check> m_checks;
    QSet<QWidget*> m_exempt;
    bool m_checking = false;
};
