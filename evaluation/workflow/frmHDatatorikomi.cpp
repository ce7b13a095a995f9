/*
 * Runs one dialog through three states: Start offers the two ways in, NewDate shows the boxes for
 * typed dates, and Pick shows the registered ones. showState() is where m_state and the visible
 * controls change, so a handler moves the form on by calling it. ReferenceDateStore does the
 * database work, its long jobs on a worker, and the context is written once they have succeeded. A
 * taken date passes from the store through finish() into the evaluation context, where openRoad()
 * reads it after the dialog has closed with DateTaken.
 */
#include "evaluation/workflow/frmHDatatorikomi.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/RecordForms.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/base/Text.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/Views.h"
#include "platform/ui/Wait.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace workflow;

namespace {

// The order matches the enum's values, which index m_dateLabels and m_dateBoxes: ReferenceDate is
// box 0, ServiceDate box 2. It is also the order in which takeNewDate() checks the boxes.
constexpr DateField kFields[] = {DateField::ReferenceDate, DateField::AgeDate, DateField::ServiceDate};

// Deletes the date's data under the progress window, which names the date
// and counts its tables: the deletion lasts many seconds on a large company.
void deleteUnderProgress(QWidget* owner, ReferenceDateStore& dates, const QDate& date)
{
    // `done` counts from 0, so the text adds 1 while tell() also gets the bare number: the first
    // of 12 tables reads （1 / 12） with 0 of 12 done. The answer of deleteDate() is dropped, as
    // startPick() reads the list anew afterwards.
    ui::runInWorker(owner, ui::kWorkWait, [&](const ui::WaitProgress& wait) {
        dates.deleteDate(date, [&](int done, int count) {
            wait.tell(QStringLiteral("基準日 %1 のデータの削除（%2 / %3）")
                          .arg(text::slashDate(date))
                          .arg(done + 1)
                          .arg(count),
                      done, count);
        });
    });
}

const QString kNewDateGuide = QStringLiteral("年月日（入力例：2000/4/1）を入力し、ﾃﾞｰﾀ取込ボタンを押してください。");
const QString kPickGuide = QStringLiteral("読み込むﾃﾞｰﾀの基準日を選択し、ﾃﾞｰﾀ読込ボタンを押してください。");

QPushButton* placedButton(QWidget* parent, const QString& caption, double left, double top)
{
    QPushButton* button = ui::button(parent, caption);
    // A twip is 1/1440 inch, 15 to a pixel at 96 dpi, so 1215 by 495 is 81 by 33 pixels.
    ui::setGeometryTwips(button, left, top, 1215, 495);
    return button;
}

QLabel* placedLabel(QWidget* parent, const QString& text, double left, double top, double width)
{
    auto* label = new QLabel(text, parent);
    ui::setGeometryTwips(label, left, top, width, 285);
    return label;
}

} // namespace

// Road and type are copied from the context here, so they must stand there before the form is
// constructed; frmHSyubetsusentaku::next() writes the type before it calls openRoad(). The
// controls of all three states are made at once, some of them on the same spot.
frmHDatatorikomi::frmHDatatorikomi(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked), m_road(context::current().road),
      m_typeCode(context::current().evaluation.typeCode), m_typeName(context::current().evaluation.typeName)
{
    setWindowTitle(QStringLiteral("人事データ取込"));
    setSizeTwips(7680, 4365);
    m_leaveCheck = new LeaveCheck(this);

    m_newDateButton = ui::button(this, QStringLiteral("新規取込ﾃﾞｰﾀ(&N)"));
    m_newDateButton->setObjectName(QStringLiteral("Command1"));
    ui::setGeometryTwips(m_newDateButton, 360, 240, 1935, 495);
    connect(m_newDateButton, &QPushButton::clicked, this, &frmHDatatorikomi::startNewDate);
    ui::describeBy(placedLabel(this, QStringLiteral("新しい日付でデータを取り込みます。"), 2460, 345, 4200),
                   m_newDateButton);
    m_pickButton = ui::button(this, QStringLiteral("既存ﾃﾞｰﾀ　読込(&R)"));
    ui::setGeometryTwips(m_pickButton, 360, 840, 1935, 495);
    // clicked carries a bool and startPick() takes a QDate, so the lambda drops the argument and
    // lets the default, an invalid date, apply.
    connect(m_pickButton, &QPushButton::clicked, this, [this] { startPick(); });
    ui::describeBy(placedLabel(this, QStringLiteral("既存取込データの日付一覧から選択します。"), 2460, 945, 4200),
                   m_pickButton);

    m_hint = blueHint(this, QString(), 360, 1500, 7000, 285);

    for (DateField field : kFields) {
        const int i = static_cast<int>(field);
        // The tops are 1980, 2460 and 2940. The date list also begins at 1980 and covers the same
        // area, which works because NewDate shows the boxes and Pick the list.
        const double top = 1980 + i * 480;
        m_dateLabels[i] = placedLabel(this, fieldLabel(field) + u':', 360, top, 2055);
        m_dateLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* box = m_dateBoxes[i] = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        ui::setGeometryTwips(box, 2520, top, 1695, 285);
        m_dateLabels[i]->setBuddy(box);
        box->setAccessibleName(fieldLabel(field));
        selectAllOnFocus(box);
        ui::dateBox(box);
        connect(box, &QLineEdit::returnPressed, this, [this, field] { enterPressed(field); });
        m_leaveCheck->guard(box, [this, field] { return refusesBox(field); });
    }

    m_dateList = new ui::ListView(this);
    m_dateList->setObjectName(QStringLiteral("DataList1"));
    m_dateList->setAccessibleName(QStringLiteral("基準日"));
    m_dateList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::setGeometryTwips(m_dateList, 2520, 1980, 1935, 1935);
    m_dates = new db::RecordsetModel(this);
    // Only the display of column 0 gets the slash form. pickedDate() and refreshList() parse the
    // bound value instead, so another display format would not change which date is taken or
    // deleted.
    m_dates->setDisplay(0, db::dates::slash);
    ui::showColumns(m_dateList, m_dates, {0});
    ui::chooseOnEnter(m_dateList, [this] { takePickedDate(); });

    // The buttons are made top to bottom, so Tab follows them as they stand.
    m_takeButtons[0] = placedButton(this, QStringLiteral("ﾃﾞｰﾀ取込(&I)"), 6240, 2520);
    // The two take buttons share a place and an access key; 閉じる shares its place with 削除 and its
    // key with キャンセル. showState() shows at most one of each pair, and Qt does not fire the
    // shortcut of a hidden button.
    connect(m_takeButtons[0], &QPushButton::clicked, this, &frmHDatatorikomi::takeNewDate);
    m_takeButtons[1] = placedButton(this, QStringLiteral("ﾃﾞｰﾀ読込(&I)"), 6240, 2520);
    connect(m_takeButtons[1], &QPushButton::clicked, this, &frmHDatatorikomi::takePickedDate);
    for (int i = 0; i < 2; ++i) {
        m_cancelButtons[i] = placedButton(this, QStringLiteral("キャンセル(&C)"), 6240, 3120);
        connect(m_cancelButtons[i], &QPushButton::clicked, this, &frmHDatatorikomi::cancel);
        // Exempt like 閉じる and the help button, so that a date the check would refuse does not hold
        // the user in its box.
        m_leaveCheck->exempt(m_cancelButtons[i]);
    }
    m_closeButton = placedButton(this, QStringLiteral("閉じる(&C)"), 6240, 3720);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    m_leaveCheck->exempt(m_closeButton);
    m_deleteButton = placedButton(this, QStringLiteral("削除(&D)"), 6240, 3720);
    connect(m_deleteButton, &QPushButton::clicked, this, &frmHDatatorikomi::deletePickedDate);

    QPushButton* helpButton = helpPictureButton(this, help::kHyo, 5029, 6900, 60);
    m_leaveCheck->exempt(helpButton);
    noDefaultButtons(this);
    // Escape or the close box while a new date is typed asks before the
    // dates are dropped, and leaves the entry as キャンセル does.
    m_escape = new EscapeQuestion(this, [this] { cancel(); });

    // Comes last: showState() uses the controls and m_escape, whose pointers have no value until
    // they are made above.
    showState(State::Start);
}

ReferenceDateStore frmHDatatorikomi::store() const
{
    // Built for each use from the road and type copied at construction, so a context changed while
    // the form is open cannot turn a check or a deletion to another type.
    return ReferenceDateStore(shell::companyConnection(), m_road, m_typeCode, m_typeName);
}

QString frmHDatatorikomi::referenceDatePanelText(const QDate& date)
{
    return QStringLiteral("評価入力・調整基準日: ") + text::longDate(date);
}

void frmHDatatorikomi::openRoad(QWidget* opener)
{
    // finish() has put the date into the context by the time open() returns DateTaken. That value
    // is 2, apart from QDialog's Rejected (0) and Accepted (1), so 閉じる ends here. On another road
    // the taken date stays in the context, but no panel text is set and no form follows.
    if (forms::open(forms::name::frmHDatatorikomi, opener) != DateTaken ||
        context::current().road != context::Road::InputAdjust)
        return;
    shell::setPanelText(shell::Panel::ReferenceDatePanel,
                        referenceDatePanelText(context::current().evaluation.referenceDate));
    forms::open(forms::name::frmHDatasakusei, opener);
}

// The order is show, enable, focus, hide, disable. Qt ignores setFocus() on a disabled widget, and
// moves the focus on by itself when the focused one is hidden or disabled. So cancel() needs its
// button enabled before the focus, and startNewDate() needs the clicked button disabled only after
// box 0 has it.
void frmHDatatorikomi::showState(State state, QWidget* focus)
{
    m_state = state;
    const bool start = state == State::Start;
    const bool newDate = state == State::NewDate;
    const bool pick = state == State::Pick;
    ui::showInstruction(m_hint, newDate ? kNewDateGuide : pick ? kPickGuide : QString());
    QList<std::pair<QWidget*, bool>> shown{{m_hint, !start},
                                           {m_dateList, pick},
                                           {m_cancelButtons[0], newDate},
                                           {m_takeButtons[0], newDate},
                                           {m_cancelButtons[1], pick},
                                           {m_takeButtons[1], pick},
                                           {m_closeButton, start},
                                           {m_deleteButton, pick}};
    for (int i = 0; i < 3; ++i)
        shown << std::pair<QWidget*, bool>{m_dateLabels[i], newDate}
              << std::pair<QWidget*, bool>{m_dateBoxes[i], newDate};
    const std::pair<QWidget*, bool> enabled[] = {{m_newDateButton, start}, {m_pickButton, start}};
    // What comes first, then the focus, then what goes: the focus makes no
    // stop on a control that goes.
    for (const auto& [widget, on] : shown) {
        if (on)
            widget->show();
    }
    for (const auto& [widget, on] : enabled) {
        if (on)
            widget->setEnabled(true);
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    for (const auto& [widget, on] : shown) {
        if (!on)
            widget->hide();
    }
    for (const auto& [widget, on] : enabled) {
        if (!on)
            widget->setEnabled(false);
    }
    // Entering Start or Pick ends the Escape question and empties the boxes, so the next new date
    // starts from blank ones.
    if (newDate) {
        m_escape->begin();
    } else {
        m_escape->end();
        for (QLineEdit* box : m_dateBoxes)
            box->clear();
    }
}

void frmHDatatorikomi::startNewDate()
{
    showState(State::NewDate, m_dateBoxes[0]);
}

void frmHDatatorikomi::refreshList(const QDate& keep)
{
    m_dates->setRecordset(store().registeredDates());
    m_dates->setBoundColumn(QStringLiteral("基準日"));
    // With 2000/4/1 and 2001/4/1 listed, a `keep` of 2001/4/1 gives row 1. An invalid `keep` skips
    // the loop, and one no longer listed matches nothing: both leave row 0, the oldest. An empty
    // list gives -1, which clears the choice.
    int row = m_dates->rowCount() > 0 ? 0 : -1;
    for (int r = 0; keep.isValid() && r < m_dates->rowCount(); ++r) {
        if (db::dates::parse(m_dates->boundValue(r).toString()) == keep)
            row = r;
    }
    pick(row);
}

void frmHDatatorikomi::startPick(const QDate& keep)
{
    // The list is loaded before the state changes, so a failed load leaves the form in the state
    // it was in.
    if (!guarded(this, [&] { refreshList(keep); }))
        return;
    showState(State::Pick, m_dateList);
}

// Back to the start, on the button that began what is cancelled.
void frmHDatatorikomi::cancel()
{
    // m_state is read before showState() overwrites it, so it still tells which entry is being
    // left.
    showState(State::Start, m_state == State::Pick ? m_pickButton : m_newDateButton);
}

// Escape in the list of dates leaves the pick as its キャンセル does: it would
// otherwise close the form and, with it, the evaluation type just chosen.
void frmHDatatorikomi::keyPressEvent(QKeyEvent* event)
{
    // The mask ignores the keypad flag, but Escape with Shift, Ctrl or Alt goes to the base class.
    // NewDate is not handled here, as m_escape asks its question there.
    if (m_state == State::Pick && event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        cancel();
        return;
    }
    ui::Form::keyPressEvent(event);
}

void frmHDatatorikomi::pick(int row)
{
    m_dateList->setCurrentIndex(row < 0 ? QModelIndex() : m_dateList->model()->index(row, 0));
}

QStringList frmHDatatorikomi::listedDates() const
{
    QStringList dates;
    for (int row = 0; row < m_dates->rowCount(); ++row)
        dates << m_dates->data(m_dates->index(row, 0)).toString();
    return dates;
}

QString frmHDatatorikomi::pickedText() const
{
    const QModelIndex index = ui::chosenIndex(m_dateList);
    return index.isValid() ? index.data().toString() : QString();
}

QDate frmHDatatorikomi::pickedDate() const
{
    // The row of the shown model is used as a row of m_dates, so the two must keep the same order.
    // With nothing chosen the date is invalid, which is why the handlers test pickedText() first.
    const QModelIndex index = ui::chosenIndex(m_dateList);
    return index.isValid() ? db::dates::parse(m_dates->boundValue(index.row()).toString()) : QDate();
}

// Returns true when the text is refused. Leaving a box or pressing Enter comes here outside
// guarded(), so a DbError from the registry lookup is caught and shown as a refusal: a date that
// could not be checked is not accepted.
bool frmHDatatorikomi::refusesBox(DateField field)
{
    const QString text = m_dateBoxes[static_cast<int>(field)]->text();
    MaybeRefusal refusal;
    try {
        refusal = store().refusal(field, text, m_state == State::NewDate);
    } catch (const db::DbError& error) {
        refusal = inputRefusal(error.description());
    }
    return showRefusal(refusal);
}

void frmHDatatorikomi::enterPressed(DateField field)
{
    // focusNextChild() follows the Tab order, so Enter walks down the boxes and then on to the
    // take button.
    if (!refusesBox(field))
        focusNextChild();
}

void frmHDatatorikomi::takeNewDate()
{
    // Every box is checked here, also one that was never entered, before the
    // snapshot is touched.
    for (DateField field : kFields) {
        // Stops at the first refused box, so one press gives one message and the focus goes to the
        // box it is about.
        if (refusesBox(field)) {
            dateBox(field)->setFocus();
            return;
        }
    }
    std::optional<TakenDate> taken;
    if (!guarded(this, [&] {
            // Qt allows widgets to be touched on the GUI thread only, so the texts are read here
            // and the worker gets plain strings.
            const QString reference = m_dateBoxes[0]->text();
            const QString age = m_dateBoxes[1]->text();
            const QString service = m_dateBoxes[2]->text();
            taken = ui::runInWorker(this, ui::kWorkWait, [&] { return store().takeNewDate(reference, age, service); });
        }))
        return;
    // A failure has returned already, so an empty result means that no employee has a posting at
    // the date and nothing was registered.
    if (!taken) {
        ui::message(emptySnapshotWarning(), QStringLiteral("基準日指定の確認"), ui::Icon::Exclamation);
        showState(State::Start, m_newDateButton);
        return;
    }
    finish(*taken);
}

void frmHDatatorikomi::takePickedDate()
{
    const QString shown = pickedText();
    if (shown.isEmpty()) {
        ui::message(QStringLiteral("基準日を指定してください。"), QStringLiteral("基準日指定の確認"));
        return;
    }
    const QString question = QStringLiteral("『") + shown + QStringLiteral("』でデータを取り込みます。");
    if (ui::message(question, QStringLiteral("データ取込日の確認"), ui::Icon::None, ui::Buttons::YesNo) !=
        ui::Answer::Yes)
        return;
    const QDate date = pickedDate();
    // The argument of finish() is worked out first, so when building the snapshot throws, the
    // context keeps its dates and the form stays open.
    guarded(this,
            [&] { finish(ui::runInWorker(this, ui::kWorkWait, [&] { return store().takeRegisteredDate(date); })); });
}

void frmHDatatorikomi::finish(const TakenDate& taken)
{
    // The three dates are set together and before done(), since openRoad() reads the context as
    // soon as the form has closed.
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.referenceDate = taken.referenceDate;
    evaluation.ageDate = taken.ageDate;
    evaluation.serviceDate = taken.serviceDate;
    m_escape->end();
    done(DateTaken);
}

void frmHDatatorikomi::deletePickedDate()
{
    const QString shown = pickedText();
    if (shown.isEmpty()) {
        ui::message(QStringLiteral("基準日を指定してください。"), QStringLiteral("基準日指定の確認"));
        return;
    }
    const QDate date = pickedDate();
    ReferenceDateStore dates = store();
    bool used = false;
    // The && puts the question to the database on the input/adjustment road only. A failed query
    // returns here, so a date whose use is unknown is not deleted.
    if (!guarded(this, [&] { used = m_road == context::Road::InputAdjust && dates.usedByCombining(date); }))
        return;
    if (used) {
        ui::message(text::longDate(date) +
                        QStringLiteral("のデータは「評価活用」で使用しているため削除できません。\n　\n"
                                       "※削除するためには、先にこの日付のデータを含む「評価活用」を削除してください。"),
                    QStringLiteral("削除不可"), ui::Icon::Critical);
        return;
    }
    const QString question = u' ' + text::slashDate(date) + QStringLiteral(" を削除しますか？");
    // The date becomes the context's only once it is deleted, as when a date
    // is taken; a refusal, a No or a failure leaves the context as it was.
    // Enter keeps the date and its evaluation data; a date kept stays picked,
    // so that a second 削除 does not ask about another one.
    const bool deleted = ui::confirmDiscard(question, QStringLiteral("削除の確認"), nullptr, ui::Icon::None) &&
                         guarded(
                             this, [&] { deleteUnderProgress(this, dates, date); }, OnError::ShowChangeCancelled);
    if (deleted)
        context::current().evaluation.referenceDate = date;
    // The list is read again in either case; once the last date is deleted nothing is picked, and
    // the handlers ask for a date.
    startPick(deleted ? QDate() : date);
}
