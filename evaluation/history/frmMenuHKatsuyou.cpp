#include "evaluation/history/frmMenuHKatsuyou.h"

#include "common/Forms.h"
#include "common/Help.h"
#include "common/Widgets.h"
#include "evaluation/workflow/MenuButtons.h"

#include <QPushButton>

using namespace evaluation;

frmMenuHKatsuyou::frmMenuHKatsuyou(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setObjectName(QStringLiteral("frmMenuHKatsuyou"));
    setWindowTitle(QStringLiteral("評価履歴活用メニュー"));
    setSizeTwips(7770, 4770);
    fillBackground(this, Qt::white);

    arrowLabel(this, 3300, 1680);
    QPushButton* command6 =
        faceButton(this, QStringLiteral("時系列評価結果の表示(&J)"), kLavenderFace, 3780, 1380, 1455, 1095);
    connect(command6, &QPushButton::clicked, this, [this] { forms::showModal(QStringLiteral("frmHKatsuyou02"), this); });

    QPushButton* command10 = backButton(this, QStringLiteral("人事評価メニューへ戻る(&B)"), 6000, 3120, 1455, 1095);
    connect(command10, &QPushButton::clicked, this, &QDialog::accept);

    QPushButton* command11 = menuHelpButton(this, 6900, 120);
    connect(command11, &QPushButton::clicked, this, [] { ShowFormHelp(help::kMenu, 5505); });
}
