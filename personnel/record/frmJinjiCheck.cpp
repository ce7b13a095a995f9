#include "personnel/record/frmJinjiCheck.h"

#include "common/Shell.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "personnel/record/RecordFields.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Style.h"
#include "platform/ui/Wait.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

using namespace personnel;

namespace {

const QString kUnset = QStringLiteral("未設定");

struct BoxDesign {
    int index; // switch index
    const char* caption;
    double left, top; // on the form
};

struct FrameDesign {
    const char* title;
    double left, top, width, height;
    std::vector<BoxDesign> boxes;
};

std::vector<FrameDesign> frames()
{
    std::vector<BoxDesign> record;
    const char* const captions[15] = {"婚姻区分", "世帯主区分", "郵便番号", "住所1",    "住所2",
                                      "ｔｅｌ",   "ｆａｘ",     "出身地",   "住宅区分", "採用区分",
                                      "自由1",    "自由2",      "自由3",    "自由4",    "自由5"};
    for (int i = 0; i < 15; ++i)
        record.push_back({i, captions[i], i < 8 ? 180.0 : 1440.0, 780.0 + 240 * (i < 8 ? i : i - 8)});
    return {
        {"履歴書テーブル", 60, 480, 2895, 2355, record},
        {"異動テーブル",
         60,
         3000,
         2895,
         915,
         {{16, "所属小", 180, 3300},
          {17, "コース", 180, 3600},
          {15, "等級", 1440, 3300},
          {18, "コメント", 1440, 3600}}},
        {"家族テーブル",
         3660,
         480,
         1755,
         1875,
         {{20, "氏名", 3780, 780},
          {19, "フリガナ", 3780, 1020},
          {21, "性別", 3780, 1260},
          {22, "生年月日", 3780, 1500},
          {23, "同居", 3780, 1740},
          {24, "障害", 3780, 1980}}},
        {"資格・免許テーブル", 3660, 3000, 1755, 675, {{25, "取得年月日", 3780, 3300}}},
    };
}

// A box reaches to the next column of its frame, or to the frame's edge, so
// that a free item's name of the full length the company record takes (six
// kanji) shows whole.
double boxWidth(const FrameDesign& frame, const BoxDesign& box)
{
    constexpr double kGap = 45;
    double right = frame.left + frame.width;
    for (const BoxDesign& other : frame.boxes) {
        if (other.left > box.left)
            right = std::min(right, other.left);
    }
    return right - kGap - box.left;
}

// The check boxes are numbered as designed: 0 to 17, then 21 to 28.
int checkBoxNumber(int switchIndex)
{
    return switchIndex < 18 ? switchIndex : switchIndex + 3;
}

} // namespace

frmJinjiCheck::frmJinjiCheck(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked), m_store(shell::companyConnection())
{
    setWindowTitle(QStringLiteral("入力項目の設定"));
    setSizeTwips(7680, 4395);

    auto* heading = new QLabel(QStringLiteral("次の項目は、チェックマークをつけると入力できます。"), this);
    ui::setGeometryTwips(heading, 180, 120, 6000, 255);
    ui::windowLine(heading);
    buildBoxes();

    QPushButton* updateButton = ui::button(this, QStringLiteral("更新(&U)"));
    updateButton->setObjectName(QStringLiteral("Command1"));
    ui::setGeometryTwips(updateButton, 6360, 3120, 1215, 555);
    connect(updateButton, &QPushButton::clicked, this, &frmJinjiCheck::updateSwitches);
    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    cancelButton->setObjectName(QStringLiteral("Command2"));
    ui::setGeometryTwips(cancelButton, 6360, 3720, 1215, 555);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* helpButton = helpPictureButton(this, help::kJin, 3001, 6930, 60);
    helpButton->setObjectName(QStringLiteral("Command3"));
    noDefaultButtons(this);
    load();
    // Escape or the close box leaves as キャンセル does, asking first when a
    // mark was changed.
    auto* escape = new EscapeQuestion(this, [cancelButton] { cancelButton->click(); });
    escape->begin();
}

void frmJinjiCheck::buildBoxes()
{
    for (const FrameDesign& design : frames()) {
        auto* frame = new QGroupBox(QString::fromUtf8(design.title), this);
        frame->setAccessibleName(frame->title());
        ui::setTextColour(frame, QColor(0, 0, 255));
        ui::setGeometryTwips(frame, design.left, design.top, design.width, design.height);
        // Qt labels every control a titled frame holds by its title, which a
        // screen reader would say for each box in place of the box's own
        // caption: the boxes stand in a plain panel inside the frame, and the
        // title, which tells whose 氏名 a box is, describes each of them.
        auto* boxes = new QWidget(frame);
        boxes->setGeometry(frame->rect());
        for (const BoxDesign& box : design.boxes) {
            auto* check = ui::captioned<QCheckBox>(boxes, QString::fromUtf8(box.caption));
            check->setObjectName(QStringLiteral("Check1(%1)").arg(checkBoxNumber(box.index)));
            check->setStyleSheet(QStringLiteral("color: black;"));
            check->setAccessibleDescription(frame->title());
            ui::setGeometryTwips(check, box.left - design.left, box.top - design.top, boxWidth(design, box), 240);
            m_boxes[box.index] = check;
        }
    }
}

// Shows the stored switches; a free item whose master is not in use is
// switched off at once and cannot be switched on.
void frmJinjiCheck::load()
{
    guarded(this, [&] {
        const QStringList freeNames = m_store.freeMasterNames();
        QList<int> switchedOff;
        for (int n = 0; n < 5; ++n) {
            if (freeNames[n] == kUnset)
                switchedOff << kFirstFreeSwitch + n;
        }
        m_read = m_store.open(switchedOff);
        const QVector<bool> switches = InputSwitchStore::switches(m_read);
        for (int i = 0; i < kSwitchCount; ++i)
            m_boxes[i]->setChecked(switches[i]);
        const QStringList spokenNames = spokenFreeItemNames(freeNames);
        for (int n = 0; n < 5; ++n) {
            QCheckBox* box = m_boxes[kFirstFreeSwitch + n];
            const bool unset = freeNames[n] == kUnset;
            box->setText(unset ? kUnset : ui::literalCaption(freeNames[n]));
            ui::fitCaptionToWidth(box);
            box->setAccessibleName(spokenNames[n]);
            box->setEnabled(!unset);
        }
    });
}

void frmJinjiCheck::updateSwitches()
{
    if (ui::message(QStringLiteral("内容を変更します。\nよろしいですか。"), QStringLiteral("更新の確認"),
                    ui::Icon::Question, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    QVector<bool> switches;
    for (QCheckBox* box : m_boxes)
        switches << box->isChecked();
    // The write runs in a worker, so that a company file another program
    // holds locked shows the wait while the window repaints.
    MaybeRefusal refusal;
    if (!guarded(this, [&] {
            refusal = ui::runInWorker(this, ui::kSavingWait, [&] { return m_store.save(m_read, switches); });
        }))
        return;
    if (showRefusal(refusal))
        return;
    accept();
}

void frmJinjiCheck::done(int result)
{
    ui::restoreCursor();
    ui::Form::done(result);
}
