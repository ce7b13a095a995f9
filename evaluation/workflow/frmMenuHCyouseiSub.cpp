#include "evaluation/workflow/frmMenuHCyouseiSub.h"

#include "common/Forms.h"
#include "common/Help.h"
#include "common/Widgets.h"
#include "evaluation/workflow/MenuButtons.h"

#include <QPushButton>

using namespace evaluation;

frmMenuHCyouseiSub::frmMenuHCyouseiSub(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setObjectName(QStringLiteral("frmMenuHCyouseiSub"));
    setWindowTitle(QStringLiteral("調整決定メニュー"));
    setSizeTwips(7770, 4770);
    fillBackground(this, Qt::white);

    QPushButton* command3 = faceButton(this, QStringLiteral("評価結果グラフ＆表(&Y)"), kLavenderFace, 1680, 1740, 1455, 1095);
    connect(command3, &QPushButton::clicked, this, [this] { forms::showModal(QStringLiteral("frmHSEGSub"), this); });
    arrowLabel(this, 2700, 2880);
    QPushButton* command4 = faceButton(this, QStringLiteral("評価確定処理(&Z)"), kLavenderFace, 3180, 3120, 1455, 1095);
    connect(command4, &QPushButton::clicked, this,
            [this] { forms::showModal(QStringLiteral("frmMenuHCyouseiSub2"), this); });

    QPushButton* command10 = backButton(this, QStringLiteral("評価調整メニューへ戻る(&B)"), 6000, 3120, 1455, 1095);
    connect(command10, &QPushButton::clicked, this, &QDialog::accept);

    QPushButton* command11 = menuHelpButton(this, 6900, 120);
    connect(command11, &QPushButton::clicked, this, [] { ShowFormHelp(help::kMenu, 5502); });
}
