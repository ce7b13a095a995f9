/*
 * Leads from the choice of a tolerance setting to the form that edits it. Three options decide
 * what is shown: an element or a total scale brings its own list and reference panel, while the
 * deviation ratio needs neither. Each change of option runs switchPanel, which swaps widgets lying
 * on the same spot. The next button stores the chosen scale code in the shared evaluation context
 * before it opens the editing form, and the deviation ratio skips that step.
 */
#include "evaluation/adjustment/frmHSetteichisub.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/adjustment/FormParts.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace adjustment;

namespace {

// A reference panel: twelve rows of rating words and a blue figure, read as
// it shows under its caption.
QLabel* referencePanel(QWidget* parent, QLabel* caption, const QStringList& figures)
{
    // Words and figures are paired by index, so a caller passes twelve figures in this order:
    // scales of nine words down to four that start with S, then of seven down to two that start
    // with A.
    const QStringList words{"SABCDEFGH", "SABCDEFG", "SABCDEF", "SABCDE", "SABCD", "SABC",
                            "ABCDEFG",   "ABCDEF",   "ABCDE",   "ABCD",   "ABC",   "AB"};
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=0>");
    for (int i = 0; i < 12; ++i)
        html += QStringLiteral("<tr><td align=right>%1</td><td>&nbsp;&nbsp;</td><td><font color=blue>%2</font>"
                               "</td></tr>")
                    .arg(words[i], figures[i]);
    html += QStringLiteral("</table>");
    auto* panel = new QLabel(html, parent);
    panel->setTextFormat(Qt::RichText);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QLabel { background: #C0FFC0; font-size: 7pt; }"));
    panel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ui::captionedData(caption, panel);
    // Tall enough for all twelve rows in the Japanese face's line height.
    ui::setGeometryTwips(panel, 60, 960, 2415, 2640);
    return panel;
}

} // namespace

frmHSetteichisub::frmHSetteichisub(QWidget* parent) : ui::Form(parent, ui::Placement::Manual)
{
    setWindowTitle(QStringLiteral("標準設定値の変更"));
    setSizeTwips(7770, 4770);

    auto* changeFrame = ui::captioned<QGroupBox>(this, QStringLiteral("「*」の差変更"));
    ui::setGeometryTwips(changeFrame, 2580, 900, 2535, 1575);
    m_elementScaleOption = ui::captioned<QRadioButton>(changeFrame, QStringLiteral("要素別評価段階"));
    m_totalScaleOption = ui::captioned<QRadioButton>(changeFrame, QStringLiteral("合計の評価段階"));
    m_deviationOption = ui::captioned<QRadioButton>(changeFrame, QStringLiteral("標準偏差の比率"));
    int top = 300;
    for (QRadioButton* option : {m_elementScaleOption, m_totalScaleOption, m_deviationOption}) {
        ui::setGeometryTwips(option, 240, top, 2100, 255);
        // The option that is switched off emits toggled as well; reacting only to the one switched
        // on runs switchPanel once per change.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                switchPanel();
        });
        top += 400;
    }
    m_averageCaption = new QLabel(QStringLiteral("【参考】理論上の平均点"), this);
    // The headings lie above the option frame: they may run past the panel.
    ui::setGeometryTwips(m_averageCaption, 120, 660, 4200, 195);
    // Lies exactly where the average caption does, as the two panels and the two scale lists also
    // share their places. switchPanel shows at most one of each pair.
    m_pointsCaption = new QLabel(QStringLiteral("【参考】評価点（カッコ内は標準）"), this);
    ui::setGeometryTwips(m_pointsCaption, 120, 660, 4200, 195);
    // Each figure is (n + 1) / 2n as a percentage for a scale of n words: nine words give 10 / 18
    // = 55.56 and two give 3 / 4 = 75.00. Scales of equal length have equal figures, such as 57.14
    // for both scales of seven words.
    m_averagePanel = referencePanel(
        this, m_averageCaption,
        {"55.56", "56.25", "57.14", "58.33", "60.00", "62.50", "57.14", "58.33", "60.00", "62.50", "66.67", "75.00"});
    // The points run from 1 to the number of words n, with their midpoint (n + 1) / 2 in brackets:
    // nine words give 5 and two give 1.5.
    m_pointsPanel =
        referencePanel(this, m_pointsCaption,
                       {"1～9（5）", "1～8（4.5）", "1～7（4）", "1～6（3.5）", "1～5（3）", "1～4（2.5）", "1～7（4）",
                        "1～6（3.5）", "1～5（3）", "1～4（2.5）", "1～3（2）", "1～2（1.5）"});

    m_scalePrompt = new QLabel(QStringLiteral("評価段階を指定してください。"), this);
    ui::setGeometryTwips(m_scalePrompt, 2640, 2640, 2500, 195);
    m_elementScaleChoice = choiceList(this, m_scalePrompt, 2580, 2880, 2535, 300);
    // Both lists hang on the same prompt, so each gets an accessible name of its own to tell them
    // apart.
    m_elementScaleChoice->setAccessibleName(QStringLiteral("要素別の評価段階"));
    m_totalScaleChoice = choiceList(this, m_scalePrompt, 2580, 2880, 2535, 300);
    m_totalScaleChoice->setAccessibleName(QStringLiteral("合計の評価段階"));

    QPushButton* nextButton = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(nextButton, 6300, 3060, 1215, 555);
    connect(nextButton, &QPushButton::clicked, this, &frmHSetteichisub::next);
    QPushButton* backButton = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(backButton, 6300, 3660, 1215, 555);
    connect(backButton, &QPushButton::clicked, this, &QDialog::accept);
    helpPictureButton(this, help::kHyo, 5061, 6900, 60);
    noDefaultButtons(this);

    guarded(this, [this] {
        SettingsStore store(shell::companyConnection());
        fillChoices(m_elementScaleChoice, store.scales(ScaleKind::Element));
        fillChoices(m_totalScaleChoice, store.scales(ScaleKind::Total));
    });
    // Has to come last: it fires toggled, and switchPanel then uses the captions, panels and
    // lists, which must all exist. This first run also hides the widgets of the total scale.
    m_elementScaleOption->setChecked(true);
}

void frmHSetteichisub::onActivate()
{
    dockToMainWindow();
}

void frmHSetteichisub::switchPanel()
{
    const bool element = m_elementScaleOption->isChecked();
    const bool total = m_totalScaleOption->isChecked();
    // With the deviation option both flags are false, so the prompt, the lists and the panels all
    // disappear.
    m_scalePrompt->setVisible(element || total);
    m_averageCaption->setVisible(total);
    m_averagePanel->setVisible(total);
    m_totalScaleChoice->setVisible(total);
    m_pointsCaption->setVisible(element);
    m_pointsPanel->setVisible(element);
    m_elementScaleChoice->setVisible(element);
}

void frmHSetteichisub::next()
{
    if (m_deviationOption->isChecked()) {
        forms::open(forms::name::frmHSetteichi03, this);
        return;
    }
    const bool element = m_elementScaleOption->isChecked();
    QComboBox* list = element ? m_elementScaleChoice : m_totalScaleChoice;
    // Element and total codes go to separate fields, so choosing one kind leaves the code stored
    // for the other as it was.
    context::EvaluationContext& evaluation = context::current().evaluation;
    (element ? evaluation.ratingWordType : evaluation.totalRatingWordType) = chosenCode(list);
    if (chosenCode(list).isEmpty()) {
        showRefusal(Refusal{QStringLiteral("評価段階を指定してください。"), QStringLiteral("評価段階未指定"),
                            ui::Icon::Critical});
        list->setFocus();
        return;
    }
    forms::open(element ? forms::name::frmHSetteichi01 : forms::name::frmHSetteichi02, this);
}
