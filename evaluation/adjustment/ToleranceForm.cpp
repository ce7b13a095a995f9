#include "evaluation/adjustment/ToleranceForm.h"

#include "common/Context.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/LeaveCheck.h"
#include "common/SelectAll.h"
#include "common/Shell.h"
#include "common/ShowRefusal.h"
#include "common/Widgets.h"
#include "evaluation/adjustment/FormParts.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace adjustment;

ToleranceForm::ToleranceForm(QWidget* parent, const Kind& kind, const QString& scaleCode)
    : ui::Form(parent, ui::Placement::DockedBeside), m_kind(kind), m_code(scaleCode)
{
    setWindowTitle(kind.caption);
    setSizeTwips(2205, 4395);
    Label1 = new QLabel(this);
    Label1->setStyleSheet(QStringLiteral("QLabel { color: #FF8000; }"));
    ui::setGeometryTwips(Label1, 180, 120, 1815, 195);
    auto* label2 = new QLabel(QStringLiteral("評価者の甘辛チェックで「寛大化・厳格化」の * 印１つ分の点差を設定します。"),
                              this);
    label2->setWordWrap(true);
    label2->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    ui::setGeometryTwips(label2, 180, 960, 1755, 795);
    Text1 = new QLineEdit(this);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), Text1));
    Text1->setAccessibleName(QStringLiteral("点差"));
    // Wide enough for the widest tolerance, "10.000", whole.
    ui::setGeometryTwips(Text1, 645, 1920, 825, 270);
    selectAllOnFocus(Text1);

    QPushButton* command1 = ui::button(this, QStringLiteral("更新(&U)"));
    ui::setGeometryTwips(command1, 900, 3600, 1215, 315);
    connect(command1, &QPushButton::clicked, this, &ToleranceForm::store);
    QPushButton* command2 = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(command2, 900, 3960, 1215, 315);
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* command3 = helpPictureButton(this, help::kHyo, kind.helpId, 120, 3600);
    noDefaultButtons(this);

    m_leave = new LeaveCheck(this);
    m_leave->guard(Text1, [this] { return refusesTolerance(); });
    m_leave->exempt(command2);
    m_leave->exempt(command3);

    guarded(this, [this] {
        const auto row = SettingsStore(shell::companyConnection()).tolerance(m_kind.scale, m_code);
        if (!row)
            return;
        m_found = true;
        Label1->setText(row->heading);
        Text1->setText(row->value.isNull() ? QString() : QString::number(row->value.toDouble()));
    });
}

bool ToleranceForm::refusesTolerance()
{
    if (!m_found && Text1->text().isEmpty())
        return false;
    const auto checked = checkSetting(Text1->text(), 0.001, m_kind.max, 3, m_kind.rangeMessage);
    if (const Refusal* refusal = std::get_if<Refusal>(&checked)) {
        showRefusal(*refusal);
        Text1->setFocus();
        return true;
    }
    Text1->setText(settingText(std::get<double>(checked), 3));
    return false;
}

void ToleranceForm::store()
{
    if (refusesTolerance() || !m_found)
        return;
    const double value = std::get<double>(checkSetting(Text1->text(), 0.001, m_kind.max, 3, m_kind.rangeMessage));
    if (!guarded(this, [&] { SettingsStore(shell::companyConnection()).saveTolerance(m_kind.scale, m_code, value); }))
        return;
    ui::message(QStringLiteral("更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
    accept();
}

frmHSetteichi01::frmHSetteichi01(QWidget* parent)
    : ToleranceForm(parent,
                    {ScaleKind::Element, QStringLiteral("要素別評価段階"), 1.0,
                     QStringLiteral("0.001～1.000を入力してください。"), 5058},
                    context::current().evaluation.ratingWordType)
{
}

frmHSetteichi02::frmHSetteichi02(QWidget* parent)
    : ToleranceForm(parent,
                    {ScaleKind::Total, QStringLiteral("合計の評価段階"), 10.0,
                     QStringLiteral("0.001～10.000を入力してください。"), 5059},
                    context::current().evaluation.totalRatingWordType)
{
}
