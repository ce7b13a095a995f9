#pragma once
// Answers the program's message boxes in tests: while a MessageLog lives,
// every message is recorded instead of shown and answered from a queue of
// answers, then by a default (Ok for OK boxes, the question default for the
// others).

#include "platform/ui/MessageBox.h"
#include "tests/support/QtPrinters.h"

#include <QList>
#include <QQueue>

#include <gtest/gtest.h>
#include <initializer_list>

namespace testsupport {

class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // The next messages get these answers, in order.
    void answer(std::initializer_list<ui::Answer> answers);
    // The answer to Yes/No and Yes/No/Cancel boxes once the queue is empty
    // (Yes unless set); OK/Cancel boxes get Ok, or Cancel when this is No or
    // Cancel.
    void setDefaultAnswer(ui::Answer answer);
    // On a desktop (…DesktopTest): from now on each message is also shown as
    // a real modal window over the active window and closed with Escape as
    // soon as the window manager has activated it, so that the focus comes
    // back to the form as it does after a user's answer. Only the first
    // `limit` messages are shown: a form that takes the returning focus for a
    // new entry asks again and again, and the log then holds the repeats
    // instead of the test hanging.
    void showOnScreen(int limit = 5);

    const QList<ui::MessageCall>& calls() const { return m_calls; }
    qsizetype count() const { return m_calls.size(); }
    bool empty() const { return m_calls.isEmpty(); }
    const ui::MessageCall& last() const { return m_calls.last(); }
    QStringList texts() const;
    void clear() { m_calls.clear(); }

private:
    ui::Answer respond(const ui::MessageCall& call);
    ui::Answer defaultFor(ui::Buttons buttons) const;

    QList<ui::MessageCall> m_calls;
    QQueue<ui::Answer> m_answers;
    ui::Answer m_default = ui::Answer::Yes;
    int m_shownLimit = 0;
};

// Passes when the last message has this text, title and icon.
::testing::AssertionResult lastMessageIs(const MessageLog& log, const QString& text, const QString& title,
                                         ui::Icon icon);

} // namespace testsupport

#define EXPECT_LAST_MESSAGE(log, text, title, icon)                                                                    \
    EXPECT_TRUE(::testsupport::lastMessageIs((log), (text), (title), (icon)))

namespace testsupport {
// Passes when the last message tells that a change was undone, with its cause
// on a line below.
::testing::AssertionResult lastMessageIsChangeCancelled(const MessageLog& log);
} // namespace testsupport

#define EXPECT_CHANGE_CANCELLED(log) EXPECT_TRUE(::testsupport::lastMessageIsChangeCancelled(log))
