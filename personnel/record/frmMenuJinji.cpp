/*
 * Builds a menu whose three openers lead to one settings form and two further menus, beside a help
 * and a back button. The openers are given no callback, unlike those of the two submenus, so this
 * menu passes on no choice.
 */
#include "personnel/record/frmMenuJinji.h"

#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"

frmMenuJinji::frmMenuJinji(QWidget* parent) : MenuForm(QStringLiteral("人事情報メニュー"), parent)
{
    addOpener(QStringLiteral("Command1"), QStringLiteral("入力項目設定(&J)"), menu::kPeach, 1380, 720, 1455, 1095,
              forms::name::frmJinjiCheck);
    addOpener(QStringLiteral("Command2"), QStringLiteral("人事情報登録(&T)"), menu::kPeach, 3060, 720, 1455, 1095,
              forms::name::frmMenuJinjiSub);
    addOpener(QStringLiteral("Command4"), QStringLiteral("退職処理(&T)"), menu::kPeach, 4740, 720, 1455, 1095,
              forms::name::frmMenuJinjiTaisyoku);
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 1002, 6900, 120);
    addBackButton(QStringLiteral("Command3"), QStringLiteral("メニューへ戻る(&B)"), 6000, 3120, 1455, 1095);
}
