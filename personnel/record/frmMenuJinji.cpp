#include "personnel/record/frmMenuJinji.h"

#include "common/FormNames.h"

#include <QToolButton>

namespace personnel {

frmMenuJinji::frmMenuJinji(QWidget* parent)
    : PersonnelMenu(QStringLiteral("frmMenuJinji"), QStringLiteral("人事情報メニュー"), 1002, parent)
{
    addOpener(QStringLiteral("Command1"), QStringLiteral("入力項目設定(&J)"), Look::Orange, 1380, 720, 1455, 1095,
              forms::name::frmJinjiCheck);
    addOpener(QStringLiteral("Command2"), QStringLiteral("人事情報登録(&T)"), Look::Orange, 3060, 720, 1455, 1095,
              forms::name::frmMenuJinjiSub);
    addOpener(QStringLiteral("Command4"), QStringLiteral("退職処理(&T)"), Look::Orange, 4740, 720, 1455, 1095,
              forms::name::frmMenuJinjiTaisyoku);
    QToolButton* back = addButton(QStringLiteral("Command3"), QStringLiteral("メニューへ戻る(&B)"), Look::Red, 6000, 3120,
                                  1455, 1095, QStyle::SP_ArrowBack);
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
}

} // namespace personnel
