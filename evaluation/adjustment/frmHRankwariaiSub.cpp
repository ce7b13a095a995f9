#include "evaluation/adjustment/frmHRankwariaiSub.h"

#include "common/Context.h"
#include "common/FormNames.h"
#include "common/Forms.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/LeaveCheck.h"
#include "common/Shell.h"
#include "common/ShowRefusal.h"
#include "common/Widgets.h"
#include "evaluation/adjustment/FormParts.h"
#include "evaluation/adjustment/SettingsStore.h"
#include "platform/ui/Accessible.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace adjustment;

frmHRankwariaiSub::frmHRankwariaiSub(QWidget* parent) : ui::Form(parent, ui::Placement::Manual)
{
    setWindowTitle(QStringLiteral("評価ランク別割合"));
    setSizeTwips(7680, 4395);

    auto* label = new QLabel(QStringLiteral("合計の評価段階"), this);
    ui::setGeometryTwips(label, 360, 960, 2400, 240);
    DataCombo2 = choiceList(this, label, 360, 1260, 2775, 300);
    QPushButton* command4 = ui::button(this, QStringLiteral("「合計」評価段階のランク別割合(&X)"));
    ui::setGeometryTwips(command4, 360, 1800, 3600, 555);
    connect(command4, &QPushButton::clicked, this, &frmHRankwariaiSub::openEditor);
    QPushButton* command2 = ui::button(this, QStringLiteral("閉じる(&C)"));
    ui::setGeometryTwips(command2, 360, 3600, 1215, 555);
    connect(command2, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* command3 = helpPictureButton(this, help::kHyo, 5052, 4560, 120);
    noDefaultButtons(this);

    bool choiceRequired = false;
    guarded(this, [&] {
        SettingsStore store(shell::companyConnection());
        fillChoices(DataCombo2, store.scales(ScaleKind::Total));
        DataCombo2->setCurrentIndex(DataCombo2->findData(store.defaultTotalScale()));
        choiceRequired = store.hasDefaultScales();
    });
    // With default scales set up, the list may not be left without a choice.
    auto* leave = new LeaveCheck(this);
    leave->guard(DataCombo2, [this, choiceRequired] {
        return choiceRequired && chosenCode(DataCombo2).isEmpty() &&
               showRefusal(Refusal{QStringLiteral("必ず選択してください"), QStringLiteral("未選択"), ui::Icon::Critical});
    });
    leave->exempt(command2);
    leave->exempt(command3);
}

void frmHRankwariaiSub::onActivate()
{
    dockToMainWindow();
}

void frmHRankwariaiSub::openEditor()
{
    const QString scale = chosenCode(DataCombo2);
    if (scale.isEmpty()) {
        showRefusal(Refusal{QStringLiteral("この設定は、合計の評価段階を選択する必要があります"), QStringLiteral("未選択"), ui::Icon::Critical});
        return;
    }
    context::current().evaluation.ratingWordType = scale;
    forms::open(forms::name::frmHRankwariai, this);
}
