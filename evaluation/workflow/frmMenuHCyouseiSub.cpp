/*
 * Lays out the decision menu as two openers joined by an arrow, which shows that the results are
 * looked at before the confirmation.
 */
#include "evaluation/workflow/frmMenuHCyouseiSub.h"

#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"

frmMenuHCyouseiSub::frmMenuHCyouseiSub(QWidget* parent) : MenuForm(QStringLiteral("調整決定メニュー"), parent)
{
    addOpener(QStringLiteral("Command3"), QStringLiteral("評価結果グラフ＆表(&Y)"), menu::kLavender, 1680, 1740, 1455,
              1095, forms::name::frmHSEGSub);
    // Starts 45 twips below the first button, whose bottom edge is 1740 + 1095 = 2835.
    addArrow(2700, 2880);
    addOpener(QStringLiteral("Command4"), QStringLiteral("評価確定処理(&Z)"), menu::kLavender, 3180, 3120, 1455, 1095,
              forms::name::frmMenuHCyouseiSub2);

    addBackButton(QStringLiteral("Command10"), QStringLiteral("評価調整メニューへ戻る(&B)"), 6000, 3120, 1455, 1095,
                  QDialog::Accepted);
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 5502, 6900, 120);
}
