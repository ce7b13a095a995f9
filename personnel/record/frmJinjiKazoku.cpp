/*
 * Shows one employee's family members, one row at a time in the inputs, and lets a row be added,
 * changed or deleted. The constructor builds the inputs and the grid, then load reads the
 * switches, the relationship master and the rows. Browsing goes through showRow; an edit starts in
 * beginEdit, is checked field by field in validateFamilyField and ends in inputsToSave, which
 * returns the write as a closure for the base frame. The switches run through all of this: an item
 * switched off in them is neither enterable nor, for the text fields, shown or written. The
 * relationship code is the key of a row.
 */
#include "personnel/record/frmJinjiKazoku.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "formkit/Guarded.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "personnel/record/CodeOptions.h"
#include "personnel/record/Reading.h"
#include "personnel/record/ReadingModeFrame.h"
#include "personnel/record/RecordFields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Style.h"
#include "platform/ui/Views.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTableView>

using namespace personnel;

namespace {

const RecordFormDesign kDesign{QStringLiteral("frmJinjiKazoku"), QStringLiteral("家族情報"), 5775, 7035, 1500, 3003};
const EmployeeBannerDesign kBanner{1275, 1500, 1155, 2895, QStringLiteral("社員氏名")};

// The grid's visible columns (twips); the others are hidden.
const QList<double> kGridWidths = {0, 0, 0, 1875, 0, 0, 1350};

// One option group: its title, the captions of codes 1 to 3 in that order, and the column its code
// is read from and written to.
struct GroupDesign {
    const char* title;
    const char* captions[3];
    int column;
    const char* switchName; // "" when the item has no switch
};
// The position in this table is the group's number: entry g becomes m_groups[g] and takes its
// column and switch from here. The eventFilter treats number 3 as the last group, so a reordering
// has to be carried over there.
const GroupDesign kGroups[4] = {{"性別", {"－", "男", "女"}, kKazokuSex, "性別"},
                                {"扶養", {"－", "扶養", "非扶養"}, kKazokuDependant, ""},
                                {"同居", {"－", "同居", "別居"}, kKazokuTogether, "同居"},
                                {"障害", {"－", "有", "無"}, kKazokuDisability, "障害"}};

// Qt gives the main key and the keypad key different codes, so both are tested.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

frmJinjiKazoku::frmJinjiKazoku(QWidget* parent)
    : EmployeeRowsFrame(kDesign, kBanner, parent),
      m_store(shell::companyConnection(), context::current().personnel.employeeCode)
{
    // The order matters. buildGroups continues the tab order from m_birth, and setInputsEnabled
    // reaches into the groups and the fields, so they must exist first. The switches are not read
    // yet at that point, which does no harm because false decides the result before a switch is
    // asked. The grid is attached before load hands it rows.
    buildFields();
    buildGroups();
    auto* grid = new ui::TableView(this);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    grid->setAccessibleName(QStringLiteral("家族一覧"));
    ui::setGeometryTwips(grid, 480, 4020, 4875, 2355);
    attachGrid(grid, kGridWidths);
    setInputsEnabled(false);
    load();
}

QLineEdit* frmJinjiKazoku::textField(int index) const
{
    // Indexes other than 2, 3 and 6 give nullptr, so a caller looping over a range has to test the
    // result.
    switch (index) {
    case 2:
        return m_name;
    case 3:
        return m_kana;
    case 6:
        return m_birth;
    default:
        return nullptr;
    }
}

void frmJinjiKazoku::buildFields()
{
    auto textBox = [this](int index, const QString& caption, double top, double captionTop, double width) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtFields(%1)").arg(index));
        ui::setGeometryTwips(box, 1440, top, width, 285);
        fieldCaption(this, caption, box, 120, captionTop, 1215);
        selectAllOnFocus(box);
        ui::enterMovesToNext(box);
        // The box is captured by value because the local pointer is gone when the guard runs.
        // validateFamilyField recognises it by comparing it with m_name, m_kana and m_birth, which
        // are assigned once this lambda has returned.
        guardField(box, [this, box] { return validateFamilyField(box); });
        return box;
    };
    m_name = textBox(2, QStringLiteral("氏名:"), 780, 840, 2895);
    m_kana = textBox(3, QStringLiteral("フリガナ:"), 1140, 1200, 2895);
    captureReading(m_name, m_kana);

    m_readingMode = new ReadingModeFrame(this, {90, 1080, 2430}, 255);
    ui::setTextColour(m_readingMode, QColor(0, 0, 255)); // the options take it too
    ui::setGeometryTwips(m_readingMode, 1440, 1455, 3855, 525);

    m_relation = new MasterCombo(this);
    m_relation->setObjectName(QStringLiteral("DataCombo1"));
    ui::setGeometryTwips(m_relation, 1440, 2040, 3135, 300);
    fieldCaption(this, QStringLiteral("続柄:"), m_relation, 120, 2100, 1215);
    ui::enterMovesToNext(m_relation);
    guardField(m_relation, [this] { return validateFamilyField(m_relation); });

    m_birth = textBox(6, QStringLiteral("生年月日:"), 2400, 2460, 1695);
    ui::dateBox(m_birth);
    fieldHint(m_birth, QStringLiteral("入力例： 2000/4/1"), 3300, 2460, 1800)->setObjectName(QStringLiteral("Label3"));
    // Name, reading and its format, relation, birth date: as they stand.
    QWidget* previous = m_name;
    // Each call places one widget directly after the one before, so the pairs must be linked in
    // sequence. The casts give the braced list a single element type. The chain ends at the birth
    // date, where buildGroups picks it up.
    for (QWidget* next :
         {static_cast<QWidget*>(m_kana), static_cast<QWidget*>(m_readingMode->modeOption(0)),
          static_cast<QWidget*>(m_readingMode->modeOption(1)), static_cast<QWidget*>(m_readingMode->modeOption(2)),
          static_cast<QWidget*>(m_relation), static_cast<QWidget*>(m_birth)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void frmJinjiKazoku::buildGroups()
{
    QWidget* previous = m_birth;
    for (int g = 0; g < 4; ++g) {
        QStringList captions;
        for (const char* caption : kGroups[g].captions)
            captions << QString::fromUtf8(caption);
        auto* group = new CodeOptionGroup(QString::fromUtf8(kGroups[g].title), captions, this);
        group->setObjectName(QStringLiteral("Frame1(%1)").arg(g));
        // The groups start 1260 twips apart and are 1035 wide, which leaves gaps of 225: group 0
        // starts at 480, group 3 at 480 + 3 * 1260 = 4260 and ends at 5295.
        ui::setGeometryTwips(group, 480 + 1260 * g, 2820, 1035, 1155);
        group->placeButtons({120, 120, 120}, {240, 540, 840}, 860);
        for (int code = 1; code <= 3; ++code) {
            setTabOrder(previous, group->option(code));
            previous = group->option(code);
        }
        m_groups[g] = group;
    }
}

void frmJinjiKazoku::load()
{
    guarded(this, [&] {
        // Read before the rows, because showRow and the greying below ask switchOn.
        m_switches = m_store.switches();
        m_relation->setList(m_store.relations(), kazokuColumn(kKazokuRelation));
        setRows(m_store.rows());
        setGridRows(m_store.gridRows());
        // A switched-off item shows nothing and is not entered.
        const std::pair<QLineEdit*, QString> switched[] = {{m_name, QStringLiteral("氏名")},
                                                           {m_kana, QStringLiteral("フリガナ")},
                                                           {m_birth, QStringLiteral("生年月日")}};
        for (const auto& [box, item] : switched) {
            if (!switchOn(item))
                ui::greyField(box);
        }
    });
    // Runs whether or not the reading succeeded; without a current row showRow blanks the text
    // fields.
    openOnFirstRow();
}

// An item without a switch is always on.
bool frmJinjiKazoku::switchOn(const QString& name) const
{
    return name.isEmpty() || m_switches.on(name);
}

void frmJinjiKazoku::showRow()
{
    const bool any = hasCurrentRow();
    const db::Recordset& row = rows();
    // With no current row each column reads as an invalid QVariant, which turns into an empty
    // text, so the same lines serve an empty list.
    auto value = [&](int column) { return any ? row.field(column) : QVariant(); };
    showStoredText(m_name, switchOn(QStringLiteral("氏名")) ? value(kKazokuName).toString() : QString());
    showStoredText(m_kana, switchOn(QStringLiteral("フリガナ")) ? value(kKazokuKana).toString() : QString());
    showStoredText(m_birth, switchOn(QStringLiteral("生年月日")) ? shownDate(value(kKazokuBirth)) : QString());
    m_relation->setCode(value(kKazokuRelation));
    // The groups take the stored code even when their switch is off, unlike the text fields.
    // inputsToSave writes the code of each group regardless of the switch, so a blank shown here
    // would replace the stored value at the next save.
    for (int g = 0; g < 4; ++g)
        m_groups[g]->setValue(value(kGroups[g].column));
}

void frmJinjiKazoku::clearForNewRow()
{
    m_name->clear();
    m_kana->clear();
    m_birth->clear();
    m_relation->clearChoice();
    // A new row starts on code 1, the option captioned "－", in the four groups.
    for (CodeOptionGroup* group : m_groups)
        group->setValue(QStringLiteral("1"));
}

bool frmJinjiKazoku::beginEdit()
{
    // Both are copied now because the checks and the update need the row as it was before the user
    // typed. The relationship goes into inputState, the whole row into m_store.update. A current
    // row is required.
    m_relationAtEditStart = rows().text(kKazokuRelation);
    m_rowAtEdit = m_store.rowAsRead(rows(), rows().position());
    return true;
}

void frmJinjiKazoku::setInputsEnabled(bool enabled)
{
    // A switched-off item stays disabled during an edit too; the relationship has no switch, being
    // the key.
    m_name->setEnabled(enabled && switchOn(QStringLiteral("氏名")));
    m_kana->setEnabled(enabled && switchOn(QStringLiteral("フリガナ")));
    m_birth->setEnabled(enabled && switchOn(QStringLiteral("生年月日")));
    m_relation->setEnabled(enabled);
    for (int g = 0; g < 4; ++g)
        m_groups[g]->setButtonsEnabled(enabled && switchOn(QString::fromUtf8(kGroups[g].switchName)));
}

QWidget* frmJinjiKazoku::firstInput() const
{
    // The answer depends on the enabled state, so the inputs must be enabled first; asked while
    // they are disabled, it gives the relationship. With the name switched off and the reading on,
    // it gives the reading.
    for (QWidget* field : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_kana)}) {
        if (field->isEnabled())
            return field;
    }
    return m_relation;
}

FamilyInputState frmJinjiKazoku::inputState() const
{
    // The first value tells whether there is a row to check at all. With no rows it is false while
    // browsing, and true once the form has left browsing, as when the first member is being
    // entered.
    return {rowCount() > 0 || !browsing(), editingRecord(), addingRecord(), m_relationAtEditStart};
}

// Returns true when the input was refused and the refusal shown, false when the field may be left.
// A control it does not know is never refused.
bool frmJinjiKazoku::validateFamilyField(QWidget* control)
{
    const FamilyInputState state = inputState();
    if (control == m_name)
        return showRefusal(
            familyNameRefused(m_name->text(), switchOn(QStringLiteral("氏名")), state, QStringLiteral("･･･氏名")));
    if (control == m_kana)
        return showRefusal(familyNameRefused(m_kana->text(), switchOn(QStringLiteral("フリガナ")), state,
                                             QStringLiteral("･･･フリガナ")));
    if (control == m_relation) {
        // The code is read here, in the window's own thread, because widgets must not be touched
        // from a worker. The lambda borrows it and the state by reference, which holds since the
        // result is used before this block ends.
        const QVariant relation = m_relation->code();
        return showRefusal(lookUpInWorker([&] { return relationRefused(m_store, relation, state); }));
    }
    if (control == m_birth)
        return showRefusal(familyBirthRefused(m_birth->text(), switchOn(QStringLiteral("生年月日")), state));
    return false;
}

RowSave frmJinjiKazoku::inputsToSave()
{
    // Switched-off text items are left out of the map. showRow has blanked their boxes, so
    // including them would write an empty value over a stored name, reading or birth date that the
    // user never saw.
    QVariantMap values;
    if (switchOn(QStringLiteral("氏名")))
        values.insert(kazokuColumn(kKazokuName), storedText(m_name->text()));
    if (switchOn(QStringLiteral("フリガナ")))
        values.insert(kazokuColumn(kKazokuKana), storedText(m_kana->text()));
    if (switchOn(QStringLiteral("生年月日")))
        values.insert(kazokuColumn(kKazokuBirth), storedDate(m_birth->text()));
    const QVariant relation = m_relation->code();
    values.insert(kazokuColumn(kKazokuRelation), relation);
    for (int g = 0; g < 4; ++g)
        values.insert(kazokuColumn(kGroups[g].column), m_groups[g]->value());
    // The values are captured by copy, so later changes in the inputs do not reach the write. The
    // row from beginEdit is read through this when the closure runs, so the form must still exist
    // and no other edit may have begun. The relationship returned beside it is the saved row's
    // value in keyColumn.
    if (addingRecord())
        return {relation, [this, values] { return m_store.insert(values); }};
    return {relation, [this, values] { return m_store.update(m_rowAtEdit, values); }};
}

RecordRows frmJinjiKazoku::readRows()
{
    return {m_store.rows(), m_store.gridRows()};
}

QString frmJinjiKazoku::keyColumn() const
{
    return kazokuColumn(kKazokuRelation);
}

QString frmJinjiKazoku::deletionQuestion() const
{
    // The row as stored: its name shows even where the name is switched off,
    // and a relationship missing from the master shows by its code.
    const QString relation = m_relation->empty() ? rows().text(kKazokuRelation) : m_relation->currentText();
    // Both texts go into one arg call, which replaces the markers in a single pass; chained calls
    // would also replace a "%2" that happened to stand in the relationship's text.
    return QStringLiteral("続柄『%1』%2 の家族情報を削除します。\nよろしいですか。")
        .arg(relation, rows().text(kKazokuName));
}

std::function<MaybeRefusal()> frmJinjiKazoku::shownRowDeletion()
{
    // The row is read when the function is made, not when it runs, so a later move to another row
    // does not change which member is deleted.
    return [this, read = m_store.rowAsRead(rows(), rows().position())] { return m_store.remove(read); };
}

// Enter in the last group (障害) goes back to the first field that can take
// the focus: the name, else the reading, else the relationship.
void frmJinjiKazoku::enterFromLastGroup()
{
    if (m_name->isEnabled() && m_kana->isEnabled())
        focusNextChild();
    else if (m_name->isEnabled())
        m_name->setFocus(Qt::TabFocusReason);
    else if (m_kana->isEnabled())
        m_kana->setFocus(Qt::TabFocusReason);
    else
        m_relation->setFocus(Qt::TabFocusReason);
}

bool frmJinjiKazoku::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast to QKeyEvent is valid for key events alone.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        for (int code = 1; code <= 3; ++code) {
            if (watched == m_groups[3]->option(code)) {
                enterFromLastGroup();
                // Reports the key as handled, so that Enter does not also trigger the ordinary
                // step to the next field.
                return true;
            }
        }
    }
    return RecordFrame::eventFilter(watched, event);
}
