/*
 * Asks before work on a company's files and closes the company only after Yes, so that No changes
 * nothing.
 */
#include "company/ConfirmFileWork.h"

#include "common/Shell.h"
#include "platform/ui/MessageBox.h"

namespace company {

bool confirmFileWork(const QString& folderName, const QString& title, const QString& inUseQuestion,
                     const QString& question)
{
    // The panel may name a folder while no company is open, as after an abandoned opening, so the
    // name alone does not decide.
    const bool inUse = shell::companyIsOpen() && folderName == shell::panelText(shell::Panel::CompanyFolderPanel);
    if (ui::message(inUse ? inUseQuestion : question, title, ui::Icon::None, ui::Buttons::YesNo) != ui::Answer::Yes)
        return false;
    if (inUse)
        shell::closeOpenCompany();
    return true;
}

} // namespace company
