/*
 * Builds the menu for confirming evaluations and carries out the final confirmation. Two buttons
 * open the confirmation and correction forms, each with its own mode for the shared evaluation
 * context. The third asks first, then confirms all data of the current reference date and
 * evaluation type in a worker, and reports success only when neither an error nor a refusal came
 * back.
 */
#include "evaluation/adjustment/frmMenuHCyouseiSub2.h"

#include "common/Context.h"
#include "common/Refusal.h"
#include "common/Shell.h"
#include "evaluation/adjustment/ConfirmationStore.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QGroupBox>
#include <QLabel>

using namespace adjustment;

namespace {

// Which road the confirmation list is reached by.
std::function<void()> confirmationMode(context::ConfirmationMode mode)
{
    // The mode is set when the returned function runs, not while the menu is built. Setting it
    // directly would let the second opener made in the constructor overwrite the mode of the
    // first.
    return [mode] { context::current().evaluation.confirmationMode = mode; };
}

} // namespace

frmMenuHCyouseiSub2::frmMenuHCyouseiSub2(QWidget* parent) : MenuForm(QStringLiteral("評価確定メニュー"), parent)
{
    auto* label = new QLabel(this);
    ui::setGeometryTwips(label, 180, 240, 6600, 240);
    ui::showInstruction(label, QStringLiteral("確定処理を行ってから、確定ボタンを押してデータを確定してください。"));
    auto* processFrame = new QGroupBox(this);
    ui::setGeometryTwips(processFrame, 120, 600, 1695, 3435);
    // The frame spans 600 to 4035 from the top and the two openers at 780 and 2760 fall inside it,
    // so it is kept beneath its siblings.
    processFrame->lower();
    addOpener(QStringLiteral("Command1"), QStringLiteral("確定処理(&X)"), menu::kLavender, 240, 780, 1455, 1095,
              forms::name::frmHKettei01, confirmationMode(context::ConfirmationMode::Normal));
    addOpener(QStringLiteral("Command3"), QStringLiteral("修正(&Y)"), menu::kAqua, 240, 2760, 1455, 1095,
              forms::name::frmHKettei01syuusei, confirmationMode(context::ConfirmationMode::Correction));
    addArrow(2040, 2160);
    MenuButton* confirmButton =
        addButton(QStringLiteral("Command2"), QStringLiteral("【確定】(&Z)"), menu::kCream, 2640, 1680, 1455, 1095);
    connect(confirmButton, &QPushButton::clicked, this, &frmMenuHCyouseiSub2::confirmEvaluationData);
    addBackButton(QStringLiteral("Command10"), QStringLiteral("調整決定メニューへ戻る(&B)"), 6000, 3120, 1455, 1095,
                  QDialog::Accepted);
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 5503, 6900, 120);
}

void frmMenuHCyouseiSub2::confirmEvaluationData()
{
    if (ui::message(QStringLiteral("データを確定してよろしいですか？"), QStringLiteral("データ確定の確認"),
                    ui::Icon::None, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    const context::EvaluationContext& evaluation = context::current().evaluation;
    MaybeRefusal refusal;
    const auto confirm = [&] {
        // The worker's result is handed out through the local refusal, because guarded itself only
        // tells whether the call went through. The connection is obtained inside the worker
        // function, not before it starts.
        refusal = ui::runInWorker(this, ui::kWorkWait, [&] {
            return ConfirmationStore(shell::companyConnection(), evaluation.referenceDate)
                .confirmAll(evaluation.typeKey);
        });
    };
    // The order matters: a failed call ends here before the refusal is looked at, and only a
    // completed one has its refusal shown. Either case skips the success message.
    if (!guarded(this, confirm, OnError::ShowChangeCancelled) || showRefusal(refusal))
        return;
    ui::message(QStringLiteral("データを確定しました。") + QChar('\r') +
                    QStringLiteral("このデータは他のふくろう帳シリーズで活用することができます。"),
                QStringLiteral("データ確定"), ui::Icon::Information);
}
