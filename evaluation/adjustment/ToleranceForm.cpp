/*
 * Lets the user edit the tolerance of one rating scale, with the element and total forms differing
 * only in the Kind and scale code they pass to the shared base. The constructor builds the window,
 * loads the row and then starts watching for changes. Leaving the box and pressing 更新 both go
 * through refusesTolerance(), which also rewrites the text in its stored form. store() writes only
 * after that check, and closes the form only when the write succeeded.
 */
#include "evaluation/adjustment/ToleranceForm.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/adjustment/FormParts.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace adjustment;

ToleranceForm::ToleranceForm(QWidget* parent, const Kind& kind, const QString& scaleCode)
    : ui::Form(parent, ui::Placement::DockedBeside), m_kind(kind), m_code(scaleCode)
{
    setWindowTitle(kind.caption);
    setSizeTwips(2205, 4395);
    m_headingLabel = new QLabel(this);
    m_headingLabel->setStyleSheet(QStringLiteral("QLabel { color: #FF8000; }"));
    ui::setGeometryTwips(m_headingLabel, 180, 120, 1815, 195);
    m_toleranceBox = new QLineEdit(this);
    m_toleranceBox->setAlignment(Qt::AlignRight);
    ui::acceptDecimalOnly(m_toleranceBox);
    m_toleranceBox->setAccessibleName(QStringLiteral("点差"));
    // Wide enough for the widest tolerance, "10.000", whole.
    ui::setGeometryTwips(m_toleranceBox, 645, 1920, 825, 270);
    // What the window sets, read as it opens.
    QLabel* note =
        blueHint(this, QStringLiteral("評価者の甘辛チェックで「寛大化・厳格化」の * 印１つ分の点差を設定します。"), 180,
                 930, 1755, 960);
    note->setWordWrap(true);
    ui::windowLine(note);
    selectAllOnFocus(m_toleranceBox);

    QPushButton* updateButton = ui::button(this, QStringLiteral("更新(&U)"));
    ui::setGeometryTwips(updateButton, 900, 3600, 1215, 315);
    connect(updateButton, &QPushButton::clicked, this, &ToleranceForm::store);
    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(cancelButton, 900, 3960, 1215, 315);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* helpButton = helpPictureButton(this, help::kHyo, kind.helpId, 120, 3600);
    // No button answers Enter by default, so a key press in the box does not store by accident.
    noDefaultButtons(this);

    m_leave = new LeaveCheck(this);
    m_leave->guard(m_toleranceBox, [this] { return refusesTolerance(); });
    // Cancel and help must work while the box holds a refused value; otherwise the user could not
    // leave without first typing a valid one.
    m_leave->exempt(cancelButton);
    m_leave->exempt(helpButton);

    guarded(this, [this] {
        const auto row = SettingsStore(shell::companyConnection()).tolerance(m_kind.scale, m_code);
        if (!row) {
            showRefusal(SettingsStore::missingScale(m_code));
            return;
        }
        // Set only once the row was read. It stays false when the scale is missing or the read
        // failed, and store() then writes nothing.
        m_found = true;
        // The scale the tolerance is set for, read with the window.
        ui::showInstruction(m_headingLabel, row->heading);
        // A null tolerance shows as an empty box and not as 0. A stored 0.5 appears as "0.5" here
        // and becomes "0.500" at the first check.
        m_toleranceBox->setText(row->value.isNull() ? QString() : QString::number(row->value.toDouble()));
    });
    // Esc and the close box leave as "キャンセル(&C)" does, asking first when
    // the tolerance was changed.
    m_escape = new EscapeQuestion(this, [cancelButton] { cancelButton->click(); });
    // Begins after the box is filled, so that the loaded text counts as the unchanged state.
    m_escape->begin();
}

bool ToleranceForm::refusesTolerance()
{
    // Without a row there is nothing to correct, so an empty box does not hold the focus.
    if (!m_found && m_toleranceBox->text().isEmpty())
        return false;
    const auto checked = checkSetting(m_toleranceBox->text(), 0.001, m_kind.max, 3, m_kind.rangeMessage);
    if (const Refusal* refusal = std::get_if<Refusal>(&checked)) {
        showRefusal(*refusal);
        m_toleranceBox->setFocus();
        return true;
    }
    // The check writing an untouched value in its own form is no change of the
    // user's.
    const bool untouched = !m_escape->changed();
    showCheckedText(m_toleranceBox, settingText(std::get<double>(checked), 3));
    if (untouched)
        m_escape->begin();
    return false;
}

void ToleranceForm::store()
{
    if (!m_found) {
        showRefusal(SettingsStore::missingScale(m_code));
        return;
    }
    if (refusesTolerance())
        return;
    // The box now holds the text written by the check above, which lies within the limits and
    // passes again, so std::get finds a double here.
    const double value =
        std::get<double>(checkSetting(m_toleranceBox->text(), 0.001, m_kind.max, 3, m_kind.rangeMessage));
    MaybeRefusal refusal;
    if (!guarded(this, [&] {
            refusal = SettingsStore(shell::companyConnection()).saveTolerance(m_kind.scale, m_code, value);
        }))
        return;
    // The form stays open after a refusal or a failed write, with the typed value still in the
    // box.
    if (showRefusal(refusal))
        return;
    ui::message(QStringLiteral("更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
    accept();
}

// The scale code is taken from the context at construction, so it must be set before the form
// opens; a later change there does not reach this window.
frmHSetteichi01::frmHSetteichi01(QWidget* parent)
    : ToleranceForm(parent,
                    {ScaleKind::Element, QStringLiteral("要素別評価段階"), 1.0,
                     QStringLiteral("0.001～1.000を入力してください。"), 5058},
                    context::current().evaluation.ratingWordType)
{
}

// Differs from the element form in its table, its limit of 10 instead of 1, and the context field
// that names the scale.
frmHSetteichi02::frmHSetteichi02(QWidget* parent)
    : ToleranceForm(parent,
                    {ScaleKind::Total, QStringLiteral("合計の評価段階"), 10.0,
                     QStringLiteral("0.001～10.000を入力してください。"), 5059},
                    context::current().evaluation.totalRatingWordType)
{
}
