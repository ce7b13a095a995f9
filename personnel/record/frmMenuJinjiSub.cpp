#include "personnel/record/frmMenuJinjiSub.h"

#include "common/FormNames.h"
#include "personnel/record/PersonnelMenuFlags.h"

#include <QToolButton>

namespace personnel {

frmMenuJinjiSub::frmMenuJinjiSub(QWidget* parent)
    : PersonnelMenu(QStringLiteral("frmMenuJinjiSub"), QStringLiteral("人事情報登録メニュー"), 1003, parent)
{
    const QString search = forms::name::frmJinjiSiborikomi;
    auto purpose = [](SearchPurpose p) { return [p] { setSearchPurpose(p); }; };
    addOpener(QStringLiteral("Command1"), QStringLiteral("　　追加・編集　　全員表示(&A)"), Look::Orange, 540, 480, 1455,
              1095, forms::name::frmRireki, setShowAllEmployees);
    addOpener(QStringLiteral("Command2"), QStringLiteral("　　追加・編集　　条件選択(&S)"), Look::Orange, 2340, 480, 1455,
              1095, search, purpose(SearchPurpose::RecordEdit));
    addOpener(QStringLiteral("Command4"), QStringLiteral("社員台帳(&R)"), Look::Orange, 540, 2040, 1455, 1095, search,
              purpose(SearchPurpose::LedgerReport), QStyle::SP_FileDialogDetailedView);
    addOpener(QStringLiteral("Command5"), QStringLiteral("Excel　にデータを送る"), Look::Green, 540, 3120, 1455, 495, search,
              purpose(SearchPurpose::EmployeeExcel));
    addOpener(QStringLiteral("Command6"), QStringLiteral("家族情報の確認"), Look::Orange, 2340, 2040, 1455, 1095, search,
              purpose(SearchPurpose::FamilyReport), QStyle::SP_FileDialogDetailedView);
    addOpener(QStringLiteral("Command7"), QStringLiteral("Excel　にデータを送る"), Look::Green, 2340, 3120, 1455, 495, search,
              purpose(SearchPurpose::FamilyExcel));
    addOpener(QStringLiteral("Command8"), QStringLiteral("資格・免許保有状況の確認"), Look::Orange, 4140, 2040, 1455, 1095,
              search, purpose(SearchPurpose::QualificationReport), QStyle::SP_FileDialogDetailedView);
    addOpener(QStringLiteral("Command9"), QStringLiteral("Excel　にデータを送る"), Look::Green, 4140, 3120, 1455, 495, search,
              purpose(SearchPurpose::QualificationExcel));
    QToolButton* back = addButton(QStringLiteral("Command3"), QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"), Look::Red, 6000,
                                  3120, 1455, 1095, QStyle::SP_ArrowBack);
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
}

} // namespace personnel
