#include "evaluation/history/frmHKatsuyou02.h"

#include "common/Context.h"
#include "common/SheetExport.h"
#include "common/Shell.h"
#include "evaluation/history/HistoryReports.h"
#include "evaluation/history/HistoryWorkbook.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/MenuForm.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Announce.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/Views.h"
#include "platform/ui/Wait.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

using namespace history;

namespace {

const QColor kLightYellow(255, 255, 192);
const QColor kLightCyan(192, 255, 255);
const QColor kLightGreen(192, 255, 192);
const QString kSheetNote = QStringLiteral("※↑評価シートの指定は「評価要素」を特定するために行うものです。");
const QString kGradeCaption = QStringLiteral("等級を入力してEnterキーを押してください。");
const QString kPositionCaption = QStringLiteral("役職を選択してEnterキーを押してください。");

db::CompanyConnection& conn()
{
    return shell::companyConnection();
}

QLabel* placedLabel(QWidget* parent, const QString& text, double left, double top, double width, double height)
{
    auto* label = new QLabel(text, parent);
    ui::setGeometryTwips(label, left, top, width, height);
    return label;
}

// The snapshot now counts ages and years of service at the date, as the
// evaluation's calculation dates say.
void snapshotTakenAt(const QDate& date)
{
    context::current().evaluation.ageDate = date;
    context::current().evaluation.serviceDate = date;
}

// A frame of two option buttons side by side.
std::pair<QRadioButton*, QRadioButton*> optionPair(QWidget* parent, const QString& title, const QString& first,
                                                   const QString& second, double left, double top, double width)
{
    auto* frame = ui::captioned<QGroupBox>(parent, title);
    ui::setGeometryTwips(frame, left, top, width, 555);
    auto* a = ui::captioned<QRadioButton>(frame, first);
    auto* b = ui::captioned<QRadioButton>(frame, second);
    ui::setGeometryTwips(a, 120, 240, width / 2 - 120, 255);
    ui::setGeometryTwips(b, width / 2, 240, width / 2 - 60, 255);
    return {a, b};
}

QListView* listView(QWidget* parent, db::RecordsetModel* model, const QString& name)
{
    auto* list = new ui::ListView(parent);
    ui::showColumns(list, model, {1}); // the name, not the code
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAccessibleName(name);
    return list;
}

// The instruction above a list captions it, as a screen reader reads it; the
// list keeps its short name.
void captionList(QLabel* caption, QListView* list)
{
    const QString name = list->accessibleName();
    ui::labelFor(caption, list);
    list->setAccessibleName(name);
}

// The code of a list's chosen row ("" when none).
QString chosenCode(const QListView* list, const db::RecordsetModel* model)
{
    const QModelIndex index = ui::chosenIndex(list);
    return index.isValid() ? model->value(index.row(), 0).toString() : QString();
}

void selectCode(QListView* list, const db::RecordsetModel* model, const QString& code)
{
    const int row = model->rowOfBoundValue(code);
    list->setCurrentIndex(list->model()->index(row, 0));
}

} // namespace

frmHKatsuyou02::frmHKatsuyou02(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setWindowTitle(QStringLiteral("時系列評価結果"));
    setSizeTwips(7770, 4770);
    m_leave = new LeaveCheck(this);
    m_positions = new db::RecordsetModel(this);
    m_employees = new db::RecordsetModel(this);
    m_sheets = new db::RecordsetModel(this);
    m_elements = new db::RecordsetModel(this);
    buildDateFields();
    buildChoices();
    buildElementChoice();
    buildCommands();
    noDefaultButtons(this);
    // Only 閉じる closes the form: Escape would drop every condition set.
    noCancelButton(this);

    m_currentDate = appclock::today();
    m_currentDateBox->setText(m_currentDate.toString(QStringLiteral("yyyy/MM/dd")));
    guarded(this, [this] {
        refillDateLists();
        m_sheets->setRecordset(history::sheets(conn()));
    });
    m_byGrade->setChecked(true);
    m_all->setChecked(true);
    m_total->setChecked(true);
    applyModes();
}

// The focus moves as the window's controls go, after this form's members:
// the watch must not outlive them.
frmHKatsuyou02::~frmHKatsuyou02()
{
    disconnect(m_focusWatch);
}

void frmHKatsuyou02::buildDateFields()
{
    QLabel* currentDateLabel = placedLabel(this, QStringLiteral("基準日【現在】"), 180, 0, 1200, 195);
    m_currentDateBox = new QLineEdit(this);
    m_currentDateBox->setStyleSheet(QStringLiteral("background-color: %1;").arg(kLightYellow.name()));
    ui::setGeometryTwips(m_currentDateBox, 420, 240, 1875, 270);
    fieldHint(m_currentDateBox, QStringLiteral("入力例： 2000/4/1"), 1330, 0, 1610);
    ui::labelFor(currentDateLabel, m_currentDateBox);
    ui::dateBox(m_currentDateBox);
    ui::enterMovesToNext(m_currentDateBox);
    selectAllOnFocus(m_currentDateBox);
    m_leave->guard(m_currentDateBox, [this] { return refusesCurrentDate(); });

    // As tall as the six dates beside it and a little more: the fallback face
    // sets its seven lines further apart than the face the form is drawn for.
    QLabel* datesCaption = placedLabel(this, QStringLiteral("表\n示\nす\nる\n基\n準\n日"), 180, 540, 195, 1920);
    datesCaption->setAlignment(Qt::AlignCenter);
    // Set upright, a character a line, and read as the phrase it is.
    datesCaption->setAccessibleName(ui::fieldName(datesCaption->text()));
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* combo = new QComboBox(this);
        ui::setGeometryTwips(combo, 420, 600 + 300 * slot, 1935, 300);
        // One caption beside six dates: each is told apart by its place.
        ui::spokenCaption(combo, QStringLiteral("%1 %2").arg(datesCaption->accessibleName()).arg(slot + 1));
        // Entering an empty date choice takes the focus to the first empty
        // one, so the dates fill from the top.
        ui::onUserEntry(combo, [this, combo] { return combo->currentIndex() < 0 && focusFirstEmptyDate(); });
        ui::enterMovesToNext(combo);
        // A date is checked as the user leaves its choice, not as it is
        // picked: the arrow keys step through the dates one by one, and a
        // date already chosen elsewhere must not stop the step past it.
        connect(combo, &QComboBox::activated, this, [this, slot] { m_unchecked[slot] = true; });
        m_leave->guard(combo, [this, slot] { return refusesDate(slot); });
        m_dateChoices[slot] = combo;
    }
    // The toolkit tells of a move of the focus once the focus has arrived:
    // while a control takes it, this still names the one it came from.
    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { m_focusBefore = now; });
    m_resetDatesButton = ui::button(this, QStringLiteral("やり直し"));
    ui::setGeometryTwips(m_resetDatesButton, 2400, 600, 375, 1815);
    m_resetDatesButton->setText(QStringLiteral("や\nり\n直\nし"));
    m_leave->exempt(m_resetDatesButton);
    connect(m_resetDatesButton, &QPushButton::clicked, this, &frmHKatsuyou02::resetDates);
}

void frmHKatsuyou02::buildChoices()
{
    // 【社員特定】 is wider than 【選択】 beside it, so that "しない" keeps clear
    // of its frame's edge.
    std::tie(m_one, m_all) = optionPair(this, QStringLiteral("【社員特定】"), QStringLiteral("する"),
                                        QStringLiteral("しない"), 2940, 60, 1935);
    std::tie(m_byGrade, m_byPosition) =
        optionPair(this, QStringLiteral("【選択】"), QStringLiteral("等級"), QStringLiteral("役職"), 4920, 60, 1695);
    for (QRadioButton* option : {m_one, m_all, m_byPosition})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyModes();
        });
    connect(m_byGrade, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_gradeBox->clear();
        applyModes();
    });
    connect(m_byPosition, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        // The refill keeps the position the user chose, if still offered, and
        // chooses none by itself: a run without a chosen position is refused.
        const QString chosen = chosenPositionCode();
        guarded(this, [this] { m_positions->setRecordset(history::positions(conn(), m_currentDate)); });
        m_positionChoice->setCurrentIndex(chosen.isEmpty() ? -1 : m_positions->rowOfBoundValue(chosen));
    });

    m_filterLabel = placedLabel(this, kGradeCaption, 3000, 780, 3700, 195);
    m_gradeBox = new QLineEdit(this);
    m_gradeBox->setMaxLength(2);
    m_gradeBox->setAlignment(Qt::AlignCenter);
    ui::setGeometryTwips(m_gradeBox, 2940, 1020, 675, 270);
    ui::acceptDigitsOnly(m_gradeBox);
    ui::enterMovesToNext(m_gradeBox);
    selectAllOnFocus(m_gradeBox);
    connect(m_gradeBox, &QLineEdit::editingFinished, this, &frmHKatsuyou02::fillEmployees);

    m_positionChoice = new QComboBox(this);
    ui::showColumn(m_positionChoice, m_positions, 1);
    // One caption over the grade box and the position choice, which take
    // turns at one place: it names the grade box, as a text box is named by
    // its label, and reaches the reader as the position choice's "labelled
    // by".
    ui::labelFor(m_filterLabel, m_positionChoice);
    m_positionChoice->setAccessibleName(QStringLiteral("役職"));
    ui::labelFor(m_filterLabel, m_gradeBox);
    ui::setGeometryTwips(m_positionChoice, 2940, 1020, 3435, 300);
    ui::enterMovesToNext(m_positionChoice);
    connect(m_positionChoice, &QComboBox::activated, this, &frmHKatsuyou02::fillEmployees);

    m_employeeGrid = new ui::TableView(this);
    ui::showColumns(m_employeeGrid, m_employees, {0, 1}); // code and name
    m_employees->setHeaders({QStringLiteral("社員Code"), QStringLiteral("氏名")});
    m_employeeGrid->setAccessibleName(QStringLiteral("社員"));
    m_employeeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_employeeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_employeeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_employeeGrid->verticalHeader()->hide();
    m_employeeGrid->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));
    m_employeeGrid->horizontalHeader()->setDefaultSectionSize(ui::twipsToPixels(900));
    m_employeeGrid->horizontalHeader()->setStretchLastSection(true);
    ui::setGeometryTwips(m_employeeGrid, 2940, 1320, 3435, 1140);
}

void frmHKatsuyou02::buildElementChoice()
{
    std::tie(m_total, m_byElement) = optionPair(this, QStringLiteral("【点数表示】"), QStringLiteral("得点計"),
                                                QStringLiteral("評価要素別"), 120, 2520, 2655);
    for (QRadioButton* option : {m_total, m_byElement})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyModes();
        });

    m_sheetLabel = placedLabel(this, QStringLiteral("評価シートを指定してください。"), 180, 3180, 3255, 195);
    m_sheetList = listView(this, m_sheets, QStringLiteral("評価シート"));
    ui::setGeometryTwips(m_sheetList, 120, 3420, 3435, 600);
    captionList(m_sheetLabel, m_sheetList);
    // A sheet chosen by mouse or by the arrow keys lists its own elements, so
    // that the element chosen always belongs to the sheet chosen.
    connect(m_sheetList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmHKatsuyou02::showElements);

    // An arrow from the sheet chosen to its elements.
    m_arrow = placedLabel(this, QStringLiteral("→"), 3600, 3480, 420, 480);
    QFont arrowFont = m_arrow->font();
    arrowFont.setPointSize(16);
    arrowFont.setBold(true);
    m_arrow->setFont(arrowFont);
    m_arrow->setAccessibleName(QStringLiteral("→"));
    m_elementLabel = placedLabel(this, QStringLiteral("評価要素を指定してください。"), 4080, 2640, 2620, 195);
    m_elementList = listView(this, m_elements, QStringLiteral("評価要素"));
    ui::setGeometryTwips(m_elementList, 4020, 2880, 2355, 1140);
    captionList(m_elementLabel, m_elementList);
    // A line of the window, shown with the sheet list (applyModes).
    m_sheetNote = blueHint(this, {}, 180, 4080, 5655, 195);
}

void frmHKatsuyou02::buildCommands()
{
    QPushButton* helpButton = helpPictureButton(this, help::kHyo, 5045, 6900, 60);
    m_leave->exempt(helpButton);

    const struct {
        const char* caption;
        double top;
        Output output;
    } commands[] = {{"チェック", 840, Output::Check}, {"一覧表", 1680, Output::List}};
    for (const auto& c : commands) {
        auto* command = new MenuButton(QString::fromUtf8(c.caption), kLightCyan, this);
        ui::setGeometryTwips(command, 6720, c.top, 855, 795);
        const Output output = c.output;
        connect(command, &QPushButton::clicked, this, [this, output] { runOutput(output); });
    }
    // Broken into three lines by words: broken at its blank alone, it took
    // four, and its last one fell off the face.
    QPushButton* workbook = colouredButton(this, QStringLiteral("Excel にデータを送る"), kLightGreen, 6720, 2520, 855,
                                           855, QStringLiteral("font-weight: bold;"));
    workbook->setText(QStringLiteral("Excel に\nデータを\n送る"));
    connect(workbook, &QPushButton::clicked, this, [this] { runOutput(Output::Workbook); });
    QPushButton* close = ui::button(this, QStringLiteral("閉じる(&C)"));
    ui::setGeometryTwips(close, 6720, 3420, 855, 855);
    m_leave->exempt(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frmHKatsuyou02::applyModes()
{
    const bool byGrade = m_byGrade->isChecked();
    m_filterLabel->setText(byGrade ? kGradeCaption : kPositionCaption);
    m_gradeBox->setVisible(byGrade);
    m_positionChoice->setVisible(!byGrade);
    m_employeeGrid->setVisible(m_one->isChecked());
    const bool byElement = m_byElement->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_sheetLabel, m_sheetList, m_sheetNote})
        w->setVisible(byElement);
    // The note appears with the sheet list: a screen reader hears it then,
    // as a sighted user sees it come.
    ui::showInstruction(m_sheetNote, byElement ? kSheetNote : QString());
    const bool sheetChosen = byElement && ui::chosenIndex(m_sheetList).isValid();
    for (QWidget* w : std::initializer_list<QWidget*>{m_elementList, m_arrow, m_elementLabel})
        w->setVisible(sheetChosen);
}

void frmHKatsuyou02::refillDateLists()
{
    const db::Recordset dates = history::referenceDates(conn(), m_currentDate);
    const KeptDates kept = history::keepDatesUpTo(chosenDates(), m_currentDate);
    for (int slot = 0; slot < kSlots; ++slot) {
        QComboBox* combo = m_dateChoices[slot];
        combo->clear();
        for (int r = 0; r < dates.recordCount(); ++r) {
            const QDate date = db::dates::parse(dates.value(r, 0).toString());
            combo->addItem(text::formatDate(date, QStringLiteral("yyyy/m/d")), date);
        }
        combo->setCurrentIndex(combo->findData(kept.dates[slot]));
    }
    showRefusal(kept.note);
}

bool frmHKatsuyou02::refusesCurrentDate()
{
    if (showRefusal(history::checkCurrentDate(m_currentDateBox->text())))
        return true;
    // Leaving the field on the date the lists stand at changes nothing, not
    // even the typed form of the date.
    const QDate date = db::dates::parse(m_currentDateBox->text());
    if (date == m_currentDate)
        return false;
    m_currentDateBox->setText(date.toString(QStringLiteral("yyyy/MM/dd")));
    m_currentDate = date;
    guarded(this, [this] { refillDateLists(); });
    return false;
}

void frmHKatsuyou02::setCurrentDate(const QString& typed)
{
    m_currentDateBox->setText(typed);
    refusesCurrentDate();
}

bool frmHKatsuyou02::chooseDate(int slot, const QDate& date)
{
    QComboBox* combo = m_dateChoices[slot];
    combo->setCurrentIndex(combo->findData(date));
    if (combo->currentIndex() < 0)
        return false;
    m_unchecked[slot] = true;
    return !refusesDate(slot);
}

bool frmHKatsuyou02::refusesDate(int slot)
{
    if (!m_unchecked[slot])
        return false;
    const QDate date = m_dateChoices[slot]->currentData().toDate();
    if (!date.isValid()) {
        m_unchecked[slot] = false;
        return false;
    }
    MaybeRefusal refused = history::checkDuplicate(conditions().dates, slot);
    bool checked = true;
    if (!refused)
        checked = guarded(this, [&] { refused = history::checkUnconfirmed(conn(), date); });
    if (checked && !showRefusal(refused)) {
        m_unchecked[slot] = false;
        return false;
    }
    // A refused date keeps its choice and the focus, and stays unchecked:
    // every leave and every run refuses it again until the user picks
    // another date or gives the dates up with やり直し.
    return true;
}

void frmHKatsuyou02::resetDates()
{
    // Enter moves on from the sixth date to this button, as Tab does, and the
    // next Enter would give up every date chosen: with a date chosen it asks
    // first, and Enter answers いいえ.
    const bool chosen = std::any_of(m_dateChoices.begin(), m_dateChoices.end(),
                                    [](const QComboBox* combo) { return combo->currentIndex() >= 0; });
    if (chosen && !ui::confirmDiscard(QStringLiteral("選んだ『表示する基準日』をすべて取り消しますか？"),
                                      QStringLiteral("やり直しの確認"), this))
        return;
    for (QComboBox* combo : m_dateChoices)
        combo->setCurrentIndex(-1);
    m_unchecked.fill(false);
}

bool frmHKatsuyou02::refusesUncheckedDate()
{
    for (int slot = 0; slot < history::kSlots; ++slot) {
        if (refusesDate(slot)) {
            m_dateChoices[slot]->setFocus();
            return true;
        }
    }
    return false;
}

int frmHKatsuyou02::firstEmptyDate() const
{
    int slot = 0;
    while (slot < kSlots && m_dateChoices[slot]->currentIndex() >= 0)
        ++slot;
    return slot;
}

// Tab (and Enter, which moves on as Tab does) from the first empty date
// choice, or from a date below it, would enter an empty choice that sends the
// focus back up to the first empty one: the user could never get past the
// dates. Such a move leaves the dates for やり直し, the control after them,
// passing the later empty choices by, so that the dates still fill from the
// top.
bool frmHKatsuyou02::focusNextPrevChild(bool next)
{
    const int slot = int(std::find(m_dateChoices.begin(), m_dateChoices.end(), focusWidget()) - m_dateChoices.begin());
    if (!next || slot + 1 >= kSlots || m_dateChoices[slot + 1]->currentIndex() >= 0 || firstEmptyDate() > slot)
        return ui::Form::focusNextPrevChild(next);
    m_resetDatesButton->setFocus(Qt::TabFocusReason);
    return true;
}

bool frmHKatsuyou02::focusFirstEmptyDate()
{
    const int slot = firstEmptyDate();
    if (slot == kSlots || m_dateChoices[slot]->hasFocus())
        return false;
    // Sent on once the focus has arrived where the user sent it: sent from
    // within its arrival, the focus reached screen readers in the wrong order,
    // the entered choice's last, and they took the focus to be there. A reader
    // says nothing of a focus that comes straight back to where it was (a
    // click on a later empty date from the first empty one): it is told where
    // the focus went. A focus that comes from elsewhere (Shift+Tab from
    // やり直し) it hears arrive, and is told nothing more.
    QComboBox* combo = m_dateChoices[slot];
    const bool comesBack = m_focusBefore == combo;
    QTimer::singleShot(0, combo, [this, combo, comesBack] {
        combo->setFocus(Qt::OtherFocusReason);
        if (comesBack)
            ui::announce(this, combo->accessibleName());
    });
    return true;
}

void frmHKatsuyou02::fillEmployees()
{
    const bool byGrade = m_byGrade->isChecked();
    const QString value = byGrade ? m_gradeBox->text() : chosenPositionCode();
    const Selection selection = byGrade ? Selection::Grade : Selection::Position;
    const QDate date = m_currentDate;
    // The postings at the date are taken for every employee first, which
    // lasts seconds in a large company: the work runs under the wait. The
    // list is filled as the grade or position is left, so what the user
    // types on meanwhile (the arrow keys to the employee) is kept for after
    // it, as for a look-up.
    const bool filled = guarded(this, [&] {
        m_employees->setRecordset(
            ui::runLookUp(this, [&] { return history::employees(conn(), date, selection, value); }));
        snapshotTakenAt(date);
    });
    if (filled)
        showFirstEmployee();
    applyModes();
}

// The grid refilled kept its former scroll position, and the first row, the
// one a run of one employee takes until the user picks another, could be out
// of sight: it shows its top, with that row current.
void frmHKatsuyou02::showFirstEmployee()
{
    m_employeeGrid->scrollToTop();
    if (m_employees->rowCount() > 0)
        m_employeeGrid->setCurrentIndex(m_employeeGrid->model()->index(0, 0));
}

void frmHKatsuyou02::showElements()
{
    guarded(this, [this] { m_elements->setRecordset(history::elements(conn(), chosenCode(m_sheetList, m_sheets))); });
    applyModes();
}

QString frmHKatsuyou02::chosenPositionCode() const
{
    const int row = m_positionChoice->currentIndex();
    return row < 0 ? QString() : m_positions->value(row, 0).toString();
}

std::array<QDate, kSlots> frmHKatsuyou02::chosenDates() const
{
    std::array<QDate, kSlots> dates;
    for (int slot = 0; slot < kSlots; ++slot)
        dates[slot] = m_dateChoices[slot]->currentData().toDate();
    return dates;
}

Conditions frmHKatsuyou02::conditions() const
{
    Conditions c;
    c.currentDate = db::dates::parse(m_currentDateBox->text());
    c.dates = chosenDates();
    c.selection = m_byGrade->isChecked() ? Selection::Grade : Selection::Position;
    c.scope = m_one->isChecked() ? Scope::OneEmployee : Scope::AllEmployees;
    c.mode = m_total->isChecked() ? ScoreMode::Total : ScoreMode::Element;
    c.grade = m_gradeBox->text();
    c.positionCode = chosenPositionCode();
    c.positionName = m_positionChoice->currentText();
    c.listedEmployees = m_employees->rowCount();
    const int picked = m_employeeGrid->currentIndex().isValid() ? m_employeeGrid->currentIndex().row() : 0;
    c.employeeCode = m_employees->value(picked, 0).toString();
    c.employeeName = m_employees->value(picked, 1).toString();
    c.sheetCode = chosenCode(m_sheetList, m_sheets);
    c.elementCode = chosenCode(m_elementList, m_elements);
    const QModelIndex element = ui::chosenIndex(m_elementList);
    c.elementName = element.isValid() ? element.data().toString() : QString();
    return c;
}

void frmHKatsuyou02::runOutput(Output output)
{
    const std::optional<Run> run = passedRun();
    if (!run)
        return;
    switch (output) {
    case Output::List:
        reports::runList(this, conn(), history::timeSeriesList(*run));
        break;
    case Output::Check:
        reports::runList(this, conn(), history::scaleCheckList(*run));
        break;
    case Output::Workbook:
        sendToWorkbook(*run);
        break;
    }
}

std::optional<Run> frmHKatsuyou02::passedRun()
{
    // A date whose choice was left for a control that checks nothing (Tab
    // onto "やり直し") is checked before the run reads it.
    if (refusesUncheckedDate())
        return std::nullopt;
    const Conditions c = conditions();
    std::optional<RunRefusal> refused = history::checkConditions(c);
    std::optional<Run> run;
    const auto prepare = [&] {
        auto prepared = ui::runInWorker(this, ui::kWorkWait, [&] { return history::prepareRun(conn(), c); });
        snapshotTakenAt(c.currentDate);
        if (auto* refusal = std::get_if<RunRefusal>(&prepared))
            refused = *refusal;
        else
            run = std::get<Run>(prepared);
    };
    if (!refused && !guarded(this, prepare))
        return std::nullopt;
    if (refused) {
        showRefusal(refused->refusal);
        if (refused->focus != Focus::None)
            (refused->focus == Focus::Grade ? static_cast<QWidget*>(m_gradeBox) : m_positionChoice)->setFocus();
    }
    return run;
}

void frmHKatsuyou02::sendToWorkbook(const Run& run)
{
    sheets::askForSheetApplication(); // answered while the workbook is written
    const QString folder = conn().files().folderPath;
    const QString path = sheets::datedPath(folder, history::kWorkbookName, appclock::today());
    QString error;
    bool written = false;
    const bool filled = guarded(this, [&] {
        db::CompanyConnection& connection = conn();
        written = ui::runInWorker(this, ui::kExportWait, [&] {
            history::fillTimeSeries(connection, run);
            return history::writeTimeSeriesWorkbook(connection, run, path, &error);
        });
    });
    if (filled)
        sheets::finishExport(path, written, error);
}

void frmHKatsuyou02::setSelection(Selection selection)
{
    (selection == Selection::Grade ? m_byGrade : m_byPosition)->setChecked(true);
}

void frmHKatsuyou02::setScope(Scope scope)
{
    (scope == Scope::OneEmployee ? m_one : m_all)->setChecked(true);
}

void frmHKatsuyou02::setMode(ScoreMode mode)
{
    (mode == ScoreMode::Total ? m_total : m_byElement)->setChecked(true);
}

void frmHKatsuyou02::enterGrade(const QString& grade)
{
    m_gradeBox->setText(grade);
    fillEmployees();
}

void frmHKatsuyou02::choosePosition(const QString& code)
{
    m_positionChoice->setCurrentIndex(m_positions->rowOfBoundValue(code));
    fillEmployees();
}

void frmHKatsuyou02::pickEmployee(int row)
{
    m_employeeGrid->setCurrentIndex(m_employeeGrid->model()->index(row, 0));
}

void frmHKatsuyou02::chooseSheet(const QString& code)
{
    selectCode(m_sheetList, m_sheets, code);
}

void frmHKatsuyou02::chooseElement(const QString& code)
{
    selectCode(m_elementList, m_elements, code);
}

QStringList frmHKatsuyou02::listedDates(int slot) const
{
    QStringList dates;
    for (int i = 0; i < m_dateChoices[slot]->count(); ++i)
        dates << m_dateChoices[slot]->itemText(i);
    return dates;
}

QStringList frmHKatsuyou02::listedEmployees() const
{
    QStringList codes;
    for (int row = 0; row < m_employees->rowCount(); ++row)
        codes << m_employees->value(row, 0).toString();
    return codes;
}

bool frmHKatsuyou02::employeeListShown() const
{
    return !m_employeeGrid->isHidden();
}
