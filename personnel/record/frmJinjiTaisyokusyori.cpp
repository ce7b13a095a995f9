/*
 * Records the retirement date of the employee in the current context and closes once it is stored.
 * load fills the window and enables the retirement button only for someone not yet retired.
 * recordRetirement then goes through check, question and write in that order, handing the store
 * both the new date and what load had read. A refusal, a "no" or a failed write leaves the window
 * open with the typed date, so the user can try again.
 */
#include "personnel/record/frmJinjiTaisyokusyori.h"

#include "common/Context.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "personnel/record/RecordFields.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace personnel;

frmJinjiTaisyokusyori::frmJinjiTaisyokusyori(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked), m_store(shell::companyConnection()),
      m_employeeCode(context::current().personnel.employeeCode)
{
    setWindowTitle(QStringLiteral("退職処理"));
    setSizeTwips(7650, 4365);
    auto* leaveCheck = new LeaveCheck(this);

    auto* instruction = new QLabel(QStringLiteral("退職日を入力して「退職処理」ボタンを押してください。"), this);
    instruction->setObjectName(QStringLiteral("Label3"));
    ui::setGeometryTwips(instruction, 1380, 600, 4695, 255);
    ui::windowLine(instruction);

    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("Label4"));
    ui::setGeometryTwips(m_code, 1860, 1140, 2475, 255);
    ui::windowSubject(fieldCaption(this, QStringLiteral("社員Code:"), nullptr, 660, 1140, 1035), m_code);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label5"));
    ui::setGeometryTwips(m_name, 1860, 1500, 2535, 315);
    ui::windowSubject(fieldCaption(this, QStringLiteral("氏名:"), nullptr, 660, 1500, 1035), m_name);

    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("Text1"));
    ui::setGeometryTwips(m_date, 1800, 1800, 2415, 270);
    fieldCaption(this, QStringLiteral("退職日:"), m_date, 660, 1800, 1035);
    fieldHint(m_date, QStringLiteral("入力例： 2000/3/31"), 4320, 1860, 1800);
    selectAllOnFocus(m_date);
    ui::dateBox(m_date);
    ui::enterMovesToNext(m_date);
    leaveCheck->guard(m_date, [this] { return dateRefused(); });

    m_retireButton = ui::button(this, QStringLiteral("退職処理(&T)"));
    m_retireButton->setObjectName(QStringLiteral("Command1"));
    ui::setGeometryTwips(m_retireButton, 6300, 3060, 1215, 555);
    // Stays off until load has succeeded and found no recorded retirement.
    m_retireButton->setEnabled(false);
    connect(m_retireButton, &QPushButton::clicked, this, &frmJinjiTaisyokusyori::recordRetirement);

    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    cancelButton->setObjectName(QStringLiteral("Command2"));
    ui::setGeometryTwips(cancelButton, 6300, 3720, 1215, 555);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Without the exemption, a date that dateRefused turns down could hold the focus and keep the
    // user from cancelling.
    leaveCheck->exempt(cancelButton);
    // Esc and the close box leave as "キャンセル(&C)" does, asking first when
    // the date of a retirement not yet recorded was changed.
    m_escape = new EscapeQuestion(this, [cancelButton] { cancelButton->click(); });

    QPushButton* helpButton = helpPictureButton(this, help::kJin, 3007, 6840, 120);
    helpButton->setObjectName(QStringLiteral("Command3"));
    helpButton->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    noDefaultButtons(this);

    setTabOrder(m_retireButton, cancelButton);
    setTabOrder(cancelButton, m_date);
    load();
}

void frmJinjiTaisyokusyori::load()
{
    // Filled inside the guarded call and copied to the members only after success, so a failed
    // read leaves the labels empty and the button disabled.
    RetirementRow row;
    if (!guarded(this, [&] { row = m_store.load(m_employeeCode); }))
        return;
    m_read = row.read;
    m_hired = row.hired;
    m_code->setText(row.code);
    m_name->setText(row.name);
    showStoredText(m_date, shownDate(row.retirementDate));
    // The stored date is already in the box by now, so the user sees it behind the message.
    // Returning here leaves the button off, and the window serves for viewing.
    if (row.retired) {
        ui::message(row.name + QStringLiteral(" は退職処理済です。"), QStringLiteral("退職処理済データ"),
                    ui::Icon::Information);
        return;
    }
    m_retireButton->setEnabled(true);
    // Comes after the stored date has been put in the box, so that filling it does not count as a
    // change by the user. The two early returns skip it, as nothing can be recorded there.
    m_escape->begin();
}

bool frmJinjiTaisyokusyori::dateRefused()
{
    // The hire date from load is the other half of the check. True means refused, with the message
    // already shown.
    return showRefusal(retirementDateRefused(m_date->text(), m_hired));
}

void frmJinjiTaisyokusyori::recordRetirement()
{
    // Holds a direct call to the same condition as a click, which a disabled button does not send.
    if (!m_retireButton->isEnabled())
        return;
    // Checked again here because Alt+T can press the button while the focus stays in the date box,
    // so the check on leaving may not have run.
    if (dateRefused()) {
        m_date->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString question = m_name->text() + QStringLiteral(" の退職日を") + m_date->text() +
                             QStringLiteral("で登録します。\nよろしいですか。");
    if (ui::message(question, QStringLiteral("更新の確認"), ui::Icon::Question, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // Read from the box before the worker starts, since the worker must not touch widgets. The
    // text has just passed dateRefused.
    const QDate date = db::dates::parse(m_date->text());
    // The write runs in a worker, so that a company file another program
    // holds locked shows the wait while the window repaints.
    MaybeRefusal refusal;
    // There are two ways to fail: guarded returns false when the call itself broke down, while a
    // refusal is the store's own answer and is shown below. Neither reaches accept. The lambdas
    // may borrow locals because the result is awaited here.
    if (!guarded(this, [&] {
            refusal = ui::runInWorker(this, ui::kSavingWait, [&] { return m_store.record(m_read, date); });
        }))
        return;
    if (showRefusal(refusal))
        return;
    ui::message(messages::kDone, messages::kDoneTitle, ui::Icon::Information);
    accept();
}

void frmJinjiTaisyokusyori::done(int result)
{
    // Accepting and rejecting a QDialog both end in done, so this one place resets the cursor for
    // either way out.
    ui::restoreCursor();
    ui::Form::done(result);
}
