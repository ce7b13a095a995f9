#include "evaluation/workflow/frmMenuHSyuukei.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"

frmMenuHSyuukei::frmMenuHSyuukei(QWidget* parent) : MenuForm(QStringLiteral("評価入力・調整メニュー"), parent)
{
    // Each list of the check list form that no other menu opens; the Alt-key
    // is the list's number.
    const struct {
        const char* caption;
        context::CheckList list;
        double left, top;
    } checkLists[] = {{"評価シート チェック一覧(&1)", context::CheckList::List01, 180, 180},
                      {"評価者 チェック一覧(&2)", context::CheckList::List02, 1740, 180},
                      {"要素グループ得点 チェック一覧(&3)", context::CheckList::List03, 180, 1380},
                      {"評価要素 チェック一覧(&4)", context::CheckList::List04, 1740, 1380},
                      {"結合方法 チェック一覧(&7)", context::CheckList::List07, 180, 2580}};
    for (const auto& c : checkLists) {
        const context::CheckList list = c.list;
        addOpener(QStringLiteral("CheckList%1").arg(static_cast<int>(list), 2, 10, QLatin1Char('0')),
                  QString::fromUtf8(c.caption), menu::kAqua, c.left, c.top, 1455, 1095, forms::name::frmHCheckhyouSub,
                  [list] { context::current().checkList = list; });
    }
    // Made after the check lists at its left, so that Tab reads the menu as
    // the arrow leads: the check lists in their order, then 調整, then back.
    addArrow(3360, 1740);
    addOpener(QStringLiteral("Command2"), QStringLiteral("調整(&C)"), menu::kLavender, 3840, 1380, 1455, 1095,
              forms::name::frmMenuHCyousei);

    addBackButton(QStringLiteral("Command5"), QStringLiteral("人事評価メニューへ戻る(&B)"), 6000, 3120, 1455, 1095,
                  QDialog::Accepted);
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 5510, 6900, 120);
}

// However the menu closes, the reference date leaves the status bar with it.
void frmMenuHSyuukei::done(int result)
{
    shell::setPanelText(shell::Panel::ReferenceDatePanel, {});
    MenuForm::done(result);
}
