#include "evaluation/preparation/frmHDatasakusei.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/MenuForm.h"
#include "formkit/RecordForms.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace preparation;

namespace {

QLabel* placedLabel(QWidget* parent, const QString& text, double left, double top, double width, bool red = false)
{
    auto* label = new QLabel(text, parent);
    if (red)
        label->setStyleSheet(QStringLiteral("color: #ff0000;"));
    ui::setGeometryTwips(label, left, top, width, 285);
    return label;
}

// The progress window's line for a step of the run.
QString stepLine(const StepTold& told)
{
    return QStringLiteral("手順 %1 / %2：%3").arg(told.done + 1).arg(told.count).arg(told.step);
}

// The bar counts each step in this many units, so that it moves with the
// parts of a step told in parts.
constexpr int kUnitsPerStep = 60;

int barDone(const StepTold& told)
{
    return told.done * kUnitsPerStep + told.partDone * kUnitsPerStep / std::max(told.partCount, 1);
}

} // namespace

frmHDatasakusei::frmHDatasakusei(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked), m_road(context::current().road),
      m_date(context::current().evaluation.referenceDate), m_typeKey(context::current().evaluation.typeKey)
{
    setWindowTitle(QStringLiteral("データ作成"));
    setSizeTwips(7680, 4395);

    m_createButton = new MenuButton(QStringLiteral("　評価準備　データ作成(&S)"), menu::kLavender, this);
    ui::setGeometryTwips(m_createButton, 540, 600, 1095, 1095);
    connect(m_createButton, &QPushButton::clicked, this, &frmHDatasakusei::create);
    m_changeButton = new MenuButton(QStringLiteral("　評価準備　データ 変更(&H)"), menu::kLavender, this);
    ui::setGeometryTwips(m_changeButton, 540, 2100, 1095, 1095);
    connect(m_changeButton, &QPushButton::clicked, this, &frmHDatasakusei::change);
    m_createNote = placedLabel(this, QString(), 1800, 1020, 5000);
    m_changeNote =
        placedLabel(this, QStringLiteral("このボタンは、基準日の準備データを変更をします。"), 1800, 2400, 5000);
    m_deleteWarning =
        placedLabel(this, QStringLiteral("処理済の基準日作業データは、すべて削除されます。"), 1800, 2700, 4400, true);
    ui::windowLine(placedLabel(this, QStringLiteral("この処理は時間がかかります。"), 2520, 3900, 3600, true));
    ui::describeBy(m_changeNote, m_changeButton);
    ui::describeBy(m_deleteWarning, m_changeButton);

    m_nextButton = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(m_nextButton, 6300, 3120, 1215, 555);
    connect(m_nextButton, &QPushButton::clicked, this, &frmHDatasakusei::next);
    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(cancelButton, 6300, 3720, 1215, 555);
    connect(cancelButton, &QPushButton::clicked, this, &frmHDatasakusei::cancel);
    helpPictureButton(this, help::kHyo, 5028, 6840, 120);
    noDefaultButtons(this);

    bool prepared = false;
    guarded(this, [&] { prepared = store().isPrepared(); });
    showState(prepared);
}

PreparationStore frmHDatasakusei::store() const
{
    return PreparationStore(shell::companyConnection(), m_date, m_typeKey);
}

void frmHDatasakusei::showState(bool prepared)
{
    m_prepared = prepared;
    m_createButton->setEnabled(!prepared);
    ui::showInstruction(m_createNote, prepared ? QStringLiteral("データは作成済です。")
                                               : QStringLiteral("基準日における準備データを作成します。"));
    m_changeButton->setEnabled(prepared);
    m_changeNote->setVisible(prepared);
    m_deleteWarning->setVisible(prepared);
    m_nextButton->setVisible(prepared);
    // The focus starts on the choice that deletes nothing: 次へ once the
    // data exists, since 変更 deletes the date's finished work.
    if (prepared)
        m_nextButton->setFocus();
}

void frmHDatasakusei::create()
{
    runPreparation(Handler::Create);
}

void frmHDatasakusei::change()
{
    // Enter keeps the date's data.
    if (!ui::confirmDiscard(QStringLiteral("基準日のデータがすべて削除されますがよろしいですか？"),
                            QStringLiteral("削除の確認"), this, ui::Icon::None))
        return;
    runPreparation(Handler::Change);
}

void frmHDatasakusei::runPreparation(Handler handler)
{
    Outcome outcome = Outcome::Prepared;
    try {
        outcome = ui::runInWorker(this, ui::kWorkWait, [&](const ui::WaitProgress& wait) {
            // The progress window names the step under way: the run waits
            // many seconds on a large company.
            const StepProgress progress = [&wait](const StepTold& told) {
                wait.tell(stepLine(told), barDone(told), told.count * kUnitsPerStep);
            };
            return handler == Handler::Create ? store().create(m_road, progress) : store().change(m_road, progress);
        });
    } catch (const db::DbError& error) {
        // Both messages stand over this form: the second would otherwise
        // stand over whichever window the first left active.
        showChangeCancelled(this);
        if (handler == Handler::Create)
            ui::message(error.description(), {}, ui::Icon::None, ui::Buttons::Ok, this);
        return;
    }
    showRefusal(store().refusal(outcome));
    // A date another user deleted leads nowhere: the form closes as キャンセル
    // does, back to the evaluation menu, from which a date is chosen again.
    if (outcome == Outcome::DateDeleted)
        reject();
    else
        openMenuAndClose();
}

void frmHDatasakusei::next()
{
    openMenuAndClose();
}

// On the input/adjustment road the menu of the adjustment stage follows; the
// form closes when it does.
void frmHDatasakusei::openMenuAndClose()
{
    if (m_road == context::Road::InputAdjust)
        forms::open(forms::name::frmMenuHSyuukei, this);
    accept();
}

void frmHDatasakusei::cancel()
{
    reject();
}

// Leaving the road here, by "キャンセル(&C)" or the close box, takes the
// reference date out of the status bar.
void frmHDatasakusei::done(int result)
{
    if (result == QDialog::Rejected)
        shell::setPanelText(shell::Panel::ReferenceDatePanel, {});
    ui::Form::done(result);
}
