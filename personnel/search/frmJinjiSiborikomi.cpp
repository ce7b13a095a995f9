/*
 * Turns the condition fields into a SearchConditions, lists the matching employees in a worker,
 * and hands all or one of them to the purpose that the context held when the form was built.
 * Leaving a field tidies its text or refuses it, and entering a combo reloads its rows for the
 * reference date. forward() wraps the table writes in a Preparation, which runPurpose() runs ahead
 * of the purpose's own reading. The conditions of the last list are kept in m_listed, so that it
 * can be read again after a form that changes employees.
 */
#include "personnel/search/frmJinjiSiborikomi.h"

#include "common/Context.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/MasterChoices.h"
#include "formkit/Widgets.h"
#include "personnel/search/PersonnelListReports.h"
#include "personnel/search/PersonnelSheets.h"
#include "personnel/search/SearchResultGrid.h"
#include "personnel/search/SearchWidgets.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/db/RecordsetModel.h"
#include "platform/report/Layout.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Input.h"
#include "platform/ui/Lines.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionGroups.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/Style.h"
#include "platform/ui/Wait.h"

#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

using context::SearchPurpose;
using personnel::ListScope;
using personnel::searchButton;
using personnel::searchFormInput;
using personnel::SearchResultGrid;

namespace {

// In the order of MasterIndex: the counter that picks a caption here also picks the combo and the
// master table, so reordering one side alone would put a caption beside the wrong list.
const char* const kMasterCaptions[personnel::kMasterCount] = {
    "社員区分:", "所属大:", "所属小:", "役職:", "職種:", "コース:"};

QLabel* rightLabel(QWidget* parent, const QString& caption, double left, double top, double width, double height)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(label, left, top, width, height);
    return label;
}

QLineEdit* textBox(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::setGeometryTwips(box, left, top, width, height);
    return box;
}

// A box for a whole number of at most `digits` digits.
QLineEdit* numberBox(QWidget* parent, const QString& name, double left, double top, int digits)
{
    QLineEdit* box = textBox(parent, name, left, top, 495, 270);
    box->setAlignment(Qt::AlignRight);
    // The length limit also keeps the later toInt() in range, since no box of this form takes more
    // than three digits.
    box->setMaxLength(digits);
    ui::acceptDigitsOnly(box);
    return box;
}

// Zeros in front of a code of one to five characters.
QString paddedEmployeeCode(const QString& code)
{
    // "123" becomes "000123". An empty code stays empty, because zeros would turn "no code
    // condition" into a search for employee 000000.
    if (code.isEmpty() || code.size() >= 6)
        return code;
    return QString(6 - code.size(), u'0') + code;
}

} // namespace

frmJinjiSiborikomi::frmJinjiSiborikomi(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked), m_purpose(context::current().searchPurpose),
      m_store(shell::companyConnection())
{
    setWindowTitle(QStringLiteral("検索条件"));
    setSizeTwips(7740, 6735);
    // Made before the build methods run, as they register their guards and exemptions with it.
    m_leaveCheck = new LeaveCheck(this);

    // Made in reading order, so that Tab follows them: the left column of
    // conditions, the date conditions and the buttons at the right, then the
    // list and its buttons.
    buildConditionFields();
    buildMasterCombos();
    buildDateConditions();
    buildResultArea();
    // Comes after the build methods because it works on the line edits it finds among the form's
    // children; a box added later would be missed.
    searchFormInput(this);

    m_date->setText(text::slashDate(appclock::today()));
    // Retirement is carried out for one employee at a time, and runPurpose() does nothing for a
    // whole list there, so the button for all is hidden. A form opened without a purpose still
    // shows it.
    m_all->setVisible(m_purpose != context::SearchPurpose::Retirement);
    loadMasterLists();
}

void frmJinjiSiborikomi::buildConditionFields()
{
    QLabel* codeLabel = rightLabel(this, QStringLiteral("社員Code:"), 420, 300, 915, 255);
    m_code = textBox(this, QStringLiteral("txtFields(0)"), 1500, 240, 3075, 285);
    m_code->setMaxLength(6);
    ui::acceptDigitsOnly(m_code);
    ui::labelFor(codeLabel, m_code);
    m_leaveCheck->guard(m_code, [this] { return leaveEmployeeCode(); });

    QLabel* readingLabel = rightLabel(this, QStringLiteral("フリガナ:"), 420, 660, 915, 255);
    m_reading = textBox(this, QStringLiteral("txtFields(1)"), 1500, 600, 3075, 285);
    ui::labelFor(readingLabel, m_reading);

    QLabel* sexLabel = rightLabel(this, QStringLiteral("性別:"), 420, 1080, 915, 255);
    auto* sexFrame = new QFrame(this);
    sexFrame->setFrameShape(QFrame::StyledPanel);
    ui::setGeometryTwips(sexFrame, 1500, 900, 3075, 435);
    m_sexGroup = new QButtonGroup(this);
    const char* const sexes[] = {"－", "男", "女"};
    const double sexLeft[] = {180, 1080, 2040};
    const double sexWidth[] = {495, 615, 615};
    for (int i = 0; i < 3; ++i) {
        m_sex[i] = ui::captioned<QRadioButton>(sexFrame, QString::fromUtf8(sexes[i]));
        m_sex[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        ui::setGeometryTwips(m_sex[i], sexLeft[i], 120, sexWidth[i], 240);
        // The button ids 1 to 3 are the sex codes themselves: conditions() passes checkedId() on
        // as text, so 男 gives "2". Changing the order of the options changes what is searched for.
        m_sexGroup->addButton(m_sex[i], i + 1);
    }
    ui::captionOptions(sexLabel, {m_sex.begin(), m_sex.end()});
}

void frmJinjiSiborikomi::buildDateConditions()
{
    QLabel* dateLabel = rightLabel(this, QStringLiteral("基準日:"), 5160, 1380, 615, 195);
    m_date = textBox(this, QStringLiteral("Text1"), 5880, 1320, 1755, 285);
    fieldHint(m_date, QStringLiteral("入力例： 2000/4/1"), 5940, 1080, 1635, 195);
    ui::dateBox(m_date);
    ui::labelFor(dateLabel, m_date);
    m_leaveCheck->guard(m_date, [this] { return leaveReferenceDate(); });

    const struct {
        const char* caption;
        const char* from;
        const char* to;
        double top;
    } ranges[] = {{"年齢:", "歳～", "歳", 1680}, {"勤続:", "年～", "年", 2040}};
    // Round 0 makes Text2 and Text3 for the age and fills m_ranges[0] and [1]; round 1 makes Text4
    // and Text5 for the service years and fills [2] and [3]. conditions() reads the boxes by these
    // positions.
    for (int r = 0; r < 2; ++r) {
        QLabel* caption = rightLabel(this, QString::fromUtf8(ranges[r].caption), 5220, ranges[r].top + 60, 615, 195);
        QLineEdit* from = numberBox(this, QStringLiteral("Text%1").arg(2 * r + 2), 5880, ranges[r].top, 2);
        // The upper age takes three digits, so that 100 and over can be entered; the other three
        // boxes take two.
        QLineEdit* to = numberBox(this, QStringLiteral("Text%1").arg(2 * r + 3), 6840, ranges[r].top, r == 0 ? 3 : 2);
        ui::labelFor(caption, from);
        // "歳～" joins the two boxes and captions neither: the second is named
        // by what it is.
        to->setAccessibleName(ui::fieldName(caption->text()) + QStringLiteral(" まで"));
        rightLabel(this, QString::fromUtf8(ranges[r].from), 6360, ranges[r].top + 60, 435, 195);
        rightLabel(this, QString::fromUtf8(ranges[r].to), 7320, ranges[r].top + 60, 255, 195);
        m_ranges[2 * r] = from;
        m_ranges[2 * r + 1] = to;
    }
    // The result is false for these boxes because a number is only rewritten, not refused. `box`
    // is captured by value, as the loop variable is gone by the time the guard runs.
    for (QLineEdit* box : m_ranges) {
        m_leaveCheck->guard(box, [this, box] {
            leaveNumber(box);
            return false;
        });
    }

    QPushButton* help = helpPictureButton(this, help::kJin, 3004, 6960, 120);
    help->setObjectName(QStringLiteral("Command3"));
    help->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    // Help, cancel and close are exempted from the leave check. The list and hand-over buttons are
    // not, and their handlers test the reference date once more themselves.
    m_leaveCheck->exempt(help);

    QPushButton* list =
        searchButton(this, QStringLiteral("Command1"), QStringLiteral("対象者リスト\nの表示(&F)"), 6420, 2760);
    connect(list, &QPushButton::clicked, this, &frmJinjiSiborikomi::showList);
    QPushButton* cancelButton =
        searchButton(this, QStringLiteral("Command2"), QStringLiteral("キャンセル(&C)"), 6420, 3360);
    connect(cancelButton, &QPushButton::clicked, this, &frmJinjiSiborikomi::cancel);
    m_leaveCheck->exempt(cancelButton);
}

void frmJinjiSiborikomi::buildMasterCombos()
{
    auto* masterPanel = new QFrame(this);
    masterPanel->setFrameShape(QFrame::Panel);
    masterPanel->setFrameShadow(QFrame::Sunken);
    ui::setGeometryTwips(masterPanel, 120, 1440, 4695, 2475);
    for (int i = 0; i < personnel::kMasterCount; ++i) {
        // The label is a child of the panel and the combo a child of the form, so their
        // coordinates have different origins: the first label lies at 1440 + 240 = 1680 twips on
        // the form, beside its combo at 1620. Moving the panel moves the labels but not the
        // combos.
        QLabel* label = rightLabel(masterPanel, QString::fromUtf8(kMasterCaptions[i]), 300, 240 + 360 * i, 915, 255);
        // Created after the panel, its sibling, and therefore stacked above it; made earlier, the
        // combos would lie behind the panel.
        QComboBox* combo = m_combos[i] = new QComboBox(this);
        combo->setObjectName(QStringLiteral("DataCombo1(%1)").arg(i));
        ui::setGeometryTwips(combo, 1500, 1620 + 360 * i, 3135, 300);
        ui::labelFor(label, combo);
        // activated is emitted for the user's choices only, so the setCurrentIndex() calls
        // elsewhere in this form do not come back through chooseMaster().
        connect(combo, &QComboBox::activated, this, [this, i](int row) { chooseMaster(i, row); });
    }
    listMastersOnEntry(this, {m_combos.begin(), m_combos.end()}, masterChoices());
}

// Entering a combo lists the entries in force at the date of the box (the
// sections of the chosen department).
MasterChoices frmJinjiSiborikomi::masterChoices()
{
    // The first function reads the rows and the second shows them. Date and department are taken
    // when the function is called, so a change made since the last entry counts. Only the section
    // list is given a department; an unreadable date yields the full list.
    return {[this](int index) {
                const QString department = index == personnel::Section ? chosenCode(personnel::Department) : QString();
                return m_store.masterListAt(index, text::parseDate(m_date->text()), department);
            },
            [this](int index, const db::Recordset& rows) { setMasterList(index, rows); }};
}

void frmJinjiSiborikomi::buildResultArea()
{
    ui::lineTwips(this, 120, 4080, 7500, QColor(0, 0, 128), ui::LineRuns::Across, 45);

    // Made before the connections below, one of which needs its grid at once.
    m_list = new SearchResultGrid(this, 120, 4260, QStringLiteral("Label18"), 5160, 4380);

    m_all = searchButton(this, QStringLiteral("Command4"), QStringLiteral("対象者全員を\n選択　次へ(&Z)"), 6420, 4860);
    connect(m_all, &QPushButton::clicked, this, [this] { forward(ListScope::AllListed); });
    QPushButton* one =
        searchButton(this, QStringLiteral("Command5"), QStringLiteral("対象者１名を\n選択　次へ(&I)"), 6420, 5460);
    connect(one, &QPushButton::clicked, this, [this] { forward(ListScope::OneEmployee); });
    // Enter on a listed employee hands that one over, as the button does.
    ui::chooseOnEnter(m_list->grid(), [this] { forward(ListScope::OneEmployee); });
    QPushButton* close = searchButton(this, QStringLiteral("Command6"), QStringLiteral("閉じる(&B)"), 6420, 6060);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_leaveCheck->exempt(close);
}

void frmJinjiSiborikomi::loadMasterLists()
{
    // These first lists hold every entry, whatever the date or department; entering a combo
    // replaces them with the entries in force. A failure part way leaves the remaining combos
    // without a model, which chosenCode() allows for.
    guarded(this, [&] {
        for (int i = 0; i < personnel::kMasterCount; ++i)
            setMasterList(i, m_store.masterList(i));
    });
}

// ---- The condition fields --------------------------------------------------

bool frmJinjiSiborikomi::leaveEmployeeCode()
{
    // A search by code ignores the other conditions, so their fields are switched off while a code
    // stands here and come back when it is emptied.
    const bool coded = !m_code->text().isEmpty();
    setConditionsEnabled(!coded);
    if (coded)
        m_code->setText(paddedEmployeeCode(m_code->text()));
    return false;
}

void frmJinjiSiborikomi::setConditionsEnabled(bool enabled)
{
    // The code box is not among the fields, so the user can still empty it and get the others
    // back. Disabled fields keep their contents, and conditions() still collects them; it is the
    // store that disregards them.
    QList<QWidget*> fields{m_date, m_reading};
    for (QLineEdit* box : m_ranges)
        fields << box;
    for (QComboBox* combo : m_combos)
        fields << combo;
    for (QWidget* field : fields) {
        field->setEnabled(enabled);
        ui::greyField(field, !enabled);
    }
    for (QRadioButton* option : m_sex)
        option->setEnabled(enabled);
}

// Returns true when the date is refused, after telling the user why, and false when it is
// accepted. Both an empty box and an unreadable date are refused here, whereas takeReferenceDate()
// fills an empty box with today.
bool frmJinjiSiborikomi::leaveReferenceDate()
{
    if (m_date->text().isEmpty()) {
        ui::message(QStringLiteral("未入力は許されません。"), messages::kInputErrorTitle, ui::Icon::Critical);
        return true;
    }
    const QDate date = text::parseDate(m_date->text());
    if (!date.isValid()) {
        ui::message(messages::kDateInvalid, messages::kInputErrorTitle, ui::Icon::Critical);
        return true;
    }
    // Rewrites the accepted date in one uniform notation, whichever of the readable ones was
    // typed.
    m_date->setText(text::slashDate(date));
    return false;
}

void frmJinjiSiborikomi::leaveNumber(QLineEdit* box)
{
    // Drops leading zeros: "07" becomes "7" and "00" becomes "0". An empty box must stay empty,
    // since toInt() would make it 0 and so turn "no limit" into a limit.
    if (!box->text().isEmpty())
        box->setText(QString::number(box->text().toInt()));
}

// Shows the rows in the combo. A choice the new rows still hold stays chosen;
// one they no longer offer is given up, so that no unseen condition remains.
void frmJinjiSiborikomi::setMasterList(int index, const db::Recordset& rows)
{
    // Read before anything is replaced, because chosenCode() looks the code up in the old model by
    // the combo's present row. The same code may stand in another row of the new list, so the row
    // number alone would not do.
    const QString chosen = chosenCode(index);
    auto* model = new db::RecordsetModel(rows, this);
    model->setBoundColumn(QStringLiteral("Code"));
    QComboBox* combo = m_combos[index];
    {
        const QSignalBlocker blocker(combo);
        // The combo lists the names alone; the codes stay in the model.
        ui::showColumn(combo, model, rows.columnIndex(personnel::masterNameColumn(index)));
        combo->setCurrentIndex(chosen.isEmpty() ? -1 : model->rowOfBoundValue(chosen));
    }
    // The old model is freed only once the combo has been given the new one. On the first load the
    // pointer is null and the delete does nothing.
    delete m_masterModels[index];
    m_masterModels[index] = model;
    // Comes after m_masterModels is updated, since departmentChosen() reads the code through it.
    // If the new rows no longer offer the chosen department, its section is dropped here too.
    if (index == personnel::Department)
        departmentChosen();
}

void frmJinjiSiborikomi::chooseMaster(int index, int row)
{
    {
        const QSignalBlocker blocker(m_combos[index]);
        m_combos[index]->setCurrentIndex(row);
    }
    // Picking the same department again keeps the section, because departmentChosen() compares
    // codes and does not react to the mere act of choosing.
    if (index == personnel::Department)
        departmentChosen();
}

// A section belongs to its department: choosing another department, or none,
// drops the section chosen under the former one.
void frmJinjiSiborikomi::departmentChosen()
{
    // With "10" remembered and "20" now chosen, the section is cleared and "20" remembered. When
    // the department list is merely reloaded and "10" is still chosen, the codes are equal and the
    // section stays.
    const QString department = chosenCode(personnel::Department);
    if (department != m_department) {
        const QSignalBlocker blocker(m_combos[personnel::Section]);
        m_combos[personnel::Section]->setCurrentIndex(-1);
    }
    m_department = department;
}

QString frmJinjiSiborikomi::chosenCode(int index) const
{
    const QComboBox* combo = m_combos[index];
    // An empty result means "no condition" to the search. It covers both a combo without a choice
    // and one whose list could not be loaded.
    if (!m_masterModels[index] || combo->currentIndex() < 0)
        return {};
    // The combo shows the model's rows directly, so its current index is also the row to look up
    // in the model.
    return m_masterModels[index]->boundValue(combo->currentIndex()).toString();
}

void frmJinjiSiborikomi::cancel()
{
    // The code is emptied below, so the fields it had switched off are released. The reference
    // date keeps its value, and the combos keep their rows and lose only the choice.
    setConditionsEnabled(true);
    for (QLineEdit* box : m_ranges)
        box->clear();
    m_code->clear();
    m_reading->clear();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the options are cleared and restored afterwards.
    m_sexGroup->setExclusive(false);
    for (QRadioButton* option : m_sex)
        option->setChecked(false);
    m_sexGroup->setExclusive(true);
    for (int i = 0; i < personnel::kMasterCount; ++i) {
        const QSignalBlocker blocker(m_combos[i]);
        m_combos[i]->setCurrentIndex(-1);
    }
    // Brought into line by hand with the emptied department combo, as departmentChosen() is not
    // called here.
    m_department.clear();
    m_list->clear();
}

// ---- The target list -------------------------------------------------------

personnel::SearchConditions frmJinjiSiborikomi::conditions() const
{
    personnel::SearchConditions c;
    // Padded here as well, for a code that has not been through leaveEmployeeCode(); one already
    // at six digits comes back unchanged.
    c.employeeCode = paddedEmployeeCode(m_code->text());
    c.reading = m_reading->text();
    // checkedId() is -1 while no option is checked, and the code then stays empty, which sets no
    // condition.
    if (m_sexGroup->checkedId() > 0)
        c.sexCode = QString::number(m_sexGroup->checkedId());
    for (int i = 0; i < personnel::kMasterCount; ++i)
        c.masterCodes[i] = chosenCode(i);
    // An empty box gives no limit, while "0" gives a real limit of 0; the optional keeps the two
    // apart.
    const auto number = [](const QLineEdit* box) {
        return box->text().isEmpty() ? std::nullopt : std::optional<int>(box->text().toInt());
    };
    c.ageFrom = number(m_ranges[0]);
    c.ageTo = number(m_ranges[1]);
    c.serviceFrom = number(m_ranges[2]);
    c.serviceTo = number(m_ranges[3]);
    c.referenceDate = text::parseDate(m_date->text());
    return c;
}

// The reference date of the box; today's when the box is empty.
QDate frmJinjiSiborikomi::takeReferenceDate()
{
    // The date is written into the box and not just returned, so that conditions(), which reads
    // the box, works with the same day. Unreadable text comes back as an invalid date, which the
    // callers must test.
    if (m_date->text().isEmpty())
        m_date->setText(text::slashDate(appclock::today()));
    return text::parseDate(m_date->text());
}

void frmJinjiSiborikomi::showList()
{
    bool dated = false;
    if (!guarded(this, [&] {
            // Must come before conditions(), which would otherwise read a still empty date box.
            // The outcome is carried out in `dated`, so that a bad date is reported below and not
            // confused with a failed search.
            dated = takeReferenceDate().isValid();
            if (dated)
                listBy(conditions());
        }))
        return;
    if (!dated) {
        ui::message(messages::kDateInvalid, messages::kInputErrorTitle, ui::Icon::Critical);
        return;
    }
    m_list->presentFound();
}

// ---- Handing the list over -------------------------------------------------

void frmJinjiSiborikomi::forward(ListScope scope)
{
    // Asked for in both scopes: a negative row ends the hand-over even when the whole list was to
    // go.
    const int row = m_list->rowToProcess();
    if (row < 0)
        return;
    // This is the date in the box now, which may differ from the one the list was made for. The
    // employees stay those listed, but their postings are built at this date.
    const QDate date = takeReferenceDate();
    if (!date.isValid()) {
        ui::message(messages::kDateInvalid, messages::kInputErrorTitle, ui::Icon::Critical);
        return;
    }
    // The chosen employee, for one alone; the context hears of it only as a
    // personnel form opens for that employee.
    const QString code = scope == ListScope::OneEmployee ? m_list->code(row) : QString();
    // The whole list is written to 社員絞込 even when one employee is handed over; `scope` and `code`
    // single that one out afterwards.
    const QStringList codes = m_list->codes();
    // The narrowed employees and their postings at the date, written in the
    // worker of the purpose's wait.
    const Preparation prepare = [this, codes, scope, date, code] {
        // Has to precede buildPostings(), which for AllListed takes its employees from the table
        // filled here. In the other order it would build the postings of the previous selection.
        m_store.fillNarrowedEmployees(codes);
        // Only these three outputs print postings, so the other purposes go without the snapshot.
        if (m_purpose == SearchPurpose::LedgerReport || m_purpose == SearchPurpose::RetirementPlanList ||
            m_purpose == SearchPurpose::EmployeeExcel)
            m_store.buildPostings(scope, date, code);
    };
    // When the purpose fails, the list and its current row are left as they were.
    if (!guarded(this, [&] { runPurpose(scope, date, code, prepare); }))
        return;
    // The record and retirement forms change employees (a code, a deletion,
    // a retirement): the list names none that is gone once they close.
    if (m_purpose == SearchPurpose::RecordEdit || m_purpose == SearchPurpose::Retirement)
        relist(m_list->code(row));
    else
        m_list->setCurrentRow(row);
}

// Lists the employees the conditions find, and keeps them for listing again.
void frmJinjiSiborikomi::listBy(const personnel::SearchConditions& searched)
{
    // The query runs in the worker, and the grid is bound after its result has come back.
    // `searched` is captured by reference, so it has to live until then.
    m_list->bind(ui::runInWorker(this, ui::kWorkWait, [&] { return m_store.list(searched); }));
    // Set last, so that a query that throws leaves m_listed describing the list still shown.
    // Called from relist(), `searched` is m_listed's own value and the assignment changes nothing.
    m_listed = searched;
}

void frmJinjiSiborikomi::relist(const QString& current)
{
    // Without an earlier list there are no conditions to repeat. The fields may have been edited
    // since, which is why the kept conditions are used and not conditions().
    if (!m_listed || !guarded(this, [&] { listBy(*m_listed); }))
        return;
    // If `current` is no longer listed, indexOf() gives -1 and max(-1, 0) selects the first row.
    // An empty list has no row to select.
    if (m_list->rowCount() > 0)
        m_list->setCurrentRow(std::max(int(m_list->codes().indexOf(current)), 0));
}

void frmJinjiSiborikomi::runPurpose(ListScope scope, const QDate& date, const QString& code, const Preparation& prepare)
{
    using namespace personnel;
    // Without a purpose the preparation is not run either, so no table is written.
    if (!m_purpose)
        return;
    db::CompanyConnection& conn = shell::companyConnection();
    const QString company = shell::panelText(shell::Panel::CompanyNamePanel);
    // A reference into the shared context: what is assigned through it below is what the opened
    // form finds there.
    context::PersonnelContext& employee = context::current().personnel;
    switch (*m_purpose) {
    case SearchPurpose::LedgerReport:
    case SearchPurpose::RetirementPlanList: {
        // The two reports differ here in their title alone; query, date column and heading line
        // are the same.
        const QString title =
            *m_purpose == SearchPurpose::LedgerReport ? QStringLiteral("社員台帳") : QStringLiteral("退職予定者一覧");
        const EmployeeList list{title, employeeListQuery(scope, code, ListDate::Hire, Standing::Current),
                                ListDate::Hire, referenceDateLine(date)};
        showListReport(ui::runInWorker(this, ui::kListWait,
                                       [&] {
                                           // Runs in the same worker call as the reading and
                                           // before it, so the document is made from the tables
                                           // just written. If it throws, no document is read.
                                           prepare();
                                           return employeeListDocument(conn, list, company);
                                       }),
                       this);
        break;
    }
    case SearchPurpose::FamilyReport:
        showListReport(ui::runInWorker(this, ui::kListWait,
                                       [&] {
                                           prepare();
                                           return familyListDocument(conn, scope, code, company);
                                       }),
                       this);
        break;
    case SearchPurpose::QualificationReport:
        showListReport(ui::runInWorker(this, ui::kListWait,
                                       [&] {
                                           prepare();
                                           return qualificationListDocument(conn, scope, code, company);
                                       }),
                       this);
        break;
    case SearchPurpose::RecordEdit:
        // The tables are written before the context is touched, so a failure here leaves the
        // context unchanged and opens no form.
        ui::runInWorker(this, ui::kWorkWait, prepare);
        employee.recordOpening =
            scope == ListScope::AllListed ? context::RecordOpening::Narrowed : context::RecordOpening::OneEmployee;
        // For a narrowed list the employee code in the context keeps its former value;
        // recordOpening tells the two cases apart.
        if (scope == ListScope::OneEmployee)
            employee.employeeCode = code;
        forms::open(forms::name::frmRireki, this);
        break;
    case SearchPurpose::Retirement:
        // Leaves before the preparation, so a whole list neither writes the tables nor opens the
        // retirement form.
        if (scope != ListScope::OneEmployee)
            break;
        ui::runInWorker(this, ui::kWorkWait, prepare);
        employee.recordOpening = context::RecordOpening::OneEmployee;
        employee.employeeCode = code;
        forms::open(forms::name::frmJinjiTaisyokusyori, this);
        break;
    case SearchPurpose::EmployeeExcel:
    case SearchPurpose::FamilyExcel:
    case SearchPurpose::QualificationExcel:
        sendSheet(scope, date, code, prepare);
        break;
    case SearchPurpose::RetireeList:
    case SearchPurpose::Reinstatement:
        break; // the retiree search's purposes
    }
}

void frmJinjiSiborikomi::sendSheet(ListScope scope, const QDate& date, const QString& code, const Preparation& prepare)
{
    using namespace personnel;
    db::CompanyConnection& conn = shell::companyConnection();
    // Reached only from the switch in runPurpose(), after the test that a purpose is set; a call
    // from elsewhere would need that test first.
    const SearchPurpose purpose = *m_purpose;
    // `conn` and `prepare` are held by reference, so this function object must not be kept beyond
    // the present call.
    const auto read = [&conn, &prepare, purpose, scope, code] {
        prepare();
        return purpose == SearchPurpose::EmployeeExcel ? employeeSheet(conn, scope, code)
               : purpose == SearchPurpose::FamilyExcel ? familySheet(conn, scope, code)
                                                       : qualificationSheet(conn, scope, code);
    };
    // The date goes to the export only. The sheet functions take none, as the postings of the
    // employee sheet were already built at that date by the preparation.
    sheets::exportSheet(this, read, conn.files().folderPath, date);
}
