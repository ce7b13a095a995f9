#include "app/ShellActions.h"

#include "common/Shell.h"
#include "formkit/EscapeQuestion.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/HelpLauncher.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QSessionManager>

bool startOnce(ui::SingleInstance& instance)
{
    if (instance.acquire())
        return true;
    ui::message(QStringLiteral("すでに起動されています。"), QStringLiteral("二重起動"), ui::Icon::Information);
    return false;
}

bool exitAction()
{
    if (ui::message(QStringLiteral("終了しますか？"), QStringLiteral("終了の確認"), ui::Icon::None,
                    ui::Buttons::YesNo) != ui::Answer::Yes) {
        ui::restoreCursor();
        return false;
    }
    QDir::setCurrent(shell::programFolder());
    ui::help::closeAll();
    if (shell::companyIsOpen())
        shell::companyConnection().close();
    shell::endProgram();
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
