/*
 * Edits the company's record in one text box per field, with the same index for a field's caption,
 * box and stored text. The constructor reads the record into m_record, which then serves as the
 * baseline for the checks and for the save. A box is checked by leaveRefused() when the focus
 * leaves it and by enterPressed() on Enter. updateRecord() checks all the fields together, asks,
 * saves, and closes the form only when the write went through.
 */
#include "company/frmKaisha.h"

#include "common/Shell.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

// In the order of the field index. Fewer entries than kCompanyFieldCount would still compile: the
// rest would be null pointers and their captions blank.
const char* const kCaptions[company::kCompanyFieldCount] = {
    "会社名:",   "郵便番号:",  "所在地１:",  "所在地２:",  "ｔｅｌ:",    "fax:",
    "代表者名:", "自由ﾏｽﾀ１:", "自由ﾏｽﾀ２:", "自由ﾏｽﾀ３:", "自由ﾏｽﾀ４:", "自由ﾏｽﾀ５:"};

constexpr double kRowTop = 120;
constexpr double kRowPitch = 345;
constexpr double kFieldHeight = 285;

double rowTop(int index)
{
    // Index 7 gives 120 + 7 * 345 = 2535; the pitch leaves 60 twips between boxes 285 high.
    return kRowTop + index * kRowPitch;
}

double fieldWidth(int index)
{
    switch (index) {
    case 0:
    case 6:
        return 2895;
    case 2:
    case 3:
        return 3375;
    default:
        // The free-master boxes have this width: they end at 1140 + 1815 = 2955, just left of the
        // bracket at 3015.
        return 1815;
    }
}

// The bracket beside the five free-master fields and its note, which each
// of them is described by.
void freeMasterBracket(QWidget* parent, const std::vector<QLineEdit*>& freeMasterBoxes)
{
    const double first = rowTop(company::kFirstFreeMasterField) + kFieldHeight / 2;
    const double last = rowTop(company::kCompanyFieldCount - 1) + kFieldHeight / 2;
    blueBracket(parent, 3015, 3180, first, last);
    QLabel* note = blueHint(parent, QStringLiteral("自由ﾏｽﾀ名を設定する欄"), 3360, 3240, 2900);
    for (QLineEdit* box : freeMasterBoxes)
        ui::describeBy(note, box);
}

} // namespace

frmKaisha::frmKaisha(QWidget* parent) : ui::Form(parent, ui::Placement::Docked), m_store(shell::companyConnection())
{
    setWindowTitle(QStringLiteral("会社情報"));
    setSizeTwips(7680, 4395);
    m_leaveCheck = new LeaveCheck(this);

    for (int i = 0; i < company::kCompanyFieldCount; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(kCaptions[i]), this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setGeometryTwips(caption, 120, rowTop(i), 975, kFieldHeight);
        QLineEdit* box = m_fieldBoxes[i] = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtFields(%1)").arg(i));
        ui::setGeometryTwips(box, 1140, rowTop(i), fieldWidth(i), kFieldHeight);
        ui::labelFor(caption, box);
        selectAllOnFocus(box);
        // The index is captured by value, as the loop variable is gone by the time Enter is
        // pressed.
        connect(box, &QLineEdit::returnPressed, this, [this, i] { enterPressed(i); });
        m_leaveCheck->guard(box, [this, i] { return leaveRefused(i); });
    }
    freeMasterBracket(this, {m_fieldBoxes.begin() + company::kFirstFreeMasterField, m_fieldBoxes.end()});

    QPushButton* updateButton = ui::button(this, QStringLiteral("更新(&U)"));
    ui::setGeometryTwips(updateButton, 6360, 3120, 1215, 495);
    connect(updateButton, &QPushButton::clicked, this, &frmKaisha::updateRecord);

    m_cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(m_cancelButton, 6360, 3720, 1215, 495);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Cancelling must stay possible from a field whose input is refused.
    m_leaveCheck->exempt(m_cancelButton);

    QPushButton* helpButton = helpPictureButton(this, help::kJin, 2001, 6900, 60);
    m_leaveCheck->exempt(helpButton);
    noDefaultButtons(this);

    guarded(this, [&] {
        m_record = m_store.read();
        const QStringList values = company::CompanyInfoStore::texts(m_record);
        for (int i = 0; i < company::kCompanyFieldCount; ++i)
            showStoredText(m_fieldBoxes[i], values.value(i));
        // An empty name is filled from the shell's panel in the box only; m_record stays as read,
        // so later checks still compare with what is stored.
        if (m_fieldBoxes[0]->text().isEmpty())
            showStoredText(m_fieldBoxes[0], shell::panelText(shell::Panel::CompanyNamePanel));
    });
    // Esc leaves as "キャンセル(&C)" does, asking first when a field was changed.
    auto* escape = new EscapeQuestion(this, [this] { m_cancelButton->click(); });
    escape->begin();
}

bool frmKaisha::leaveRefused(int index)
{
    QLineEdit* box = m_fieldBoxes[index];
    // A copy, because leaveRefusal() may replace the text; comparing it with the box afterwards
    // tells whether it did.
    QString text = box->text();
    MaybeRefusal refusal;
    const QString stored = company::CompanyInfoStore::texts(m_record).value(index);
    // A check that could not be carried out counts as a refusal, so the focus stays.
    if (!guarded(this, [&] { refusal = m_store.leaveRefusal(index, text, stored); }))
        return true;
    if (showRefusal(refusal))
        return true;
    if (text == box->text())
        return false;
    // The field now reads "未設定" and keeps the focus this once.
    box->setText(text);
    return true;
}

void frmKaisha::enterPressed(int index)
{
    // The field's own rule comes first, then the check for leaving it; the focus moves on only
    // when both pass.
    if (showRefusal(company::CompanyInfoStore::fieldRefusal(index, m_fieldBoxes[index]->text())))
        return;
    if (!m_leaveCheck->refusesFocused())
        focusNextChild();
}

void frmKaisha::updateRecord()
{
    QStringList values;
    for (QLineEdit* box : m_fieldBoxes)
        values << box->text();
    // Fields the user never entered were never checked on leaving them.
    std::optional<company::FieldRefusal> refused;
    if (!guarded(this, [&] { refused = m_store.recordRefusal(values, company::CompanyInfoStore::texts(m_record)); }))
        return;
    // recordRefusal() may have replaced texts in the list. The boxes take them over before any
    // message or question, so the user confirms what will be written.
    for (int i = 0; i < company::kCompanyFieldCount; ++i) {
        if (m_fieldBoxes[i]->text() != values.at(i))
            m_fieldBoxes[i]->setText(values.at(i)); // "未設定"
    }
    if (refused) {
        showRefusal(refused->refusal);
        m_fieldBoxes[refused->field]->setFocus();
        return;
    }
    const QString question = QStringLiteral("内容を変更します。\nよろしいですか。");
    if (ui::message(question, QStringLiteral("更新の確認"), ui::Icon::Question, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // The write runs in a worker, so that a company file another program
    // holds locked shows the wait while the window repaints.
    MaybeRefusal refusal;
    // There are two ways to fail: guarded() returns false when the save broke off, and a refusal
    // is set when the store declined to write. Both leave the form open with its input.
    if (!guarded(this, [&] {
            refusal = ui::runInWorker(this, ui::kSavingWait, [&] { return m_store.save(m_record, values); });
        }))
        return;
    if (showRefusal(refusal))
        return;
    // Only after the write, so that a refused save leaves the old name in the panel.
    shell::setPanelText(shell::Panel::CompanyNamePanel, values.at(0));
    accept();
}

void frmKaisha::done(int result)
{
    // QDialog's accept() and reject() both end in done(), so the cursor is restored whichever way
    // the form closes.
    ui::restoreCursor();
    ui::Form::done(result);
}
