#include "evaluation/workflow/frmMenuHCyousei.h"

#include "common/Context.h"
#include "common/Forms.h"
#include "common/Help.h"
#include "common/Reports.h"
#include "common/Shell.h"
#include "evaluation/workflow/AdjustmentGroupCheckList.h"
#include "common/Widgets.h"
#include "evaluation/workflow/MenuButtons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace evaluation;

frmMenuHCyousei::frmMenuHCyousei(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setObjectName(QStringLiteral("frmMenuHCyousei"));
    setWindowTitle(QStringLiteral("評価調整メニュー"));
    setSizeTwips(7770, 4770);
    fillBackground(this, Qt::white);

    QPushButton* command1 = faceButton(this, QStringLiteral("  評価ランク別  割合(&W)"), kLavenderFace, 180, 180, 1455, 1095);
    connect(command1, &QPushButton::clicked, this, [this] { open(QStringLiteral("frmHRankwariaiSub")); });

    auto* frame1 = new QFrame(this);
    frame1->setFrameShape(QFrame::Box);
    frame1->setStyleSheet(QStringLiteral("QFrame { color: #808080; }"));
    ui::setGeometryTwips(frame1, 1740, 0, 3375, 2475);
    auto* frameCaption = new QLabel(QStringLiteral("調整グループ"), frame1);
    frameCaption->setAlignment(Qt::AlignCenter);
    ui::setGeometryTwips(frameCaption, 1740, 960, 1455, 255);
    QPushButton* command20 = faceButton(frame1, QStringLiteral("チェック一覧"), kAquaFace, 1740, 1260, 1455, 1095);
    command20->setAccessibleDescription(QStringLiteral("調整区分と調整グループの一覧を印刷します"));
    connect(command20, &QPushButton::clicked, this, &frmMenuHCyousei::showAdjustmentGroupList);

    QPushButton* command21 = faceButton(this, QStringLiteral("チェック一覧"), kAquaFace, 5220, 1260, 1455, 1095);
    command21->setAccessibleDescription(QStringLiteral("被評価者ごとの調整区分と調整グループを確かめます"));
    connect(command21, &QPushButton::clicked, this, [this] {
        selectCheckList05();
        open(QStringLiteral("frmHCheckhyouSub"));
    });

    QPushButton* command5 = faceButton(this, QStringLiteral("標準設定値の変更(&H)"), kCreamFace, 840, 3120, 1035, 1095);
    connect(command5, &QPushButton::clicked, this, [this] { open(QStringLiteral("frmHSetteichisub")); });
    QPushButton* command7 =
        faceButton(this, QStringLiteral("　評価者エラー　チェック(&C)"), kLavenderFace, 1860, 3120, 1455, 1095);
    connect(command7, &QPushButton::clicked, this, [this] { open(QStringLiteral("frmErr")); });
    QPushButton* command6 =
        faceButton(this, QStringLiteral("（次メニューへ）調整決定(&X)"), kLavenderFace, 3480, 3120, 1455, 1095);
    connect(command6, &QPushButton::clicked, this, [this] { open(QStringLiteral("frmMenuHCyouseiSub")); });

    QPushButton* command10 = backButton(this, QStringLiteral("評価入力・調整メニューへ戻る(&B)"), 6000, 3120, 1455, 1095);
    connect(command10, &QPushButton::clicked, this, &QDialog::accept);

    QPushButton* command11 = menuHelpButton(this, 6900, 180);
    connect(command11, &QPushButton::clicked, this, [] { ShowFormHelp(help::kMenu, 5501); });
}

void frmMenuHCyousei::selectCheckList05()
{
    context::current().checkList = context::CheckList::List05;
}

void frmMenuHCyousei::open(const QString& formName)
{
    forms::showModal(formName, this);
}

void frmMenuHCyousei::showAdjustmentGroupList()
{
    previewReport(this, [] {
        db::CompanyConnection& conn = shell::companyConnection();
        fillAdjustmentGroupList(conn, context::current().evaluation.referenceDate);
        return adjustmentGroupListDocument(conn);
    });
}
