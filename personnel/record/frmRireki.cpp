#include "personnel/record/frmRireki.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "common/StoredRow.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "personnel/record/CodeOptions.h"
#include "personnel/record/Reading.h"
#include "personnel/record/ReadingModeFrame.h"
#include "personnel/record/RecordFields.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Style.h"
#include "platform/ui/Views.h"
#include "platform/ui/Wait.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <array>

using namespace personnel;

namespace {

const RecordFormDesign kDesign{QStringLiteral("frmRireki"), QStringLiteral("履歴書"), 10410, 7035, 5800, 3028};

// The grid's visible columns (twips); the others are hidden.
const QList<double> kGridWidths = {1000, 1500, 1500};

const char* const kTextCaptions[kTextFieldCount] = {
    "社員Code:", "氏名:", "フリガナ:", "生年月日:", "入社日:", "郵便番号:", "住所１:", "住所２:", "ｔｅｌ:", "fax:"};
const double kCaptionTops[kTextFieldCount] = {240, 660, 1020, 3240, 3600, 3960, 4320, 4680, 5040, 5400};
const double kFieldTops[kTextFieldCount] = {240, 600, 960, 3180, 3540, 3900, 4260, 4620, 4980, 5340};

double fieldWidth(int index)
{
    switch (index) {
    case 1:
    case 2:
        return 2895;
    case 6:
    case 7:
        return 3795;
    default:
        return 1695;
    }
}

const char* const kChoiceCaptions[4] = {"最終学歴:", "出身地:", "住宅区分:", "採用区分:"};

// The switch (column of the input-switch row) of text fields 5 to 9 and of
// choice fields 1 to 8; -1 for a field without a switch.
int textSwitch(int field)
{
    return field >= 5 ? field - 3 : -1;
}
int choiceSwitch(int combo)
{
    return combo >= 1 ? combo + 6 : -1;
}

struct GroupDesign {
    const char* title;
    const char* captions[3];
    double left;
};
const GroupDesign kGroups[3] = {{"性別", {"－", "男", "女"}, 1020},
                                {"婚姻区分", {"－", "既婚", "未婚"}, 2340},
                                {"世帯主区分", {"－", "世帯主", "非世帯主"}, 3660}};
const int kGroupColumns[3] = {kColSex, kColMarital, kColHousehold};

} // namespace

frmRireki::frmRireki(QWidget* parent)
    : RecordFrame(kDesign, parent), m_store(shell::companyConnection()),
      m_mode(context::current().personnel.recordOpening), m_oneCode(context::current().personnel.employeeCode)
{
    buildFields();
    buildGroups();
    buildChoices();
    auto* grid = new ui::TableView(this);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    grid->setAccessibleName(QStringLiteral("社員一覧"));
    ui::setGeometryTwips(grid, 5460, 3720, 4635, 2115);
    attachGrid(grid, kGridWidths);
    buildSubTablePanel();
    setTabOrderOfFields();
    setInputsEnabled(false);
    load();
}

// Name and reading, the three groups, then the dates and the contact fields,
// then the choices.
void frmRireki::setTabOrderOfFields()
{
    QList<QWidget*> order{m_textFields[0], m_textFields[1], m_textFields[2]};
    for (int i = 0; i < 3; ++i)
        order << m_readingMode->modeOption(i);
    for (CodeOptionGroup* group : m_groups) {
        for (int code = 1; code <= 3; ++code)
            order << group->option(code);
    }
    for (int i = 3; i < kTextFieldCount; ++i)
        order << m_textFields[i];
    for (MasterCombo* combo : m_combos)
        order << combo;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmRireki::buildFields()
{
    for (int i = 0; i < kTextFieldCount; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtFields(%1)").arg(i));
        ui::setGeometryTwips(box, 1140, kFieldTops[i], fieldWidth(i), 285);
        m_captionLabels[i] = fieldCaption(this, QString::fromUtf8(kTextCaptions[i]), box, 120, kCaptionTops[i], 975);
        selectAllOnFocus(box);
        ui::enterMovesToNext(box);
        guardField(box, [this, i] { return textFieldRefused(i); });
        m_textFields[i] = box;
    }
    m_textFields[0]->setMaxLength(6);
    ui::acceptDigitsOnly(m_textFields[0]);
    ui::dateBox(m_textFields[3]);
    ui::dateBox(m_textFields[4]);
    connect(m_textFields[0], &QLineEdit::textEdited, this, &frmRireki::codeTyped);
    connect(m_textFields[3], &QLineEdit::textChanged, this, &frmRireki::showAges);
    connect(m_textFields[4], &QLineEdit::textChanged, this, &frmRireki::showAges);
    captureReading(m_textFields[1], m_textFields[2]);

    fieldHint(m_textFields[0], QStringLiteral("数字で1～999999"), 2940, 300, 1500);
    fieldHint(m_textFields[3], QStringLiteral("入力例： 1960/4/1"), 2940, 3240, 1800);
    fieldHint(m_textFields[4], QStringLiteral("入力例： 1990/4/1"), 2940, 3600, 1800);

    m_readingMode = new ReadingModeFrame(this, {120, 1140, 2550}, 255);
    ui::setGeometryTwips(m_readingMode, 1020, 1260, 3915, 525);

    auto* ages = new QGroupBox(QStringLiteral("年齢＆勤続年数"), this);
    ages->setAccessibleName(ages->title());
    ui::setGeometryTwips(ages, 1140, 5760, 3555, 555);
    QLabel* ageCaption = fieldCaption(ages, QStringLiteral("年齢："), nullptr, 60, 240, 700);
    m_age = new QLabel(ages);
    m_age->setObjectName(QStringLiteral("Label5"));
    ui::captionedData(ageCaption, m_age);
    ui::setGeometryTwips(m_age, 840, 240, 600, 255);
    QLabel* serviceCaption = fieldCaption(ages, QStringLiteral("勤続年数："), nullptr, 1560, 240, 1100);
    m_service = new QLabel(ages);
    m_service->setObjectName(QStringLiteral("Label6"));
    ui::captionedData(serviceCaption, m_service);
    ui::setGeometryTwips(m_service, 2700, 240, 600, 255);
}

void frmRireki::buildGroups()
{
    for (int g = 0; g < 3; ++g) {
        const GroupDesign& design = kGroups[g];
        QStringList captions;
        for (const char* caption : design.captions)
            captions << QString::fromUtf8(caption);
        auto* group = new CodeOptionGroup(QString::fromUtf8(design.title), captions, this);
        ui::setGeometryTwips(group, design.left, 1800, 1275, 1275);
        group->placeButtons({120, 120, 120}, {300, 600, 900}, 1100);
        m_groups[g] = group;
    }
}

void frmRireki::buildChoices()
{
    for (int c = 0; c < kChoiceCount; ++c) {
        auto* combo = new MasterCombo(this);
        combo->setObjectName(QStringLiteral("DataCombo1(%1)").arg(c));
        ui::setGeometryTwips(combo, 6360, 240 + 360 * c, 3135, 300);
        const QString caption = c < 4 ? QString::fromUtf8(kChoiceCaptions[c]) : QStringLiteral("自由%1:").arg(c - 3);
        m_captionLabels[10 + c] = c < 4 ? fieldCaption(this, caption, combo, 5340, 300 + 360 * c, 975)
                                        : fieldCaption(this, caption, combo, 5100, 1740 + 360 * (c - 4), 1215);
        // The free items show their masters' names, which may repeat.
        if (c >= 4)
            m_freeItemCaptions[size_t(c - 4)] = ui::spokenCaption(combo, caption);
        ui::enterMovesToNext(combo);
        guardField(combo, [this, c] { return choiceRefused(c); });
        m_combos[c] = combo;
    }
}

void frmRireki::buildSubTablePanel()
{
    auto* subTablePanel = new QWidget(this);
    subTablePanel->setObjectName(QStringLiteral("Picture1"));
    ui::fillBackground(subTablePanel, QColor(128, 128, 128));
    ui::setGeometryTwips(subTablePanel, 6180, 6120, 3915, 915);
    auto* subTableCaption = colouredLabel(subTablePanel, QStringLiteral("サブテーブル"), Qt::white, 0, 60, 3915, 255);
    subTableCaption->setAlignment(Qt::AlignCenter);

    const struct {
        const char* caption;
        const char* form;
        double left;
    } buttons[] = {{"異動(&I)", forms::name::frmJinjiIdou2, 60},
                   {"家族(&K)", forms::name::frmJinjiKazoku, 1320},
                   {"資格・免許(&S)", forms::name::frmJinjiSikaku, 2580}};
    QPushButton** targets[] = {&m_transferButton, &m_familyButton, &m_qualificationButton};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = ui::button(subTablePanel, QString::fromUtf8(buttons[i].caption));
        button->setObjectName(QStringLiteral("Command%1").arg(i + 2));
        button->setAutoDefault(false);
        ui::setGeometryTwips(button, buttons[i].left, 360, 1215, 480);
        const QString form = QString::fromUtf8(buttons[i].form);
        connect(button, &QPushButton::clicked, this, [this, form] { openSubForm(form); });
        ui::describeBy(subTableCaption, button);
        *targets[i] = button;
    }
    // The panel stands over the right end of the two bars at the bottom (it
    // is raised again when it joins the end of the Tab ring).
    subTablePanel->raise();
    readAfterBars({subTablePanel});
}

void frmRireki::load()
{
    guarded(this, [&] {
        // The form is not up yet: the wait stands over the window it opens
        // from, and the lists are shown once every one is read.
        QStringList freeNames;
        std::array<db::Recordset, kChoiceCount> choices;
        db::Recordset rows;
        ui::runInWorker(nullptr, ui::kReadingWait, [&] {
            m_switches = m_store.switches();
            freeNames = m_store.freeMasterNames();
            choices = readChoiceLists();
            rows = m_store.list(m_mode, m_oneCode);
        });
        showChoiceLists(choices);
        setRows(rows);
        greySwitchedOff();
        const QStringList spokenNames = spokenFreeItemNames(freeNames);
        for (int n = 0; n < 5; ++n) {
            m_captionLabels[14 + n]->setText(freeNames[n]);
            ui::fitCaptionToWidth(m_captionLabels[14 + n]);
            m_freeItemCaptions[size_t(n)]->setText(ui::literalCaption(spokenNames[n]));
            m_combos[4 + n]->setAccessibleName(spokenNames[n]);
        }
    });
    openOnFirstRow();
}

std::array<db::Recordset, kChoiceCount> frmRireki::readChoiceLists()
{
    std::array<db::Recordset, kChoiceCount> lists;
    for (int c = 0; c < kChoiceCount; ++c)
        lists[size_t(c)] = m_store.choiceList(c);
    return lists;
}

// Each list keeps its choice where the list still holds its code.
void frmRireki::showChoiceLists(const std::array<db::Recordset, kChoiceCount>& lists)
{
    for (int c = 0; c < kChoiceCount; ++c)
        m_combos[c]->setList(lists[size_t(c)], RirekiStore::choiceNameColumn(c));
}

// A code chosen from a list read as the form opened may since have been
// changed or deleted in its master: the lists are read again (a few rows of
// each master, as the transfer form reads its lists as they are entered),
// and such a choice shows empty until the user chooses again.
void frmRireki::saveRefused()
{
    guarded(this, [&] { showChoiceLists(readChoiceLists()); });
}

// A field without a switch is always on.
bool frmRireki::switchOn(int switchColumn) const
{
    return switchColumn < 0 || m_switches.on(switchColumn);
}

void frmRireki::greySwitchedOff()
{
    for (int i = 5; i < kTextFieldCount; ++i) {
        if (!switchOn(textSwitch(i)))
            ui::greyField(m_textFields[i]);
    }
    for (int c = 1; c < kChoiceCount; ++c) {
        if (!switchOn(choiceSwitch(c)))
            ui::greyField(m_combos[c]);
    }
}

void frmRireki::setGroupsFromRow(const db::Recordset& row)
{
    for (int g = 0; g < 3; ++g)
        m_groups[g]->setValue(row.bof() || row.eof() ? QVariant() : row.field(kGroupColumns[g]));
}

// The list holds the code, name and reading of each employee; the fields show
// the whole row, read as the employee comes into view.
void frmRireki::showRow()
{
    m_shownRow = hasCurrentRow() ? m_store.lookup(rows().text(kColCode)) : db::Recordset();
    const db::Recordset& row = m_shownRow;
    const bool any = row.recordCount() > 0;
    for (int i = 0; i < kTextFieldCount; ++i) {
        const int column = textFieldColumn(i);
        const QVariant value = any ? row.field(column) : QVariant();
        showStoredText(m_textFields[i],
                       column == kColBirth || column == kColHire ? shownDate(value) : value.toString());
    }
    for (int c = 0; c < kChoiceCount; ++c)
        m_combos[c]->setCode(any ? row.field(choiceColumn(c)) : QVariant());
    setGroupsFromRow(row);
    showAges();
}

// Typing a new employee's code shows the three groups of the row that has
// that code, or "－" in each when none has it. While an employee is being
// edited the groups keep what the user chose.
void frmRireki::codeTyped()
{
    if (!addingRecord())
        return;
    // A look-up on every keystroke leaves the pointer as it is.
    const bool found = guarded(
        this,
        [&] {
            const db::Recordset row = m_store.lookup(m_textFields[0]->text());
            for (int g = 0; g < 3; ++g)
                m_groups[g]->setValue(row.recordCount() > 0 ? row.field(kGroupColumns[g])
                                                            : QVariant(QStringLiteral("1")));
        },
        OnError::ShowDescription, Pointer::Unchanged);
    if (!found) {
        for (CodeOptionGroup* group : m_groups)
            group->setValue(QStringLiteral("1"));
    }
}

void frmRireki::showAges()
{
    m_age->setText(wholeYearsToToday(m_textFields[3]->text()));
    m_service->setText(wholeYearsToToday(m_textFields[4]->text()));
}

void frmRireki::clearForNewRow()
{
    for (QLineEdit* box : m_textFields)
        box->clear();
    for (MasterCombo* combo : m_combos)
        combo->clearChoice();
    for (CodeOptionGroup* group : m_groups)
        group->setValue(QStringLiteral("1"));
}

bool frmRireki::beginEdit()
{
    m_codeAtEditStart = rows().text(kColCode);
    if (m_shownRow.recordCount() == 0)
        return false;
    m_rowAtEdit = RirekiStore::rowAsRead(m_shownRow);
    return true;
}

// A field the company switched off in 入力項目の設定 stays closed while a
// record is open for input: it shows what is stored and takes nothing.
void frmRireki::setInputsEnabled(bool enabled)
{
    for (int i = 0; i < kTextFieldCount; ++i)
        m_textFields[i]->setEnabled(enabled && switchOn(textSwitch(i)));
    for (int c = 0; c < kChoiceCount; ++c)
        m_combos[c]->setEnabled(enabled && switchOn(choiceSwitch(c)));
    for (CodeOptionGroup* group : m_groups)
        group->setButtonsEnabled(enabled);
}

QWidget* frmRireki::firstInput() const
{
    return m_textFields[0];
}

bool frmRireki::textFieldRefused(int index)
{
    // A switched-off field holds what was stored and cannot be corrected.
    if (!switchOn(textSwitch(index)))
        return false;
    QString text = m_textFields[index]->text();
    const RecordInputState state{rowCount(), editingRecord(), addingRecord(), m_codeAtEditStart};
    const QString birthText = m_textFields[3]->text();
    const auto check = [&] { return validatePersonnelField(m_store, index, text, birthText, state); };
    // The code's check looks it up among the employees.
    const MaybeRefusal refusal = textFieldColumn(index) == kColCode ? lookUpInWorker(check) : check();
    // A rewritten text (a code with its leading zeros) stands before its
    // refusal is shown.
    if (text != m_textFields[index]->text())
        m_textFields[index]->setText(text);
    return showRefusal(refusal);
}

bool frmRireki::choiceRefused(int index)
{
    if (!m_combos[index]->empty())
        return false;
    // The free items are named by their captions.
    return showRefusal(
        requiredChoiceRefused(index, switchOn(choiceSwitch(index)), m_captionLabels[10 + index]->text()));
}

RowSave frmRireki::inputsToSave()
{
    QVariantList values;
    for (int column = 0; column < kColRetired; ++column)
        values << QVariant();
    for (int i = 0; i < kTextFieldCount; ++i) {
        const int column = textFieldColumn(i);
        const QString text = m_textFields[i]->text();
        values[column] = column == kColBirth || column == kColHire ? storedDate(text) : storedText(text);
    }
    for (int c = 0; c < kChoiceCount; ++c)
        values[choiceColumn(c)] = m_combos[c]->code();
    for (int g = 0; g < 3; ++g)
        values[kGroupColumns[g]] = m_groups[g]->value();
    const QString code = values[kColCode].toString();
    if (addingRecord())
        return {code, [this, values] { return m_store.insert(values); }};
    return {code, [this, values, code]() {
                const MaybeRefusal refusal = m_store.update(m_rowAtEdit, values);
                // The one employee the form lists keeps being listed under
                // a new code.
                if (!refusal && m_mode == RecordOpening::OneEmployee && m_oneCode == m_codeAtEditStart)
                    m_oneCode = code;
                return refusal;
            }};
}

RecordRows frmRireki::readRows()
{
    return {m_store.list(m_mode, m_oneCode), {}};
}

QString frmRireki::keyColumn() const
{
    return rirekiColumn(kColCode);
}

QString frmRireki::deletionQuestion() const
{
    return QStringLiteral(
               "『%1』%2 を削除します。\n異動・家族・資格・免許と、評価・賃金・賞与のデータも削除されます。\nよろしいですか。")
        .arg(rows().text(kColCode), rows().text(kColName));
}

// The fields show the whole row as it was looked up when it came into view;
// an employee listed whose row was no longer found then is refused too.
std::function<MaybeRefusal()> frmRireki::shownRowDeletion()
{
    if (m_shownRow.recordCount() == 0)
        return [] { return MaybeRefusal(storedrow::deletionRefusal()); };
    return [this, read = RirekiStore::rowAsRead(m_shownRow)] { return m_store.remove(read); };
}

bool frmRireki::mayAdd() const
{
    return m_mode == RecordOpening::AllEmployees;
}

void frmRireki::browseStateChanged(bool browsing)
{
    for (QPushButton* button : {m_transferButton, m_familyButton, m_qualificationButton})
        button->setEnabled(browsing && hasCurrentRow());
}

// The employee the form opens on stands in its fields and its grid, neither
// of which has the focus: a screen reader would say the window and the
// focused option only. The employee is announced once, as a move announces
// it, after what the reader says of the window.
void frmRireki::showEvent(QShowEvent* event)
{
    RecordFrame::showEvent(event);
    if (m_openingAnnounced)
        return;
    m_openingAnnounced = true;
    announceShownRowSoon();
}

void frmRireki::openSubForm(const QString& name)
{
    if (!browsing() || !hasCurrentRow())
        return;
    context::PersonnelContext& employee = context::current().personnel;
    employee.employeeCode = m_textFields[0]->text();
    employee.employeeName = m_textFields[1]->text();
    if (name == QLatin1String(forms::name::frmJinjiIdou2))
        employee.hireDate = db::dates::parse(m_textFields[4]->text());
    forms::open(name, this);
}
