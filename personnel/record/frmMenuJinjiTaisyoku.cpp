/*
 * Builds the menu for retirements and reinstatements. Its four openers share two search forms, two
 * openers to each, and a callback sets the SearchPurpose that tells the pair apart. An opener
 * therefore needs both the right form and the right purpose.
 */
#include "personnel/record/frmMenuJinjiTaisyoku.h"

#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "personnel/record/PersonnelMenuFlags.h"

using namespace personnel;

frmMenuJinjiTaisyoku::frmMenuJinjiTaisyoku(QWidget* parent) : MenuForm(QStringLiteral("退職処理メニュー"), parent)
{
    const QString search = forms::name::frmJinjiSiborikomi;
    const QString retirees = forms::name::frmJinjiSiborikomi2;
    addOpener(QStringLiteral("Command1"), QStringLiteral("予定者一覧(&Y)"), menu::kPeach, 1380, 720, 1455, 1095, search,
              [] { setSearchPurpose(SearchPurpose::RetirementPlanList); })
        ->setPicture(QStyle::SP_FileDialogDetailedView);
    // Same search form as the plan list above; only the purpose differs. The retirement form then
    // works on the employee chosen in that search.
    addOpener(QStringLiteral("Command2"), QStringLiteral("退職処理(&R)"), menu::kPeach, 3060, 720, 1455, 1095, search,
              [] { setSearchPurpose(SearchPurpose::Retirement); });
    addOpener(QStringLiteral("Command3"), QStringLiteral("退職者一覧(&G)"), menu::kPeach, 4740, 720, 1455, 1095,
              retirees, [] { setSearchPurpose(SearchPurpose::RetireeList); })
        ->setPicture(QStyle::SP_FileDialogDetailedView);
    // Uses the retiree search like the list above, since the employee to reinstate is looked for
    // there.
    addOpener(QStringLiteral("Command5"), QStringLiteral("復活処理(&F)"), menu::kPeach, 3060, 1980, 1455, 1095,
              retirees, [] { setSearchPurpose(SearchPurpose::Reinstatement); });
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 1004, 6900, 120);
    addBackButton(QStringLiteral("Command4"), QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"), 6000, 3120, 1455, 1095);
}
