/*
 * Lays out the adjustment menu, whose openers lead to other forms by name. Two buttons do more:
 * the one inside the grey frame runs a report straight from its click, and Command21 hands its
 * opener a callback that records the wanted check list. Both work through the shared context, one
 * reading the reference date from it and the other writing the list choice to it.
 */
#include "evaluation/workflow/frmMenuHCyousei.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/workflow/AdjustmentGroupCheckList.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"

#include <QFrame>
#include <QLabel>

using namespace workflow;

frmMenuHCyousei::frmMenuHCyousei(QWidget* parent) : MenuForm(QStringLiteral("評価調整メニュー"), parent)
{
    addOpener(QStringLiteral("Command1"), QStringLiteral("  評価ランク別  割合(&W)"), menu::kLavender, 180, 180, 1455,
              1095, forms::name::frmHRankwariaiSub);

    // Positions inside the frame count from its own left edge at 1740, so the list button at 1740
    // stands at 3480 in the menu, in line with Command6 below.
    auto* groupFrame = new QFrame(this);
    groupFrame->setFrameShape(QFrame::Box);
    // QLabel derives from QFrame, so this rule greys the caption inside the frame along with the
    // border.
    groupFrame->setStyleSheet(QStringLiteral("QFrame { color: #808080; }"));
    ui::setGeometryTwips(groupFrame, 1740, 0, 3375, 2475);
    auto* frameCaption = new QLabel(QStringLiteral("調整グループ"), groupFrame);
    frameCaption->setAlignment(Qt::AlignCenter);
    ui::setGeometryTwips(frameCaption, 1740, 960, 1455, 255);
    auto* groupListButton = new MenuButton(QStringLiteral("チェック一覧"), menu::kAqua, groupFrame);
    groupListButton->setObjectName(QStringLiteral("Command20"));
    ui::setGeometryTwips(groupListButton, 1740, 1260, 1455, 1095);
    groupListButton->setAccessibleDescription(QStringLiteral("調整区分と調整グループの一覧を印刷します"));
    connect(groupListButton, &QPushButton::clicked, this, &frmMenuHCyousei::showAdjustmentGroupList);

    // The check list form serves several lists, so the form's name alone does not tell which one
    // is meant; the callback does.
    addOpener(QStringLiteral("Command21"), QStringLiteral("チェック一覧"), menu::kAqua, 5220, 1260, 1455, 1095,
              forms::name::frmHCheckhyouSub, selectCheckList05)
        ->setAccessibleDescription(QStringLiteral("被評価者ごとの調整区分と調整グループを確かめます"));

    // As wide as the menu's other faces and in line with the one above, so
    // that its caption breaks between words and it keeps clear of its
    // neighbour.
    addOpener(QStringLiteral("Command5"), QStringLiteral("標準設定値の変更(&H)"), menu::kCream, 180, 3120, 1455, 1095,
              forms::name::frmHSetteichisub);
    addOpener(QStringLiteral("Command7"), QStringLiteral("　評価者エラー　チェック(&C)"), menu::kLavender, 1860, 3120,
              1455, 1095, forms::name::frmErr);
    addOpener(QStringLiteral("Command6"), QStringLiteral("（次メニューへ）調整決定(&X)"), menu::kLavender, 3480, 3120,
              1455, 1095, forms::name::frmMenuHCyouseiSub);

    addBackButton(QStringLiteral("Command10"), QStringLiteral("評価入力・調整メニューへ戻る(&B)"), 6000, 3120, 1455,
                  1095, QDialog::Accepted);
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 5501, 6900, 180);
}

void frmMenuHCyousei::selectCheckList05()
{
    context::current().checkList = context::CheckList::List05;
}

void frmMenuHCyousei::showAdjustmentGroupList()
{
    // The date is read at each click, so the report follows the reference date current at that
    // moment.
    reports::runList(this, shell::companyConnection(),
                     adjustmentGroupList(context::current().evaluation.referenceDate));
}
