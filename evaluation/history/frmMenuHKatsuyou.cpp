/*
 * The constructor lays out the whole menu through the inherited helpers; the class adds no state
 * or handlers of its own.
 */
#include "evaluation/history/frmMenuHKatsuyou.h"

#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"

frmMenuHKatsuyou::frmMenuHKatsuyou(QWidget* parent) : MenuForm(QStringLiteral("評価履歴活用メニュー"), parent)
{
    addArrow(3300, 1680);
    // The form to open is given by its name constant, so its header is not included here.
    addOpener(QStringLiteral("Command6"), QStringLiteral("時系列評価結果の表示(&J)"), menu::kLavender, 3780, 1380, 1455,
              1095, forms::name::frmHKatsuyou02);
    addBackButton(QStringLiteral("Command10"), QStringLiteral("人事評価メニューへ戻る(&B)"), 6000, 3120, 1455, 1095);
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 5505, 6900, 120);
}
