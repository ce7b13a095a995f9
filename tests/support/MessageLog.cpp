#include "tests/support/MessageLog.h"

namespace testsupport {
namespace {

const char* iconName(ui::Icon icon)
{
    switch (icon) {
    case ui::Icon::Information: return "Information";
    case ui::Icon::Critical: return "Critical";
    case ui::Icon::Exclamation: return "Exclamation";
    case ui::Icon::Question: return "Question";
    case ui::Icon::None: break;
    }
    return "None";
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
    return m_answers.isEmpty() ? defaultFor(call.buttons) : m_answers.dequeue();
}

ui::Answer MessageLog::defaultFor(ui::Buttons buttons) const
{
    const bool refuse = m_default == ui::Answer::No || m_default == ui::Answer::Cancel;
    switch (buttons) {
    case ui::Buttons::Ok: return ui::Answer::Ok;
    case ui::Buttons::OkCancel: return refuse ? ui::Answer::Cancel : ui::Answer::Ok;
    case ui::Buttons::YesNo: return refuse ? ui::Answer::No : ui::Answer::Yes;
    case ui::Buttons::YesNoCancel: return refuse ? m_default : ui::Answer::Yes;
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
    return ::testing::AssertionFailure()
        << "last message was\n  text:  \"" << last.text.toStdString() << "\"\n  title: \""
        << last.title.toStdString() << "\"\n  icon:  " << iconName(last.icon) << "\nexpected\n  text:  \""
        << text.toStdString() << "\"\n  title: \"" << title.toStdString() << "\"\n  icon:  " << iconName(icon);
}

} // namespace testsupport
