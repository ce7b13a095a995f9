#include "app/ShellActions.h"

#include "common/Shell.h"
#include "formkit/EscapeQuestion.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/HelpLauncher.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QSessionManager>
#include <QThread>

bool startOnce(ui::SingleInstance& instance)
{
    if (instance.acquire())
        return true;
    ui::message(QStringLiteral("すでに起動されています。"), QStringLiteral("二重起動"), ui::Icon::Information);
    return false;
}

namespace {

void endTheProgram()
{
    QDir::setCurrent(shell::programFolder());
    ui::help::closeAll();
    if (shell::companyIsOpen())
        shell::companyConnection().close();
    shell::endProgram();
}

// The program's thread is in its main event loop, with no form, question or
// wait of its own open.
bool idle()
{
    return QThread::currentThread()->loopLevel() <= 1 && !ui::waitRunning();
}

} // namespace

bool exitAction()
{
    if (ui::message(QStringLiteral("終了しますか？"), QStringLiteral("終了の確認"), ui::Icon::None,
                    ui::Buttons::YesNo) != ui::Answer::Yes) {
        ui::restoreCursor();
        return false;
    }
    endTheProgram();
    return true;
}

bool closeCompanyForChange()
{
    if (!shell::companyIsOpen())
        return true;
    const QString question = QStringLiteral("『%1』を閉じて、別の会社を指定しますか？")
                                 .arg(shell::panelText(shell::Panel::CompanyNamePanel));
    if (ui::message(question, QStringLiteral("データ指定の確認"), ui::Icon::None, ui::Buttons::YesNo) !=
        ui::Answer::Yes) {
        ui::restoreCursor();
        return false;
    }
    shell::closeOpenCompany();
    return true;
}

void askBeforeSessionEnds(QSessionManager& session)
{
    // Interaction is asked for only when there is something to ask; a session
    // that allows none ends without the question.
    if (!EscapeQuestion::anyChangedInput() || !session.allowsInteraction())
        return;
    // The toolkit ends the interaction as the request is answered, with the
    // cancellation in the same message: released first, the cancellation
    // would wait for the session manager to grant interaction once more.
    if (!EscapeQuestion::leaveChangedInputs())
        session.cancel();
}

SessionEnd::SessionEnd()
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
        return false;
    if (idle())
        endTheProgram();
    return true;
}
