#include "evaluation/adjustment/frmMenuHCyouseiSub2.h"

#include "common/Context.h"
#include "common/Forms.h"
#include "common/Help.h"
#include "common/Shell.h"
#include "common/Widgets.h"
#include "evaluation/adjustment/ConfirmationStore.h"
#include "evaluation/adjustment/FormParts.h"
#include "evaluation/workflow/MenuButtons.h"
#include "platform/ui/MessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace adjustment;
using namespace evaluation;

frmMenuHCyouseiSub2::frmMenuHCyouseiSub2(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setObjectName(QStringLiteral("frmMenuHCyouseiSub2"));
    setWindowTitle(QStringLiteral("評価確定メニュー"));
    setSizeTwips(7770, 4770);
    fillBackground(this, Qt::white);

    auto* label = new QLabel(QStringLiteral("確定処理を行ってから、確定ボタンを押してデータを確定してください。"), this);
    ui::setGeometryTwips(label, 180, 240, 6600, 240);
    auto* frame1 = new QGroupBox(this);
    ui::setGeometryTwips(frame1, 180, 720, 1815, 3375);
    QPushButton* command1 = faceButton(frame1, QStringLiteral("確定処理(&X)"), kLavenderFace, 180, 240, 1455, 1095);
    connect(command1, &QPushButton::clicked, this, [this] { openStep(false); });
    arrowLabel(frame1, 780, 1440);
    QPushButton* command3 = faceButton(frame1, QStringLiteral("修正(&Y)"), kAquaFace, 180, 2040, 1455, 1095);
    connect(command3, &QPushButton::clicked, this, [this] { openStep(true); });
    arrowLabel(this, 2280, 2160);
    QPushButton* command2 = faceButton(this, QStringLiteral("【確定】(&Z)"), kCreamFace, 2880, 1680, 1455, 1095);
    connect(command2, &QPushButton::clicked, this, &frmMenuHCyouseiSub2::confirmEvaluationData);

    QPushButton* command10 = backButton(this, QStringLiteral("調整決定メニューへ戻る(&B)"), 6000, 3120, 1455, 1095);
    connect(command10, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* command11 = menuHelpButton(this, 6900, 120);
    connect(command11, &QPushButton::clicked, this, [] { ShowFormHelp(help::kMenu, 5503); });
}

void frmMenuHCyouseiSub2::openStep(bool correction)
{
    context::current().evaluation.confirmationMode =
        correction ? context::ConfirmationMode::Correction : context::ConfirmationMode::Normal;
    forms::showModal(correction ? QStringLiteral("frmHKettei01syuusei") : QStringLiteral("frmHKettei01"), this);
}

void frmMenuHCyouseiSub2::confirmEvaluationData()
{
    if (ui::message(QStringLiteral("データを確定してよろしいですか？"), QStringLiteral("データ確定の確認"), ui::Icon::None,
                    ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    const context::EvaluationContext& evaluation = context::current().evaluation;
    std::optional<Refusal> refusal;
    const bool ran = runTransaction([&] {
        refusal = ConfirmationStore(shell::companyConnection(), evaluation.referenceDate).confirmAll(evaluation.typeKey);
    });
    if (!ran || refused(refusal))
        return;
    ui::message(QStringLiteral("データを確定しました。") + QChar('\r') +
                    QStringLiteral("このデータは他のふくろう帳シリーズで活用することができます。"),
                QStringLiteral("データ確定"), ui::Icon::Information);
}
