#include "tests/support/MessageLog.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace testsupport {
namespace {

const char* iconName(ui::Icon icon)
{
    switch (icon) {
    case ui::Icon::Information:
        return "Information";
    case ui::Icon::Critical:
        return "Critical";
    case ui::Icon::Exclamation:
        return "Exclamation";
    case ui::Icon::Question:
        return "Question";
    case ui::Icon::None:
        break;
    }
    return "None";
}

// Shows the message in a real box and closes it with Escape once it is the
// active window. A box the window manager has not activated after a while
// (under load) is activated once more; one that never becomes active is
// closed all the same, and the test's own checks then fail. As the
// program's own box, it gives the keyboard back to the window it was shown
// over as it goes, rather than leaving that to the window manager.
void showUntilActive(const ui::MessageCall& call)
{
    const ui::KeyboardReturn keyboardBack;
    QMessageBox box(QMessageBox::NoIcon, call.title, call.text, QMessageBox::Ok, QApplication::activeWindow());
    const QDeadlineTimer nudge(2000);
    const QDeadlineTimer patience(10000);
    bool nudged = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (box.isActiveWindow()) {
            QTest::keyClick(&box, Qt::Key_Escape);
        } else if (patience.hasExpired()) {
            box.reject();
        } else if (nudge.hasExpired() && !nudged) {
            box.activateWindow();
            nudged = true;
        }
    });
    poll.start(10);
    box.exec();
}

} // namespace

MessageLog::MessageLog()
{
    ui::setResponder([this](const ui::MessageCall& call) { return respond(call); });
}

MessageLog::~MessageLog()
{
    ui::clearResponder();
}

void MessageLog::answer(std::initializer_list<ui::Answer> answers)
{
    for (ui::Answer a : answers)
        m_answers.enqueue(a);
}

void MessageLog::setDefaultAnswer(ui::Answer answer)
{
    m_default = answer;
}

void MessageLog::showOnScreen(int limit)
{
    m_shownLimit = int(m_calls.size()) + limit;
}

QStringList MessageLog::texts() const
{
    QStringList result;
    for (const auto& call : m_calls)
        result << call.text;
    return result;
}

ui::Answer MessageLog::respond(const ui::MessageCall& call)
{
    m_calls.append(call);
    if (m_calls.size() <= m_shownLimit)
        showUntilActive(call);
    return m_answers.isEmpty() ? defaultFor(call.buttons) : m_answers.dequeue();
}

ui::Answer MessageLog::defaultFor(ui::Buttons buttons) const
{
    const bool refuse = m_default == ui::Answer::No || m_default == ui::Answer::Cancel;
    switch (buttons) {
    case ui::Buttons::Ok:
        return ui::Answer::Ok;
    case ui::Buttons::OkCancel:
        return refuse ? ui::Answer::Cancel : ui::Answer::Ok;
    case ui::Buttons::YesNo:
        return refuse ? ui::Answer::No : ui::Answer::Yes;
    case ui::Buttons::YesNoCancel:
        return refuse ? m_default : ui::Answer::Yes;
    }
    return ui::Answer::Ok;
}

::testing::AssertionResult lastMessageIs(const MessageLog& log, const QString& text, const QString& title,
                                         ui::Icon icon)
{
    if (log.empty())
        return ::testing::AssertionFailure() << "no message was shown";
    const ui::MessageCall& last = log.last();
    if (last.text == text && last.title == title && last.icon == icon)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "last message was\n  text:  \"" << last.text.toStdString()
                                         << "\"\n  title: \"" << last.title.toStdString()
                                         << "\"\n  icon:  " << iconName(last.icon) << "\nexpected\n  text:  \""
                                         << text.toStdString() << "\"\n  title: \"" << title.toStdString()
                                         << "\"\n  icon:  " << iconName(icon);
}

::testing::AssertionResult lastMessageIsChangeCancelled(const MessageLog& log)
{
    const QString lead = QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n");
    if (!log.empty() && log.last().text.startsWith(lead) && log.last().text.size() > lead.size() &&
        log.last().title == QStringLiteral("取消") && log.last().icon == ui::Icon::Information)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "last message was not the undone change with its cause: \""
                                         << (log.empty() ? std::string() : log.last().text.toStdString()) << '"';
}

} // namespace testsupport
