#pragma once
// The shell's actions without the main window: the refusal of a second start,
// the exit action and the first step of the company change.

#include <QObject>

class QSessionManager;

namespace ui {
class SingleInstance;
}

// Takes the instance lock; when another running instance holds it, says so
// ("すでに起動されています。", title "二重起動") and gives false: the program ends.
bool startOnce(ui::SingleInstance& instance);

// Asks "終了しますか？"; Yes closes every help window and the open company and
// ends the program (true); No changes nothing (false).
bool exitAction();

// With a company open, asks whether to close it for another one; Yes closes it.
// True when the company selection is to be shown.
bool closeCompanyForChange();

// The desktop session is ending (logout, shut-down): a change typed into a
// form is asked about as closing the form asks, and keeping it cancels the
// logout. Without a change nothing is asked.
void askBeforeSessionEnds(QSessionManager& session);

// The desktop session's end, once the logout went through (the session
// manager's last word, which the toolkit passes on as a request to quit):
// the program ends as exitAction's Yes does, without asking "終了しますか？"
// again, the typed changes having been asked about before. While a form, a
// question or a wait is open, ending there would break off its loop as if it
// had been answered or done: the program is left as it is, to end with the
// display.
class SessionEnd : public QObject {
public:
    SessionEnd(); // watches the application from now on

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
