/*
 * Lets the user choose a total rating scale and opens the rank-ratio editor for it. The
 * constructor fills the list from the settings store, selects the default total scale and guards
 * the list against being left empty. The button puts the chosen code into the shared evaluation
 * context and only then opens the editor.
 */
#include "evaluation/adjustment/frmHRankwariaiSub.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/adjustment/FormParts.h"
#include "evaluation/adjustment/SettingsStore.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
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
    m_scaleChoice = choiceList(this, label, 360, 1260, 2775, 300);
    QPushButton* totalSharesButton = ui::button(this, QStringLiteral("「合計」評価段階のランク別割合(&X)"));
    ui::setGeometryTwips(totalSharesButton, 360, 1800, 3600, 555);
    connect(totalSharesButton, &QPushButton::clicked, this, &frmHRankwariaiSub::openEditor);
    QPushButton* closeButton = ui::button(this, QStringLiteral("閉じる(&C)"));
    ui::setGeometryTwips(closeButton, 360, 3600, 1215, 555);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* helpButton = helpPictureButton(this, help::kHyo, 5052, 4560, 120);
    noDefaultButtons(this);

    bool choiceRequired = false;
    guarded(this, [&] {
        SettingsStore store(shell::companyConnection());
        fillChoices(m_scaleChoice, store.scales(ScaleKind::Total));
        // findData gives -1 for a code that is not in the list, and index -1 leaves the box
        // without a choice.
        m_scaleChoice->setCurrentIndex(m_scaleChoice->findData(store.defaultTotalScale()));
        choiceRequired = store.hasDefaultScales();
    });
    // With default scales set up, the list may not be left without a choice.
    auto* leave = new LeaveCheck(this);
    // The flag is captured by value, so the guard has to be set up after the store was read. If
    // that read fails before the flag is set, it stays false and the list may be left empty.
    leave->guard(m_scaleChoice, [this, choiceRequired] {
        return choiceRequired && chosenCode(m_scaleChoice).isEmpty() &&
               showRefusal(
                   Refusal{QStringLiteral("必ず選択してください"), QStringLiteral("未選択"), ui::Icon::Critical});
    });
    leave->exempt(closeButton);
    leave->exempt(helpButton);
}

void frmHRankwariaiSub::onActivate()
{
    dockToMainWindow();
}

void frmHRankwariaiSub::openEditor()
{
    const QString scale = chosenCode(m_scaleChoice);
    // Without default scales the leave check lets an empty list pass, so the choice is checked
    // again here.
    if (scale.isEmpty()) {
        showRefusal(Refusal{QStringLiteral("この設定は、合計の評価段階を選択する必要があります"),
                            QStringLiteral("未選択"), ui::Icon::Critical});
        return;
    }
    context::current().evaluation.ratingWordType = scale;
    forms::open(forms::name::frmHRankwariai, this);
}
