#include "evaluation/adjustment/frmHSetteichisub.h"

#include "common/Context.h"
#include "common/FormNames.h"
#include "common/Forms.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/Shell.h"
#include "common/ShowRefusal.h"
#include "common/Widgets.h"
#include "evaluation/adjustment/FormParts.h"
#include "platform/ui/Accessible.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace adjustment;

namespace {

// A reference panel: twelve rows of rating words and a blue figure.
QLabel* referencePanel(QWidget* parent, const QString& name, const QStringList& figures)
{
    const QStringList words{"SABCDEFGH", "SABCDEFG", "SABCDEF", "SABCDE", "SABCD", "SABC",
                            "ABCDEFG",   "ABCDEF",   "ABCDE",   "ABCD",   "ABC",   "AB"};
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=0>");
    for (int i = 0; i < 12; ++i)
        html += QStringLiteral("<tr><td align=right>%1</td><td>&nbsp;&nbsp;</td><td><font color=blue>%2</font>"
                               "</td></tr>")
                    .arg(words[i], figures[i]);
    html += QStringLiteral("</table>");
    auto* panel = new QLabel(html, parent);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QLabel { background: #C0FFC0; font-size: 7pt; }"));
    panel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    panel->setAccessibleName(name);
    ui::setGeometryTwips(panel, 60, 960, 2415, 2235);
    return panel;
}

} // namespace

frmHSetteichisub::frmHSetteichisub(QWidget* parent) : ui::Form(parent, ui::Placement::Manual)
{
    setWindowTitle(QStringLiteral("標準設定値の変更"));
    setSizeTwips(7770, 4770);

    auto* frame1 = ui::captioned<QGroupBox>(this, QStringLiteral("「*」の差変更"));
    ui::setGeometryTwips(frame1, 2580, 900, 2535, 1575);
    Option1 = ui::captioned<QRadioButton>(frame1, QStringLiteral("要素別評価段階"));
    Option2 = ui::captioned<QRadioButton>(frame1, QStringLiteral("合計の評価段階"));
    Option3 = ui::captioned<QRadioButton>(frame1, QStringLiteral("標準偏差の比率"));
    int top = 300;
    for (QRadioButton* option : {Option1, Option2, Option3}) {
        ui::setGeometryTwips(option, 240, top, 2100, 255);
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                switchPanel();
        });
        top += 400;
    }
    Label11 = new QLabel(QStringLiteral("【参考】理論上の平均点"), this);
    // The headings lie above the option frame: they may run past the panel.
    ui::setGeometryTwips(Label11, 120, 660, 4200, 195);
    Label12 = new QLabel(QStringLiteral("【参考】評価点（カッコ内は標準）"), this);
    ui::setGeometryTwips(Label12, 120, 660, 4200, 195);
    Picture1 = referencePanel(this, QStringLiteral("理論上の平均点"),
                              {"55.56", "56.25", "57.14", "58.33", "60.00", "62.50", "57.14", "58.33", "60.00",
                               "62.50", "66.67", "75.00"});
    Picture2 = referencePanel(this, QStringLiteral("評価点"),
                              {"1～9（5）", "1～8（4.5）", "1～7（4）", "1～6（3.5）", "1～5（3）", "1～4（2.5）",
                               "1～7（4）", "1～6（3.5）", "1～5（3）", "1～4（2.5）", "1～3（2）", "1～2（1.5）"});

    Label2 = new QLabel(QStringLiteral("評価段階を指定してください。"), this);
    ui::setGeometryTwips(Label2, 2640, 2640, 2500, 195);
    DataCombo1 = choiceList(this, Label2, 2580, 2880, 2535, 300);
    DataCombo1->setAccessibleName(QStringLiteral("要素別の評価段階"));
    DataCombo2 = choiceList(this, Label2, 2580, 2880, 2535, 300);
    DataCombo2->setAccessibleName(QStringLiteral("合計の評価段階"));

    QPushButton* command1 = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(command1, 6300, 3060, 1215, 555);
    connect(command1, &QPushButton::clicked, this, &frmHSetteichisub::next);
    QPushButton* command2 = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(command2, 6300, 3660, 1215, 555);
    connect(command2, &QPushButton::clicked, this, &QDialog::accept);
    helpPictureButton(this, help::kHyo, 5061, 6900, 60);
    noDefaultButtons(this);

    guarded(this, [this] {
        SettingsStore store(shell::companyConnection());
        fillChoices(DataCombo1, store.scales(ScaleKind::Element));
        fillChoices(DataCombo2, store.scales(ScaleKind::Total));
    });
    Option1->setChecked(true);
}

void frmHSetteichisub::onActivate()
{
    dockToMainWindow();
}

void frmHSetteichisub::switchPanel()
{
    const bool element = Option1->isChecked();
    const bool total = Option2->isChecked();
    Label2->setVisible(element || total);
    Label11->setVisible(total);
    Picture1->setVisible(total);
    DataCombo2->setVisible(total);
    Label12->setVisible(element);
    Picture2->setVisible(element);
    DataCombo1->setVisible(element);
}

void frmHSetteichisub::next()
{
    if (Option3->isChecked()) {
        forms::open(forms::name::frmHSetteichi03, this);
        return;
    }
    const bool element = Option1->isChecked();
    QComboBox* list = element ? DataCombo1 : DataCombo2;
    context::EvaluationContext& evaluation = context::current().evaluation;
    (element ? evaluation.ratingWordType : evaluation.totalRatingWordType) = chosenCode(list);
    if (chosenCode(list).isEmpty()) {
        showRefusal(Refusal{QStringLiteral("評価段階を指定してください。"), QStringLiteral("評価段階未指定"), ui::Icon::Critical});
        return;
    }
    forms::open(element ? forms::name::frmHSetteichi01 : forms::name::frmHSetteichi02, this);
}
