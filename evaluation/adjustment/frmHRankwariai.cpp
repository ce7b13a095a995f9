#include "evaluation/adjustment/frmHRankwariai.h"

#include "common/Context.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/SelectAll.h"
#include "common/Shell.h"
#include "common/ShowRefusal.h"
#include "common/Widgets.h"
#include "evaluation/adjustment/FormParts.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace adjustment;

namespace {
constexpr int kRows = 9; // a scale has at most nine rank words
}

frmHRankwariai::frmHRankwariai(QWidget* parent)
    : ui::Form(parent, ui::Placement::DockedBeside), m_scale(context::current().evaluation.ratingWordType)
{
    setWindowTitle(QStringLiteral("評価ランク別割合"));
    setSizeTwips(2235, 4395);

    QPushButton* command1 = ui::button(this, QStringLiteral("更新(&U)"));
    ui::setGeometryTwips(command1, 900, 3600, 1215, 315);
    connect(command1, &QPushButton::clicked, this, &frmHRankwariai::store);
    QPushButton* command2 = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(command2, 900, 3960, 1215, 315);
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* command3 = helpPictureButton(this, help::kHyo, 5051, 120, 3600);

    auto* label5 = new QLabel(QStringLiteral("評価"), this);
    ui::setGeometryTwips(label5, 360, 120, 600, 195);
    auto* label6 = new QLabel(QStringLiteral("割合"), this);
    ui::setGeometryTwips(label6, 1200, 120, 600, 195);
    auto* label4 = new QLabel(QStringLiteral("計"), this);
    ui::setGeometryTwips(label4, 480, 3120, 600, 195);
    Label3 = new QLabel(this);
    Label3->setAlignment(Qt::AlignRight);
    Label3->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    Label3->setAccessibleName(QStringLiteral("計"));
    ui::setGeometryTwips(Label3, 1200, 3120, 495, 195);
    auto* percent = new QLabel(QStringLiteral("％"), this);
    ui::setGeometryTwips(percent, 1800, 3120, 240, 195);
    noDefaultButtons(this);

    guarded(this, [this] {
        const std::vector<SettingsStore::Rank> ranks = SettingsStore(shell::companyConnection()).ranks(m_scale);
        for (int i = 0; i < int(ranks.size()) && i < kRows; ++i) {
            auto* word = new QLabel(ranks[size_t(i)].word, this);
            ui::setGeometryTwips(word, 480, 420 + 300 * i, 600, 195);
            auto* box = new QLineEdit(QString::number(ranks[size_t(i)].percent), this);
            box->setAlignment(Qt::AlignRight);
            box->setMaxLength(3);
            ui::acceptDigitsOnly(box);
            ui::enterMovesToNext(box);
            selectAllOnFocus(box);
            box->setAccessibleName(ranks[size_t(i)].word);
            ui::setGeometryTwips(box, 1200, 360 + 300 * i, 495, 270);
            auto* unit = new QLabel(QStringLiteral("％"), this);
            ui::setGeometryTwips(unit, 1800, 420 + 300 * i, 240, 195);
            connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
                if (text.isEmpty())
                    box->setText(QStringLiteral("0"));
                showTotal();
            });
            connect(box, &QLineEdit::editingFinished, box,
                    [box] { box->setText(QString::number(box->text().toInt())); });
            m_boxes.push_back(box);
        }
    });
    Label3->setVisible(!m_boxes.empty());
    showTotal();
    setTabOrder(command1, command2);
    setTabOrder(command2, command3);
    QWidget* previous = command3;
    for (QLineEdit* box : m_boxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    command1->setFocus();
}

std::vector<int> frmHRankwariai::percents() const
{
    std::vector<int> out;
    for (const QLineEdit* box : m_boxes)
        out.push_back(box->text().toInt());
    return out;
}

void frmHRankwariai::showTotal()
{
    int total = 0;
    for (int p : percents())
        total += p;
    Label3->setText(QString::number(total));
}

void frmHRankwariai::store()
{
    MaybeRefusal refusal;
    const auto save = [&] { refusal = SettingsStore(shell::companyConnection()).saveRanks(m_scale, percents()); };
    if (!guarded(this, save, OnError::ShowChangeCancelled))
        return;
    if (showRefusal(refusal))
        return;
    ui::message(QStringLiteral("更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
    accept();
}
