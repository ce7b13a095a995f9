/*
 * Builds the menu for registering and listing employees. One button leads straight to the record
 * form, while the other seven openers share one search form. Those seven differ in the
 * SearchPurpose their callback sets, so the purpose is what tells one use of the search from
 * another.
 */
#include "personnel/record/frmMenuJinjiSub.h"

#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "personnel/record/PersonnelMenuFlags.h"

using namespace personnel;

frmMenuJinjiSub::frmMenuJinjiSub(QWidget* parent) : MenuForm(QStringLiteral("人事情報登録メニュー"), parent)
{
    const QString search = forms::name::frmJinjiSiborikomi;
    // The three "Excel　にデータを送る" buttons are told apart by the heading
    // button above each, which their descriptions name; each heading button
    // ends where its Excel button begins.
    auto purpose = [](SearchPurpose p) { return [p] { setSearchPurpose(p); }; };
    // This opener bypasses the search and so sets no purpose. frmRireki copies its opening mode
    // from the shared context in its constructor; a mode set after that would not reach it.
    addOpener(QStringLiteral("Command1"), QStringLiteral("　　追加・編集　　全員表示(&A)"), menu::kPeach, 540, 480,
              1455, 1095, forms::name::frmRireki, setShowAllEmployees);
    // purpose(...) only builds the callback, and setSearchPurpose runs when that callback is
    // called. The value is captured by copy because the callback outlives this constructor.
    addOpener(QStringLiteral("Command2"), QStringLiteral("　　追加・編集　　条件選択(&S)"), menu::kPeach, 2340, 480,
              1455, 1095, search, purpose(SearchPurpose::RecordEdit));
    addOpener(QStringLiteral("Command4"), QStringLiteral("社員台帳(&R)"), menu::kPeach, 540, 2040, 1455, 1080, search,
              purpose(SearchPurpose::LedgerReport))
        ->setPicture(QStyle::SP_FileDialogDetailedView);
    // The heading button above starts at 2040 and is 1080 high, so this one starts at 3120.
    addOpener(QStringLiteral("Command5"), QStringLiteral("Excel　にデータを送る"), menu::kMint, 540, 3120, 1455, 495,
              search, purpose(SearchPurpose::EmployeeExcel))
        ->setAccessibleDescription(QStringLiteral("社員台帳"));
    addOpener(QStringLiteral("Command6"), QStringLiteral("家族情報の確認"), menu::kPeach, 2340, 2040, 1455, 1080,
              search, purpose(SearchPurpose::FamilyReport))
        ->setPicture(QStyle::SP_FileDialogDetailedView);
    addOpener(QStringLiteral("Command7"), QStringLiteral("Excel　にデータを送る"), menu::kMint, 2340, 3120, 1455, 495,
              search, purpose(SearchPurpose::FamilyExcel))
        ->setAccessibleDescription(QStringLiteral("家族情報の確認"));
    addOpener(QStringLiteral("Command8"), QStringLiteral("資格・免許保有状況の確認"), menu::kPeach, 4140, 2040, 1455,
              1080, search, purpose(SearchPurpose::QualificationReport))
        ->setPicture(QStyle::SP_FileDialogDetailedView);
    addOpener(QStringLiteral("Command9"), QStringLiteral("Excel　にデータを送る"), menu::kMint, 4140, 3120, 1455, 495,
              search, purpose(SearchPurpose::QualificationExcel))
        ->setAccessibleDescription(QStringLiteral("資格・免許保有状況の確認"));
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 1003, 6900, 120);
    addBackButton(QStringLiteral("Command3"), QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"), 6000, 3120, 1455, 1095);
}
