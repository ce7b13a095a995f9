#include "evaluation/workflow/frmMenuHSyuukei.h"

#include "common/FormNames.h"
#include "common/Forms.h"
#include "common/Help.h"
#include "common/Shell.h"
#include "common/Widgets.h"
#include "evaluation/workflow/MenuButtons.h"

#include <QLabel>
#include <QPushButton>

using namespace evaluation;

frmMenuHSyuukei::frmMenuHSyuukei(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setObjectName(QStringLiteral("frmMenuHSyuukei"));
    setWindowTitle(QStringLiteral("評価入力・調整メニュー"));
    setSizeTwips(7770, 4770);
    fillBackground(this, Qt::white);

    arrowLabel(this, 3360, 1740);
    QPushButton* command2 = faceButton(this, QStringLiteral("調整(&C)"), kLavenderFace, 3840, 1380, 1455, 1095);
    connect(command2, &QPushButton::clicked, this, [this] { forms::open(forms::name::frmMenuHCyousei, this); });

    QPushButton* command5 = backButton(this, QStringLiteral("人事評価メニューへ戻る(&B)"), 6000, 3120, 1455, 1095);
    connect(command5, &QPushButton::clicked, this, &QDialog::accept);

    QPushButton* command11 = menuHelpButton(this, 6900, 120);
    connect(command11, &QPushButton::clicked, this, [] { ShowFormHelp(help::kMenu, 5510); });
}

// However the menu closes, the reference date leaves the status bar with it.
void frmMenuHSyuukei::done(int result)
{
    shell::setPanelText(shell::Panel::ReferenceDatePanel, {});
    ui::Form::done(result);
}
