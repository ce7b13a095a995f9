#include "personnel/record/frmMenuJinjiTaisyoku.h"

#include "personnel/record/PersonnelMenuFlags.h"

#include <QToolButton>

namespace personnel {

frmMenuJinjiTaisyoku::frmMenuJinjiTaisyoku(QWidget* parent)
    : PersonnelMenu(QStringLiteral("frmMenuJinjiTaisyoku"), QStringLiteral("退職処理メニュー"), 1004, parent)
{
    const QString search = QStringLiteral("frmJinjiSiborikomi");
    const QString retirees = QStringLiteral("frmJinjiSiborikomi2");
    addOpener(QStringLiteral("Command1"), QStringLiteral("予定者一覧(&Y)"), Look::Orange, 1380, 720, 1455, 1095, search,
              [] { setSearchPurpose(SearchPurpose::RetirementPlanList); }, QStyle::SP_FileDialogDetailedView);
    addOpener(QStringLiteral("Command2"), QStringLiteral("退職処理(&R)"), Look::Orange, 3060, 720, 1455, 1095, search,
              [] { setSearchPurpose(SearchPurpose::Retirement); });
    addOpener(QStringLiteral("Command3"), QStringLiteral("退職者一覧(&G)"), Look::Orange, 4740, 720, 1455, 1095, retirees,
              [] { setSearchPurpose(SearchPurpose::RetireeList); }, QStyle::SP_FileDialogDetailedView);
    addOpener(QStringLiteral("Command5"), QStringLiteral("復活処理(&F)"), Look::Orange, 3060, 1980, 1455, 1095, retirees,
              [] { setSearchPurpose(SearchPurpose::Reinstatement); });
    QToolButton* back = addButton(QStringLiteral("Command4"), QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"), Look::Red, 6000,
                                  3120, 1455, 1095, QStyle::SP_ArrowBack);
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
}

} // namespace personnel
