#include "evaluation/adjustment/frmHKettei01syuusei.h"

#include "common/Context.h"
#include "common/FormNames.h"
#include "common/Forms.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/SelectAll.h"
#include "common/Shell.h"
#include "common/ShowRefusal.h"
#include "common/Widgets.h"
#include "evaluation/adjustment/ConfirmationStore.h"
#include "evaluation/adjustment/FormParts.h"
#include "evaluation/adjustment/SettingsStore.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Input.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace adjustment;

frmHKettei01syuusei::frmHKettei01syuusei(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked),
      m_store(shell::companyConnection(), context::current().evaluation.referenceDate)
{
    setWindowTitle(QStringLiteral("確定処理（修正）"));
    setSizeTwips(7770, 4770);

    auto* label1 = new QLabel(QStringLiteral("個人別に修正が必要な場合の処理を行います。"), this);
    ui::setGeometryTwips(label1, 120, 60, 5835, 195);
    auto* label3 = new QLabel(QStringLiteral("調整区分を指定してください。"), this);
    ui::setGeometryTwips(label3, 360, 960, 3000, 195);
    DataList1 = choiceList(this, label3, 300, 1200, 3000, 300);
    connect(DataList1, &QComboBox::activated, this, &frmHKettei01syuusei::categoryPicked);

    auto* frame1 = ui::captioned<QGroupBox>(this, QStringLiteral("【社員表示】"));
    ui::setGeometryTwips(frame1, 3600, 840, 1815, 1395);
    const char* captions[] = {"全対象", "調整グループ", "等級"};
    for (int i = 0; i < 3; ++i) {
        m_filters[i] = ui::captioned<QRadioButton>(frame1, QString::fromUtf8(captions[i]));
        ui::setGeometryTwips(m_filters[i], 240, 300 + 360 * i, 1500, 255);
        connect(m_filters[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                refillCategories();
        });
    }
    Label2 = new QLabel(this);
    ui::setGeometryTwips(Label2, 360, 2520, 3000, 195);
    Text1 = new QLineEdit(this);
    Text1->setMaxLength(2);
    Text1->setAlignment(Qt::AlignCenter);
    ui::acceptDigitsOnly(Text1);
    ui::enterMovesToNext(Text1);
    selectAllOnFocus(Text1);
    ui::setGeometryTwips(Text1, 3420, 2460, 495, 270);
    Text1->setAccessibleName(QStringLiteral("等級"));
    DataCombo2 = choiceList(this, Label2, 300, 2820, 3000, 300);
    DataCombo2->setAccessibleName(QStringLiteral("調整グループ"));

    QPushButton* command1 = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(command1, 6360, 3120, 1215, 555);
    connect(command1, &QPushButton::clicked, this, &frmHKettei01syuusei::next);
    QPushButton* command2 = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(command2, 6360, 3720, 1215, 555);
    connect(command2, &QPushButton::clicked, this, &QDialog::accept);
    helpPictureButton(this, help::kHyo, 5040, 6900, 120);
    noDefaultButtons(this);
    onActivate(); // checking 全対象 fills the categories
}

void frmHKettei01syuusei::onActivate()
{
    m_filters[0]->setChecked(true);
    Label2->hide();
    Text1->hide();
    DataCombo2->hide();
}

frmHKettei01syuusei::Filter frmHKettei01syuusei::filter() const
{
    return m_filters[1]->isChecked() ? Filter::Group : m_filters[2]->isChecked() ? Filter::Grade : Filter::All;
}

void frmHKettei01syuusei::refillCategories()
{
    guarded(this, [this] {
        fillChoices(DataList1, m_store.categories());
    });
    Label2->hide();
    Text1->hide();
    DataCombo2->hide();
}

void frmHKettei01syuusei::categoryPicked()
{
    const Filter chosen = filter();
    Label2->setVisible(chosen != Filter::All);
    Text1->setVisible(chosen == Filter::Grade);
    DataCombo2->setVisible(chosen == Filter::Group);
    if (chosen == Filter::Grade)
        Label2->setText(QStringLiteral("等級を入力してください。"));
    if (chosen != Filter::Group)
        return;
    Label2->setText(QStringLiteral("調整グループを指定してください。"));
    guarded(this, [this] {
        fillChoices(DataCombo2, m_store.groups(chosenCode(DataList1)));
    });
}

void frmHKettei01syuusei::next()
{
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.adjustmentCategoryName = chosenText(DataList1);
    evaluation.adjustmentCategoryCode = chosenCode(DataList1);
    if (evaluation.adjustmentCategoryCode.isEmpty()) {
        showRefusal(Refusal{QStringLiteral("調整区分を指定してください。"), QStringLiteral("調整区分指定の確認"), ui::Icon::Critical});
        return;
    }
    const Filter chosen = filter();
    std::optional<int> grade;
    if (chosen == Filter::Group && chosenCode(DataCombo2).isEmpty()) {
        showRefusal(Refusal{QStringLiteral("調整グループを指定してください。"), QStringLiteral("調整グループ指定の確認"), ui::Icon::Critical});
        return;
    }
    if (chosen == Filter::Grade) {
        const auto checked = checkGrade(Text1->text());
        if (const Refusal* refusal = std::get_if<Refusal>(&checked)) {
            showRefusal(*refusal);
            return;
        }
        grade = std::get<int>(checked);
    }
    std::variant<Refusal, QString> scale;
    if (!guarded(this, [&] {
            scale = m_store.commonScale(evaluation.adjustmentCategoryCode, Road::Correction);
        }))
        return;
    if (const Refusal* refusal = std::get_if<Refusal>(&scale)) {
        showRefusal(*refusal);
        return;
    }
    evaluation.adjustmentGroupCode = chosen == Filter::Group ? chosenCode(DataCombo2) : QString();
    evaluation.adjustmentGroupName = chosen == Filter::Group ? chosenText(DataCombo2) : QString();
    evaluation.grade = grade;
    evaluation.ratingWordType = std::get<QString>(scale);
    evaluation.restrictedDistribution = false;
    forms::open(forms::name::frmHKettei02, this);
}
