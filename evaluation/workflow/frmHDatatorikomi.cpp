#include "evaluation/workflow/frmHDatatorikomi.h"

#include "common/Context.h"
#include "common/FieldControls.h"
#include "common/FormNames.h"
#include "common/Forms.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/LeaveCheck.h"
#include "common/RecordForms.h"
#include "common/SelectAll.h"
#include "common/Shell.h"
#include "common/ShowRefusal.h"
#include "common/Widgets.h"
#include "platform/base/Text.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace workflow;

namespace {

constexpr DateField kFields[] = {DateField::ReferenceDate, DateField::AgeDate, DateField::ServiceDate};

const QString kNewDateGuide = QStringLiteral("年月日（入力例：2000/4/1）を入力し、ﾃﾞｰﾀ取込ボタンを押してください。");
const QString kPickGuide = QStringLiteral("読み込むﾃﾞｰﾀの基準日を選択し、ﾃﾞｰﾀ読込ボタンを押してください。");

QPushButton* placedButton(QWidget* parent, const QString& caption, double left, double top)
{
    QPushButton* button = ui::button(parent, caption);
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

frmHDatatorikomi::frmHDatatorikomi(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked), m_road(context::current().road),
      m_typeCode(context::current().evaluation.typeCode), m_typeName(context::current().evaluation.typeName)
{
    setObjectName(QStringLiteral("frmHDatatorikomi"));
    setWindowTitle(QStringLiteral("人事データ取込"));
    setSizeTwips(7680, 4365);
    m_leaveCheck = new LeaveCheck(this);

    Command1 = ui::button(this, QStringLiteral("新規取込ﾃﾞｰﾀ(&N)"));
    ui::setGeometryTwips(Command1, 360, 240, 1935, 495);
    connect(Command1, &QPushButton::clicked, this, &frmHDatatorikomi::startNewDate);
    placedLabel(this, QStringLiteral("新しい日付でデータを取り込みます。"), 2460, 345, 4200);
    Command2 = ui::button(this, QStringLiteral("既存ﾃﾞｰﾀ　読込(&R)"));
    ui::setGeometryTwips(Command2, 360, 840, 1935, 495);
    connect(Command2, &QPushButton::clicked, this, &frmHDatatorikomi::startPick);
    placedLabel(this, QStringLiteral("既存取込データの日付一覧から選択します。"), 2460, 945, 4200);

    Label4 = blueHint(this, QString(), 360, 1500, 7000, 285);

    for (DateField field : kFields) {
        const int i = static_cast<int>(field);
        const double top = 1980 + i * 480;
        Label3[i] = placedLabel(this, fieldLabel(field) + u':', 360, top, 2055);
        Label3[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* box = Text1[i] = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        ui::setGeometryTwips(box, 2520, top, 1695, 285);
        Label3[i]->setBuddy(box);
        box->setAccessibleName(fieldLabel(field));
        selectAllOnFocus(box);
        connect(box, &QLineEdit::returnPressed, this, [this, field] { enterPressed(field); });
        m_leaveCheck->guard(box, [this, field] { return refusesBox(field); });
    }

    DataList1 = new QListView(this);
    DataList1->setObjectName(QStringLiteral("DataList1"));
    DataList1->setAccessibleName(QStringLiteral("基準日"));
    DataList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::setGeometryTwips(DataList1, 2520, 1980, 1935, 1935);
    m_dates = new db::RecordsetModel(this);
    m_dates->setDisplay(0, db::dates::slash);
    ui::showColumns(DataList1, m_dates, {0});

    // The buttons are made top to bottom, so Tab follows them as they stand.
    Command4[0] = placedButton(this, QStringLiteral("ﾃﾞｰﾀ取込(&I)"), 6240, 2520);
    connect(Command4[0], &QPushButton::clicked, this, &frmHDatatorikomi::takeNewDate);
    Command4[1] = placedButton(this, QStringLiteral("ﾃﾞｰﾀ読込(&I)"), 6240, 2520);
    connect(Command4[1], &QPushButton::clicked, this, &frmHDatatorikomi::takePickedDate);
    for (int i = 0; i < 2; ++i) {
        Command3[i] = placedButton(this, QStringLiteral("キャンセル(&C)"), 6240, 3120);
        connect(Command3[i], &QPushButton::clicked, this, &frmHDatatorikomi::cancel);
        m_leaveCheck->exempt(Command3[i]);
    }
    Command6 = placedButton(this, QStringLiteral("閉じる(&C)"), 6240, 3720);
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);
    m_leaveCheck->exempt(Command6);
    Command7 = placedButton(this, QStringLiteral("削除(&D)"), 6240, 3720);
    connect(Command7, &QPushButton::clicked, this, &frmHDatatorikomi::deletePickedDate);

    QPushButton* command5 = helpPictureButton(this, help::kHyo, 5029, 6900, 60);
    m_leaveCheck->exempt(command5);
    noDefaultButtons(this);

    showState(State::Start);
}

ReferenceDateStore frmHDatatorikomi::store() const
{
    return ReferenceDateStore(shell::companyConnection(), m_road, m_typeCode, m_typeName);
}

QString frmHDatatorikomi::referenceDatePanelText(const QDate& date)
{
    return QStringLiteral("評価入力・調整基準日: ") + text::longDate(date);
}

void frmHDatatorikomi::openRoad(QWidget* opener)
{
    if (forms::open(forms::name::frmHDatatorikomi, opener) != DateTaken
        || context::current().road != context::Road::InputAdjust)
        return;
    shell::setPanelText(shell::Panel::ReferenceDatePanel,
                        referenceDatePanelText(context::current().evaluation.referenceDate));
    forms::open(forms::name::frmHDatasakusei, opener);
}

void frmHDatatorikomi::showState(State state)
{
    m_state = state;
    const bool start = state == State::Start;
    const bool newDate = state == State::NewDate;
    const bool pick = state == State::Pick;
    Command1->setEnabled(start);
    Command2->setEnabled(start);
    Label4->setVisible(!start);
    ui::showInstruction(Label4, newDate ? kNewDateGuide : pick ? kPickGuide : QString());
    for (int i = 0; i < 3; ++i) {
        Label3[i]->setVisible(newDate);
        Text1[i]->setVisible(newDate);
    }
    DataList1->setVisible(pick);
    Command3[0]->setVisible(newDate);
    Command4[0]->setVisible(newDate);
    Command3[1]->setVisible(pick);
    Command4[1]->setVisible(pick);
    Command6->setVisible(start);
    Command7->setVisible(pick);
}

void frmHDatatorikomi::startNewDate()
{
    for (QLineEdit* box : Text1)
        box->clear();
    showState(State::NewDate);
    Text1[0]->setFocus();
}

void frmHDatatorikomi::refreshList()
{
    m_dates->setRecordset(store().registeredDates());
    m_dates->setBoundColumn(QStringLiteral("基準日"));
    pick(m_dates->rowCount() > 0 ? 0 : -1);
}

void frmHDatatorikomi::startPick()
{
    if (!guarded(this, [&] { refreshList(); }))
        return;
    showState(State::Pick);
    DataList1->setFocus();
}

void frmHDatatorikomi::cancel()
{
    showState(State::Start);
}

void frmHDatatorikomi::pick(int row)
{
    DataList1->setCurrentIndex(row < 0 ? QModelIndex() : DataList1->model()->index(row, 0));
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
    const QModelIndex index = ui::chosenIndex(DataList1);
    return index.isValid() ? index.data().toString() : QString();
}

QDate frmHDatatorikomi::pickedDate() const
{
    const QModelIndex index = ui::chosenIndex(DataList1);
    return index.isValid() ? db::dates::parse(m_dates->boundValue(index.row()).toString()) : QDate();
}

bool frmHDatatorikomi::refusesBox(DateField field)
{
    const QString text = Text1[static_cast<int>(field)]->text();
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
    if (!refusesBox(field))
        focusNextChild();
}

void frmHDatatorikomi::takeNewDate()
{
    // Every box is checked here, also one that was never entered, before the
    // snapshot is touched.
    for (DateField field : kFields) {
        if (refusesBox(field)) {
            dateBox(field)->setFocus();
            return;
        }
    }
    std::optional<TakenDate> taken;
    if (!guarded(this, [&] {
            taken = store().takeNewDate(Text1[0]->text(), Text1[1]->text(), Text1[2]->text());
        }))
        return;
    if (!taken) {
        ui::message(emptySnapshotWarning(), QStringLiteral("基準日指定の確認"), ui::Icon::Exclamation);
        showState(State::Start);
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
    guarded(this, [&] { finish(store().takeRegisteredDate(pickedDate())); });
}

void frmHDatatorikomi::finish(const TakenDate& taken)
{
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.referenceDate = taken.referenceDate;
    evaluation.ageDate = taken.ageDate;
    evaluation.serviceDate = taken.serviceDate;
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
    context::current().evaluation.referenceDate = date;
    ReferenceDateStore dates = store();
    bool used = false;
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
    if (ui::message(question, QStringLiteral("削除の確認"), ui::Icon::None, ui::Buttons::YesNo) == ui::Answer::Yes) {
        guarded(this, [&] { dates.deleteDate(date); }, OnError::ShowChangeCancelled);
    }
    startPick();
}
