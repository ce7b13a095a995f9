/*
 * Shows one employee's qualifications and licences and lets a row be added, changed or deleted,
 * with the qualification code as the key. load reads the birth date, the switch for the
 * acquisition date, the master list and the rows, in that order, and showRow then fills the inputs
 * from the current row. beginEdit keeps the row as it stood, validateQualificationField checks the
 * qualification and the date on the way, and inputsToSave returns an insert or an update for the
 * base frame to run. Where the date is switched off, it is neither shown, entered nor written.
 */
#include "personnel/record/frmJinjiSikaku.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "formkit/Guarded.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "personnel/record/CodeOptions.h"
#include "personnel/record/RecordFields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionGroups.h"
#include "platform/ui/Style.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace personnel;

namespace {

const RecordFormDesign kDesign{
    QStringLiteral("frmJinjiSikaku"), QStringLiteral("資格・免許保有状況"), 5775, 7035, 1500, 3006};
const EmployeeBannerDesign kBanner{1215, 1500, 1635, 3015, QStringLiteral("社員氏名")};

// The grid's visible columns (twips); the others are hidden.
const QList<double> kGridWidths = {0, 1875, 1350};

} // namespace

frmJinjiSikaku::frmJinjiSikaku(QWidget* parent)
    : EmployeeRowsFrame(kDesign, kBanner, parent),
      m_store(shell::companyConnection(), context::current().personnel.employeeCode)
{
    buildFields();
    auto* grid = new ui::TableView(this);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    grid->setAccessibleName(QStringLiteral("資格・免許一覧"));
    ui::setGeometryTwips(grid, 1440, 2040, 3795, 4275);
    attachGrid(grid, kGridWidths);
    // Needs the widgets from buildFields, and comes before the switch is read: with false as
    // argument the switch has no say in the result.
    setInputsEnabled(false);
    load();
}

void frmJinjiSikaku::buildFields()
{
    m_qualification = new MasterCombo(this);
    m_qualification->setObjectName(QStringLiteral("DataCombo1"));
    ui::setGeometryTwips(m_qualification, 1440, 780, 3135, 300);
    fieldCaption(this, QStringLiteral("資格・免許:"), m_qualification, 120, 810, 1215);
    ui::enterMovesToNext(m_qualification);
    // The guard asks for the field through the member, so it follows whatever m_qualification
    // points to when the focus leaves.
    guardField(m_qualification, [this] { return validateQualificationField(m_qualification); });

    m_acquired = new QLineEdit(this);
    m_acquired->setObjectName(QStringLiteral("Text1"));
    ui::setGeometryTwips(m_acquired, 1440, 1140, 1755, 285);
    fieldCaption(this, QStringLiteral("取得年月日:"), m_acquired, 120, 1170, 1215);
    fieldHint(m_acquired, QStringLiteral("入力例： 2000/4/1"), 3300, 1200, 1800);
    selectAllOnFocus(m_acquired);
    ui::dateBox(m_acquired);
    ui::enterMovesToNext(m_acquired);
    guardField(m_acquired, [this] { return validateQualificationField(m_acquired); });

    // Codes 1 to 3 are the captions in this order; the same numbers pick the options for the
    // captions and the tab order below.
    m_necessity =
        new CodeOptionGroup(QString(), {QStringLiteral("－"), QStringLiteral("有"), QStringLiteral("無")}, this);
    m_necessity->setObjectName(QStringLiteral("Frame1"));
    ui::setGeometryTwips(m_necessity, 1440, 1380, 3075, 435);
    m_necessity->placeButtons({120, 1080, 2100}, {120, 120, 120}, 900);
    // The frame has no caption of its own: its options are captioned from beside it.
    QLabel* necessityCaption = fieldCaption(this, QStringLiteral("業務必要性:"), nullptr, 120, 1470, 1215);
    ui::captionOptions(necessityCaption, {m_necessity->option(1), m_necessity->option(2), m_necessity->option(3)});

    // Never made visible. It carries the birth date as text, while the check of the acquisition
    // date uses m_birthDate.
    m_birthDateLabel = new QLabel(this);
    m_birthDateLabel->setObjectName(QStringLiteral("Label4"));
    m_birthDateLabel->hide();
    setTabOrder(m_qualification, m_acquired);
    setTabOrder(m_acquired, m_necessity->option(1));
}

void frmJinjiSikaku::load()
{
    guarded(this, [&] {
        // The birth date comes from the stored record, not from the caller.
        const QVariant birth = m_store.birthDate();
        // Kept as a date for acquisitionDateRefused, which compares input against it; the label
        // gets the display form of the same value.
        m_birthDate = db::dates::parse(birth.toString());
        m_birthDateLabel->setText(shownDate(birth));
        // Must come before the rows, since showRow decides by this switch whether the date
        // appears.
        m_switch = m_store.acquisitionSwitch();
        m_qualification->setList(m_store.qualifications(), sikakuColumn(kSikakuQualification));
        setRows(m_store.rows());
        setGridRows(m_store.gridRows());
        if (!dateSwitchOn())
            ui::greyField(m_acquired);
    });
    openOnFirstRow();
}

bool frmJinjiSikaku::dateSwitchOn() const
{
    // This form has one switched item, so its switch is asked by position instead of by name.
    return m_switch.on(0);
}

void frmJinjiSikaku::showRow()
{
    const bool any = hasCurrentRow();
    const db::Recordset& row = rows();
    // Without a current row this gives an invalid QVariant for the columns, so an empty list
    // clears the date box.
    auto value = [&](int column) { return any ? row.field(column) : QVariant(); };
    m_qualification->setCode(value(kSikakuQualification));
    showStoredText(m_acquired, dateSwitchOn() ? shownDate(value(kSikakuAcquired)) : QString());
    m_necessity->setValue(value(kSikakuNecessity));
}

void frmJinjiSikaku::clearForNewRow()
{
    m_qualification->clearChoice();
    m_acquired->clear();
    // Code 1 is the option "－", so a new row makes no statement about necessity until the user
    // chooses.
    m_necessity->setValue(QStringLiteral("1"));
}

bool frmJinjiSikaku::beginEdit()
{
    // Taken before the user types: the code lets the check know which qualification the row had,
    // and the row goes to m_store.update. Both need a current row.
    m_qualificationAtEditStart = rows().text(kSikakuQualification);
    m_rowAtEdit = m_store.rowAsRead(rows(), rows().position());
    return true;
}

void frmJinjiSikaku::setInputsEnabled(bool enabled)
{
    m_qualification->setEnabled(enabled);
    // The date is the one input with a switch, so it can stay disabled while the other two are
    // open.
    m_acquired->setEnabled(enabled && dateSwitchOn());
    m_necessity->setButtonsEnabled(enabled);
}

QWidget* frmJinjiSikaku::firstInput() const
{
    // The qualification has no switch, so it can take the focus whenever the inputs are enabled.
    return m_qualification;
}

QualificationInputState frmJinjiSikaku::inputState() const
{
    // The first value is false for an empty list that is merely being browsed, where there is
    // nothing to check; adding the first row makes it true although rowCount is still 0.
    return {rowCount() > 0 || !browsing(), editingRecord(), addingRecord(), m_qualificationAtEditStart};
}

// True means the input was refused and the message shown; a control other than the two fields
// gives false.
bool frmJinjiSikaku::validateQualificationField(QWidget* control)
{
    if (control == m_qualification) {
        // The combo is read before the lookup starts, because the lambda runs in a worker, where
        // widgets are off limits; it sees just the copied code and state.
        const QVariant qualification = m_qualification->code();
        const QualificationInputState state = inputState();
        return showRefusal(lookUpInWorker([&] { return qualificationRefused(m_store, qualification, state); }));
    }
    if (control == m_acquired)
        return showRefusal(acquisitionDateRefused(m_acquired->text(), dateSwitchOn(), m_birthDate, inputState()));
    return false;
}

RowSave frmJinjiSikaku::inputsToSave()
{
    QVariantMap values;
    const QVariant qualification = m_qualification->code();
    values.insert(sikakuColumn(kSikakuQualification), qualification);
    values.insert(sikakuColumn(kSikakuNecessity), m_necessity->value());
    // A switched-off date is left out instead of being written as empty, so an update leaves the
    // stored date alone.
    if (dateSwitchOn())
        values.insert(sikakuColumn(kSikakuAcquired), storedDate(m_acquired->text()));
    // The closure holds its own copy of the values, but reads m_rowAtEdit through the form at the
    // time it runs. An added row has no earlier state, hence the plain insert.
    if (addingRecord())
        return {qualification, [this, values] { return m_store.insert(values); }};
    return {qualification, [this, values] { return m_store.update(m_rowAtEdit, values); }};
}

RecordRows frmJinjiSikaku::readRows()
{
    return {m_store.rows(), m_store.gridRows()};
}

QString frmJinjiSikaku::keyColumn() const
{
    return sikakuColumn(kSikakuQualification);
}

QString frmJinjiSikaku::deletionQuestion() const
{
    // A qualification missing from the master shows by its code.
    const QString shown = m_qualification->empty() ? rows().text(kSikakuQualification) : m_qualification->currentText();
    return QStringLiteral("『%1』を削除します。\nよろしいですか。").arg(shown);
}

std::function<MaybeRefusal()> frmJinjiSikaku::shownRowDeletion()
{
    // The row to delete is fixed here, before the function is run, and travels inside it.
    return [this, read = m_store.rowAsRead(rows(), rows().position())] { return m_store.remove(read); };
}
