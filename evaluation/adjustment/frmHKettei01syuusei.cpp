/*
 * Opens the confirmation list for correcting single persons, optionally narrowed to one adjustment
 * group or one grade. A filter is chosen first, which refills the categories and hides the detail
 * fields; picking a category then shows the field the filter needs. next() checks the input, finds
 * the common scale and hands everything to the list through the evaluation context. It writes the
 * filter and scale there only when all checks have passed.
 */
#include "evaluation/adjustment/frmHKettei01syuusei.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/adjustment/ConfirmationStore.h"
#include "evaluation/adjustment/FormParts.h"
#include "evaluation/adjustment/SettingsStore.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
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

    auto* title = new QLabel(QStringLiteral("個人別に修正が必要な場合の処理を行います。"), this);
    ui::setGeometryTwips(title, 120, 60, 5835, 195);
    ui::windowLine(title);
    auto* categoryLabel = new QLabel(QStringLiteral("調整区分を指定してください。"), this);
    ui::setGeometryTwips(categoryLabel, 360, 960, 3000, 195);
    m_categoryChoice = choiceList(this, categoryLabel, 300, 1200, 3000, 300);
    // activated answers the user's own pick, even of the entry already shown, and not a change
    // made by the program. Refilling the list therefore does not bring the detail fields up.
    connect(m_categoryChoice, &QComboBox::activated, this, &frmHKettei01syuusei::categoryPicked);

    auto* filterFrame = ui::captioned<QGroupBox>(this, QStringLiteral("【社員表示】"));
    ui::setGeometryTwips(filterFrame, 3600, 840, 1815, 1395);
    // filter() reads these buttons by index: 1 is the group, 2 the grade.
    const char* captions[] = {"全対象", "調整グループ", "等級"};
    for (int i = 0; i < 3; ++i) {
        m_filters[i] = ui::captioned<QRadioButton>(filterFrame, QString::fromUtf8(captions[i]));
        ui::setGeometryTwips(m_filters[i], 240, 300 + 360 * i, 1500, 255);
        connect(m_filters[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                refillCategories();
        });
    }
    // One label serves both the grade box and the group list; categoryPicked() sets its text.
    // Hence the accessible names of their own.
    m_filterLabel = new QLabel(this);
    ui::setGeometryTwips(m_filterLabel, 360, 2520, 3000, 195);
    m_gradeBox = new QLineEdit(this);
    // Matches the two digits checkGrade() allows at most; the range of 1 to 20 is tested only in
    // next().
    m_gradeBox->setMaxLength(2);
    m_gradeBox->setAlignment(Qt::AlignCenter);
    ui::acceptDigitsOnly(m_gradeBox);
    ui::enterMovesToNext(m_gradeBox);
    selectAllOnFocus(m_gradeBox);
    ui::setGeometryTwips(m_gradeBox, 3420, 2460, 495, 270);
    m_gradeBox->setAccessibleName(QStringLiteral("等級"));
    m_groupChoice = choiceList(this, m_filterLabel, 300, 2820, 3000, 300);
    m_groupChoice->setAccessibleName(QStringLiteral("調整グループ"));

    QPushButton* nextButton = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(nextButton, 6360, 3120, 1215, 555);
    connect(nextButton, &QPushButton::clicked, this, &frmHKettei01syuusei::next);
    QPushButton* backButton = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(backButton, 6360, 3720, 1215, 555);
    connect(backButton, &QPushButton::clicked, this, &QDialog::accept);
    helpPictureButton(this, help::kHyo, 5040, 6900, 120);
    noDefaultButtons(this);
    onActivate(); // checking 全対象 fills the categories
}

void frmHKettei01syuusei::onActivate()
{
    // On a button already checked this sends no toggled signal, so refillCategories() does not
    // run. That is why the three fields are hidden here as well.
    m_filters[0]->setChecked(true);
    m_filterLabel->hide();
    m_gradeBox->hide();
    m_groupChoice->hide();
}

// Anything but the group or grade button counts as All, also when no button is checked yet.
frmHKettei01syuusei::Filter frmHKettei01syuusei::filter() const
{
    return m_filters[1]->isChecked() ? Filter::Group : m_filters[2]->isChecked() ? Filter::Grade : Filter::All;
}

// The detail fields go away with the old category list, since the groups offered depend on the
// category; they return once one is picked again.
void frmHKettei01syuusei::refillCategories()
{
    guarded(this, [this] { fillChoices(m_categoryChoice, m_store.categories()); });
    m_filterLabel->hide();
    m_gradeBox->hide();
    m_groupChoice->hide();
}

void frmHKettei01syuusei::categoryPicked()
{
    const Filter chosen = filter();
    m_filterLabel->setVisible(chosen != Filter::All);
    m_gradeBox->setVisible(chosen == Filter::Grade);
    m_groupChoice->setVisible(chosen == Filter::Group);
    if (chosen == Filter::Grade)
        m_filterLabel->setText(QStringLiteral("等級を入力してください。"));
    // The other two filters need no data from the database, so the groups are read for this filter
    // alone.
    if (chosen != Filter::Group)
        return;
    m_filterLabel->setText(QStringLiteral("調整グループを指定してください。"));
    // Groups belong to a category, so the list is filled anew at each pick and no group of the
    // previous category stays on offer.
    guarded(this, [this] { fillChoices(m_groupChoice, m_store.groups(chosenCode(m_categoryChoice))); });
}

void frmHKettei01syuusei::next()
{
    // Takes the category into the context before the other checks, because commonScale() below
    // reads its code from there.
    if (!takeAdjustmentCategory(m_categoryChoice))
        return;
    context::EvaluationContext& evaluation = context::current().evaluation;
    const Filter chosen = filter();
    // Stays empty unless the grade filter is chosen, so a number left in the hidden box has no
    // effect.
    std::optional<int> grade;
    if (chosen == Filter::Group && chosenCode(m_groupChoice).isEmpty()) {
        showRefusal(Refusal{QStringLiteral("調整グループを指定してください。"),
                            QStringLiteral("調整グループ指定の確認"), ui::Icon::Critical});
        m_groupChoice->setFocus();
        return;
    }
    if (chosen == Filter::Grade) {
        const auto checked = checkGrade(m_gradeBox->text());
        if (const Refusal* refusal = std::get_if<Refusal>(&checked)) {
            showRefusal(*refusal);
            // The focus goes back to the field at fault, and the context still holds its former
            // group, grade and scale.
            m_gradeBox->setFocus();
            return;
        }
        grade = std::get<int>(checked);
    }
    std::variant<Refusal, QString> scale;
    // Asked for after the input checks, which need no database. The road differs from the two used
    // by the confirmation form.
    if (!guarded(this, [&] { scale = m_store.commonScale(evaluation.adjustmentCategoryCode, Road::Correction); }))
        return;
    if (const Refusal* refusal = std::get_if<Refusal>(&scale)) {
        showRefusal(*refusal);
        return;
    }
    // The filters not chosen are written as empty, which clears what an earlier run left there:
    // the list gets a group or a grade or neither, never both.
    evaluation.adjustmentGroupCode = chosen == Filter::Group ? chosenCode(m_groupChoice) : QString();
    evaluation.adjustmentGroupName = chosen == Filter::Group ? chosenText(m_groupChoice) : QString();
    evaluation.grade = grade;
    evaluation.ratingWordType = std::get<QString>(scale);
    // Corrections run no distribution, so the flag is reset in case the confirmation form had set
    // it.
    evaluation.restrictedDistribution = false;
    forms::open(forms::name::frmHKettei02, this);
}
