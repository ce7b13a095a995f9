#include "evaluation/workflow/frmMenuHSyuukei.h"

#include "common/FormNames.h"
#include "common/FormNames.h"
#include "common/Help.h"
#include "common/Shell.h"

frmMenuHSyuukei::frmMenuHSyuukei(QWidget* parent)
    : MenuForm(QStringLiteral("frmMenuHSyuukei"), QStringLiteral("評価入力・調整メニュー"), parent)
{
    addArrow(3360, 1740);
    addOpener(QStringLiteral("Command2"), QStringLiteral("調整(&C)"), menu::kLavender, 3840, 1380, 1455, 1095,
              forms::name::frmMenuHCyousei);

    addBackButton(QStringLiteral("Command5"), QStringLiteral("人事評価メニューへ戻る(&B)"), 6000, 3120, 1455, 1095,
                  QDialog::Accepted);
    addHelpButton(help::kMenu, 5510, 6900, 120);
}

// However the menu closes, the reference date leaves the status bar with it.
void frmMenuHSyuukei::done(int result)
{
    shell::setPanelText(shell::Panel::ReferenceDatePanel, {});
    MenuForm::done(result);
}
