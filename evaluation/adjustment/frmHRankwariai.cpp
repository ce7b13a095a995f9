#include "evaluation/adjustment/frmHRankwariai.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/adjustment/FormParts.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Announce.h"
#include "platform/ui/Input.h"
#include "platform/ui/Lines.h"
#include "platform/ui/MessageBox.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace adjustment;

namespace {
constexpr int kRows = 9; // a scale has at most nine rank words
// The word column reaches from the form's margin to the ratios, wide enough
// for a word of the four characters the company file keeps, full-width ones
// too.
constexpr double kWordLeft = 240;
constexpr double kWordWidth = 900;
} // namespace

frmHRankwariai::frmHRankwariai(QWidget* parent)
    : ui::Form(parent, ui::Placement::DockedBeside), m_scale(context::current().evaluation.ratingWordType)
{
    setWindowTitle(QStringLiteral("評価ランク別割合"));
    setSizeTwips(2235, 4395);

    QPushButton* updateButton = ui::button(this, QStringLiteral("更新(&U)"));
    ui::setGeometryTwips(updateButton, 900, 3600, 1215, 315);
    connect(updateButton, &QPushButton::clicked, this, &frmHRankwariai::store);
    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(cancelButton, 900, 3960, 1215, 315);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* helpButton = helpPictureButton(this, help::kHyo, 5051, 120, 3600);

    auto* rankHeading = new QLabel(QStringLiteral("評価"), this);
    ui::setGeometryTwips(rankHeading, kWordLeft - 120, 120, 600, 195);
    auto* shareHeading = new QLabel(QStringLiteral("割合"), this);
    ui::setGeometryTwips(shareHeading, 1200, 120, 600, 195);
    // A line parts the headings from the rows, another the rows from the total.
    ui::lineTwips(this, 120, 330, 1995, Qt::black);
    ui::lineTwips(this, 120, 3060, 1995, Qt::black);
    auto* totalCaption = new QLabel(QStringLiteral("計"), this);
    // The total's row is as tall as the face's line: its digits were cut.
    ui::setGeometryTwips(totalCaption, kWordLeft, 3090, 600, 255);
    m_totalLabel = new QLabel(this);
    m_totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalLabel->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    ui::captionedData(totalCaption, m_totalLabel);
    ui::setGeometryTwips(m_totalLabel, 1200, 3090, 495, 255);
    auto* percent = new QLabel(QStringLiteral("％"), this);
    ui::setGeometryTwips(percent, 1800, 3090, 240, 255);
    noDefaultButtons(this);

    guarded(this, [this] {
        m_ranks = SettingsStore(shell::companyConnection()).ranks(m_scale);
        for (int i = 0; i < int(m_ranks.size()) && i < kRows; ++i) {
            auto* word = new QLabel(m_ranks[size_t(i)].word, this);
            ui::setGeometryTwips(word, kWordLeft, 420 + 300 * i, kWordWidth, 195);
            auto* box = new QLineEdit(QString::number(m_ranks[size_t(i)].percent), this);
            box->setAlignment(Qt::AlignRight);
            box->setMaxLength(3);
            ui::acceptDigitsOnly(box);
            ui::enterMovesToNext(box);
            selectAllOnFocus(box);
            box->setAccessibleName(m_ranks[size_t(i)].word);
            ui::setGeometryTwips(box, 1200, 360 + 300 * i, 495, 270);
            auto* unit = new QLabel(QStringLiteral("％"), this);
            ui::setGeometryTwips(unit, 1800, 420 + 300 * i, 240, 195);
            // An emptied box shows 0, selected, so that the digits typed
            // next replace it: after a 0 left before the caret, the three
            // digits of 100 would not fit the box and 100 came out as 10.
            connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
                if (text.isEmpty()) {
                    box->setText(QStringLiteral("0"));
                    box->selectAll();
                }
                showTotal();
            });
            connect(box, &QLineEdit::editingFinished, box,
                    [box] { box->setText(QString::number(box->text().toInt())); });
            m_boxes.push_back(box);
        }
    });
    // Esc leaves as "キャンセル(&C)" does, asking first when a share was changed.
    auto* escape = new EscapeQuestion(this, [cancelButton] { cancelButton->click(); });
    escape->begin();
    m_totalLabel->setVisible(!m_boxes.empty());
    showTotal();
    setTabOrder(updateButton, cancelButton);
    setTabOrder(cancelButton, helpButton);
    QWidget* previous = helpButton;
    for (QLineEdit* box : m_boxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    // The editor opens on 更新(&U), the first of the tab order; the boxes follow the buttons.
    updateButton->setFocus();
    m_announceTotal = true;
}

std::vector<int> frmHRankwariai::percents() const
{
    std::vector<int> out;
    for (const QLineEdit* box : m_boxes)
        out.push_back(box->text().toInt());
    return out;
}

// The total follows the boxes; a change the user makes is announced, as a
// screen reader reads the box being typed in, not the total beside it.
void frmHRankwariai::showTotal()
{
    int total = 0;
    for (int p : percents())
        total += p;
    const QString shown = QString::number(total);
    if (shown == m_totalLabel->text())
        return;
    m_totalLabel->setText(shown);
    if (m_announceTotal)
        ui::announce(this, QStringLiteral("計 %1％").arg(shown));
}

void frmHRankwariai::store()
{
    MaybeRefusal refusal;
    const auto save = [&] {
        refusal = SettingsStore(shell::companyConnection()).saveRanks(m_scale, m_ranks, percents());
    };
    if (!guarded(this, save, OnError::ShowChangeCancelled))
        return;
    if (showRefusal(refusal)) {
        // The keyboard goes to the ratio the message names, as to a refused box of the other settings.
        if (const std::optional<size_t> i = ratioOutOfRange(percents()))
            m_boxes[*i]->setFocus();
        return;
    }
    ui::message(QStringLiteral("更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
    accept();
}
