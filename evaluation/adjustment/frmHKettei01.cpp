/*
 * Starts the confirmation of one adjustment category. next() takes the category into the context,
 * asks the store for the one scale its people share, forces the rank ratios if the user chose so,
 * and opens the confirmation list. What the list needs travels through the evaluation context,
 * which next() completes only after each earlier step has succeeded.
 */
#include "evaluation/adjustment/frmHKettei01.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/adjustment/ConfirmationStore.h"
#include "evaluation/adjustment/FormParts.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Wait.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace adjustment;

frmHKettei01::frmHKettei01(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setWindowTitle(QStringLiteral("確定処理"));
    setSizeTwips(7770, 4770);

    auto* title = new QLabel(QStringLiteral("調整区分ごとに確定処理を行います。"), this);
    ui::setGeometryTwips(title, 120, 60, 5835, 195);
    ui::windowLine(title);
    auto* categoryLabel = new QLabel(QStringLiteral("調整区分を指定してください。"), this);
    ui::setGeometryTwips(categoryLabel, 1860, 1560, 3555, 195);
    m_categoryChoice = choiceList(this, categoryLabel, 1800, 1800, 3675, 300);
    auto* distributionFrame = ui::captioned<QGroupBox>(this, QStringLiteral("【制限分布】"));
    ui::setGeometryTwips(distributionFrame, 3840, 2580, 1635, 1395);
    // The two buttons exclude each other because they share a parent. Only this one is kept as a
    // member, since the other is its opposite; distribution is chosen at the start.
    m_distribute = ui::captioned<QRadioButton>(distributionFrame, QStringLiteral("行う"));
    ui::setGeometryTwips(m_distribute, 240, 420, 1275, 255);
    auto* keep = ui::captioned<QRadioButton>(distributionFrame, QStringLiteral("行わない"));
    ui::setGeometryTwips(keep, 240, 840, 1275, 255);
    m_distribute->setChecked(true);

    QPushButton* nextButton = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(nextButton, 6360, 3120, 1215, 555);
    connect(nextButton, &QPushButton::clicked, this, &frmHKettei01::next);
    QPushButton* backButton = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(backButton, 6360, 3720, 1215, 555);
    connect(backButton, &QPushButton::clicked, this, &QDialog::accept);
    helpPictureButton(this, help::kHyo, 5039, 6900, 120);
    noDefaultButtons(this);

    guarded(this, [this] {
        fillChoices(
            m_categoryChoice,
            ConfirmationStore(shell::companyConnection(), context::current().evaluation.referenceDate).categories());
    });
}

void frmHKettei01::next()
{
    // Must come first: the steps below read the category code from the context and not from the
    // choice list.
    if (!takeAdjustmentCategory(m_categoryChoice))
        return;
    context::EvaluationContext& evaluation = context::current().evaluation;
    const bool distribute = m_distribute->isChecked();
    ConfirmationStore store(shell::companyConnection(), evaluation.referenceDate);
    // A variant starts as its first type, so until commonScale() has answered this holds an empty
    // Refusal. The early return below keeps that from being shown.
    std::variant<Refusal, QString> scale;
    MaybeRefusal refusal;
    if (!guarded(this, [&] {
            scale = store.commonScale(evaluation.adjustmentCategoryCode,
                                      distribute ? Road::Distribution : Road::NoDistribution);
        }))
        return;
    // The work runs in a worker with a wait display and reads the scale with std::get, so it may
    // be called only when the variant holds a QString.
    const auto distributeWords = [&] {
        refusal = ui::runInWorker(this, ui::kWorkWait, [&] {
            return store.distribute(evaluation.adjustmentCategoryCode, std::get<QString>(scale));
        });
    };
    // The order of the tests matters: distributeWords starts only if distribution was asked for
    // and a common scale exists. A category with mixed scales reaches the refusal below with its
    // ratings unchanged.
    if (distribute && std::holds_alternative<QString>(scale) &&
        !guarded(this, distributeWords, OnError::ShowChangeCancelled))
        return;
    if (const Refusal* mixed = std::get_if<Refusal>(&scale)) {
        showRefusal(*mixed);
        return;
    }
    // Without distribution the refusal is still empty and the way is free.
    if (showRefusal(refusal))
        return;
    // The correction entry opens the same list through these fields, so the group and grade are
    // cleared here; a value left over from it would otherwise still be in the context when the
    // list opens.
    evaluation.restrictedDistribution = distribute;
    evaluation.ratingWordType = std::get<QString>(scale);
    evaluation.adjustmentGroupCode.clear();
    evaluation.adjustmentGroupName.clear();
    evaluation.grade.reset();
    forms::open(forms::name::frmHKettei02, this);
}
