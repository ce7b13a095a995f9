#pragma once
// The check of a field as the focus leaves it: when the user moves from a
// guarded field to another control of its form (Tab, a click, an access key),
// the field's check runs first; when it refuses, the move does not happen and
// the focus stays in the field. Controls marked exempt (cancel, help) can be
// used without the check. Moves the program makes itself are not checked.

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

    QWidget* m_form;
    QHash<QWidget*, Check> m_checks;
    QSet<QWidget*> m_exempt;
    bool m_checking = false;
};
