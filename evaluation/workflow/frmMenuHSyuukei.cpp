#include "evaluation/workflow/frmMenuHSyuukei.h"

#include "common/Context.h"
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
    connect(command2, &QPushButton::clicked, this, [this] { forms::showModal(QStringLiteral("frmMenuHCyousei"), this); });

    addCheckListButton(QStringLiteral("評価シート チェック一覧"), context::CheckList::List01, 180, 180);
    addCheckListButton(QStringLiteral("評価者 チェック一覧"), context::CheckList::List02, 1740, 180);
    addCheckListButton(QStringLiteral("要素グループ得点 チェック一覧"), context::CheckList::List03, 180, 1380);
    addCheckListButton(QStringLiteral("評価要素 チェック一覧"), context::CheckList::List04, 1740, 1380);
    addCheckListButton(QStringLiteral("結合方法 チェック一覧"), context::CheckList::List07, 180, 2580);

    QPushButton* command5 = backButton(this, QStringLiteral("人事評価メニューへ戻る(&B)"), 6000, 3120, 1455, 1095);
    connect(command5, &QPushButton::clicked, this, &QDialog::accept);

    QPushButton* command11 = menuHelpButton(this, 6900, 120);
    connect(command11, &QPushButton::clicked, this, [] { ShowFormHelp(help::kMenu, 5510); });
}

void frmMenuHSyuukei::addCheckListButton(const QString& caption, context::CheckList list, double left, double top)
{
    QPushButton* button = faceButton(this, caption, kAquaFace, left, top, 1455, 1095);
    connect(button, &QPushButton::clicked, this, [this, list] {
        context::current().checkList = list;
        forms::showModal(QStringLiteral("frmHCheckhyouSub"), this);
    });
}

// However the menu closes, the reference date leaves the status bar with it.
void frmMenuHSyuukei::done(int result)
{
    shell::setPanelText(shell::Panel::ReferenceDatePanel, {});
    ui::Form::done(result);
}
