/*
 * Shows an employee's transfer history one row at a time and lets a row be added, edited or
 * deleted. The frame it derives from calls the overrides to show, clear, check and collect the
 * fields, and the store does the reading and writing. Entering a list while a row is being worked
 * on narrows it to the entries valid on the typed transfer date; showing a row brings the whole
 * lists back. The section list follows the department, and the form remembers which department it
 * was filled for. An edit keeps the row as it was read, so that the update can be compared with
 * it.
 */
#include "personnel/record/frmJinjiIdou2.h"

#include "common/Context.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "formkit/Guarded.h"
#include "formkit/LimitedTextEdit.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "personnel/record/RecordFields.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Style.h"

#include <QLabel>
#include <QLineEdit>

using namespace personnel;

namespace {

const RecordFormDesign kDesign{QStringLiteral("frmJinjiIdou2"), QStringLiteral("異動履歴"), 8715, 7035, 4360, 3002};
// The code label is a little wider than designed: six digits need 46 pixels.
const EmployeeBannerDesign kBanner{975, 1200, 720, 2955, QStringLiteral("氏名")};

constexpr int kCommentLimit = 200;

const char* const kListCaptions[kIdouListCount] = {
    "異動事由:", "社員区分:", "所属大:", "所属小:", "役職:", "職種:", "コース:"};

// The required-choice message of each list field.
QString chooseMessage(int list)
{
    return idouListName(list) + QStringLiteral("を選択してください。");
}

QString noEntryMessage(int list)
{
    return QStringLiteral("この異動日以前に設定された%1はありません。").arg(idouListName(list));
}

void refuseSection(const QString& text)
{
    ui::message(text, QStringLiteral("所属小選択エラー"), ui::Icon::Critical);
}

} // namespace

frmJinjiIdou2::frmJinjiIdou2(QWidget* parent)
    : EmployeeRowsFrame(kDesign, kBanner, parent),
      m_store(shell::companyConnection(), context::current().personnel.employeeCode),
      m_hireDate(context::current().personnel.hireDate)
{
    // The widgets must exist before load(), which fills the lists, greys fields and shows the
    // first row in them.
    buildFields();
    buildNote();
    setInputsEnabled(false);
    load();
}

void frmJinjiIdou2::buildFields()
{
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("txtFields(0)"));
    ui::setGeometryTwips(m_date, 1140, 900, 1695, 285);
    fieldCaption(this, QStringLiteral("異動日:"), m_date, 120, 930, 975);
    fieldHint(m_date, QStringLiteral("入力例： 2000/4/1"), 2940, 930, 1800);
    selectAllOnFocus(m_date);
    ui::dateBox(m_date);
    ui::enterMovesToNext(m_date);
    guardField(m_date, [this] { return dateRefused(); });

    for (int i = 0; i < kIdouListCount; ++i) {
        auto* list = new MasterCombo(this);
        list->setObjectName(QStringLiteral("DataCombo1(%1)").arg(i));
        // The lists stand 360 twips apart: the first at 1380, the seventh at 1380 + 360 * 6 =
        // 3540, above the grade at 4020.
        ui::setGeometryTwips(list, 1140, 1380 + 360 * i, 3135, 300);
        fieldCaption(this, QString::fromUtf8(kListCaptions[i]), list, 120, 1410 + 360 * i, 975);
        ui::enterMovesToNext(list);
        ui::onUserEntry(list, [this, i] { return listEntered(i); });
        std::function<void()> accepted;
        // Only the department has something to do once its entry is accepted, as the section list
        // depends on it; the other lists pass an empty function.
        if (i == kIdouDepartmentList)
            accepted = [this] { departmentLeft(); };
        guardField(
            list, [this, i] { return listRefused(i); }, accepted);
        m_lists[i] = list;
    }

    m_grade = new QLineEdit(this);
    m_grade->setObjectName(QStringLiteral("txtFields(2)"));
    m_grade->setAlignment(Qt::AlignRight);
    ui::setGeometryTwips(m_grade, 1140, 4020, 615, 285);
    fieldCaption(this, QStringLiteral("等級:"), m_grade, 120, 4050, 975);
    fieldHint(m_grade, QStringLiteral("1～20"), 1860, 4050, 600);
    ui::acceptDigitsOnly(m_grade);
    selectAllOnFocus(m_grade);
    ui::enterMovesToNext(m_grade);
    guardField(m_grade, [this] { return gradeRefused(); });

    // The pay step and the rating word are labels: they show what is stored and cannot be typed
    // into.
    QLabel* payStepCaption = fieldCaption(this, QStringLiteral("号俸:"), nullptr, 600, 4440, 555);
    m_payStep = new QLabel(this);
    m_payStep->setObjectName(QStringLiteral("Label3(1)"));
    ui::captionedData(payStepCaption, m_payStep);
    m_payStep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(m_payStep, 1200, 4440, 495, 255);
    QLabel* ratingWordCaption = fieldCaption(this, QStringLiteral("評語:"), nullptr, 600, 4800, 555);
    m_ratingWord = new QLabel(this);
    m_ratingWord->setObjectName(QStringLiteral("Label3(2)"));
    ui::captionedData(ratingWordCaption, m_ratingWord);
    // A rating word of the four characters the file keeps (やや良い) shows
    // whole: set at the right of a box as narrow as the pay step's, it lost
    // its first characters and read as another word (良い).
    m_ratingWord->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::setGeometryTwips(m_ratingWord, 1200, 4800, 960, 255);

    m_comment = new LimitedTextEdit(kCommentLimit, QStringLiteral("･･･コメント"), this);
    m_comment->setObjectName(QStringLiteral("txtFields(1)"));
    m_comment->setAccessibleName(QStringLiteral("コメント"));
    m_comment->setTabChangesFocus(true);
    ui::setGeometryTwips(m_comment, 4500, 4020, 4035, 2205);
    ui::enterMovesToNext(m_comment);

    // The tab order runs from the date through the lists to the grade and the comment. The loop
    // links each list to the one before it, so the first is linked to the date beforehand.
    setTabOrder(m_date, m_lists[0]);
    for (int i = 1; i < kIdouListCount; ++i)
        setTabOrder(m_lists[i - 1], m_lists[i]);
    setTabOrder(m_lists[kIdouListCount - 1], m_grade);
    setTabOrder(m_grade, m_comment);
}

// The blue bracket beside 社員区分 to コース and its note.
void frmJinjiIdou2::buildNote()
{
    blueBracket(this, 4380, 4800, 1860, 3660);
    QLabel* note = blueHint(this,
                            QStringLiteral("「新しく異動履歴を追加したとき」「異動日を過去の日付に変更したとき」は、"
                                           "これらの項目について今一度必ず確認してください。"),
                            4980, 2520, 3615);
    note->setObjectName(QStringLiteral("Label6"));
    note->setWordWrap(true);
    ui::windowLine(note);
    QFont small = note->font();
    small.setPointSizeF(8);
    note->setFont(small);
    // This taller box replaces the position given to blueHint() above, making room for the wrapped
    // lines.
    ui::setGeometryTwips(note, 4980, 2220, 3615, 1215);
}

void frmJinjiIdou2::load()
{
    guarded(this, [&] {
        // Kept for the life of the form: the greying below, listRefused() and the narrowing of the
        // section and course lists all go by these switches.
        m_switches = m_store.switches();
        for (int i = 0; i < kIdouListCount; ++i)
            m_lists[i]->setList(m_store.wholeList(i), idouListName(i));
        setRows(m_store.rows());
        const struct {
            const char* name;
            QWidget* field;
        } switched[] = {{"所属小", m_lists[kIdouSectionList]},
                        {"コース", m_lists[kIdouCourseList]},
                        {"コメント", m_comment},
                        {"等級", m_grade}};
        for (const auto& item : switched) {
            if (!m_switches.on(QString::fromUtf8(item.name)))
                ui::greyField(item.field);
        }
    });
    openOnFirstRow();
}

// Section codes repeat across departments: the section list is always one
// department's, and the form remembers whose.
void frmJinjiIdou2::listSections(const QVariant& department, const db::Recordset& sections)
{
    // Kept as text, a null department becoming an empty string, because departmentLeft() compares
    // it as text to see whether the list is still the right one.
    m_sectionsDepartment = department.toString();
    m_lists[kIdouSectionList]->setList(sections, idouListName(kIdouSectionList));
}

void frmJinjiIdou2::showSectionsOf(const QVariant& department, const QVariant& section)
{
    // The list is filled before the code is set, since a section code has a meaning only among its
    // own department's sections.
    listSections(department, m_store.sectionsOf(department.toString()));
    m_lists[kIdouSectionList]->setCode(section);
}

// Leaving the department with another entry chosen than the one whose
// sections the section field lists empties the section and lists the new
// department's. Left as it was, the department keeps the row's section: a
// clerk who only passes through it loses nothing.
void frmJinjiIdou2::departmentLeft()
{
    const QVariant department = m_lists[kIdouDepartmentList]->code();
    // With the sections of department 10 listed, leaving the field on 10 ends here; leaving it on
    // 20 goes on to empty the section and list those of 20.
    if (department.toString() == m_sectionsDepartment)
        return;
    // Cleared before the lookup, so that a lookup that fails cannot leave the old department's
    // section chosen beside the new department.
    m_lists[kIdouSectionList]->clearChoice();
    guarded(this, [&] { listSections(department, m_store.sectionsOf(department.toString())); });
}

// A row holds codes of its own date, which a list narrowed to another
// transfer date may lack: a row is shown against the whole masters.
void frmJinjiIdou2::restoreWholeLists()
{
    // Only lists marked by showListOn() are read again. The section list never gets that mark;
    // showSectionsOf() fills it anew for each row shown.
    for (int i = 0; i < kIdouListCount; ++i) {
        if (!m_narrowed[i])
            continue;
        m_lists[i]->setList(m_store.wholeList(i), idouListName(i));
        m_narrowed[i] = false;
    }
}

void frmJinjiIdou2::showRow()
{
    // Must come before the codes are set, or a code missing from a narrowed list would have no
    // entry to show.
    restoreWholeLists();
    const bool any = hasCurrentRow();
    const db::Recordset& row = rows();
    // Without a current row each value is null, so the same steps empty the fields.
    auto value = [&](int column) { return any ? row.field(column) : QVariant(); };
    showStoredText(m_date, shownDate(value(kIdouDate)));
    for (int i = 0; i < kIdouListCount; ++i) {
        // The list fields are consecutive columns from kIdouReason, in the order of the lists. The
        // section is left out here because its list must first be changed to the row's department,
        // which showSectionsOf() does below.
        if (i != kIdouSectionList)
            m_lists[i]->setCode(value(kIdouReason + i));
    }
    showSectionsOf(value(kIdouDepartment), value(kIdouSection));
    showStoredText(m_grade, value(kIdouGrade).toString());
    m_payStep->setText(value(kIdouPayStep).toString());
    m_ratingWord->setText(value(kIdouRatingWord).toString());
    m_comment->setPlainText(value(kIdouComment).toString());
}

// Only the choices are cleared. The section list keeps its entries and its remembered department
// until another department is chosen or the section is entered.
void frmJinjiIdou2::clearForNewRow()
{
    m_date->clear();
    for (MasterCombo* list : m_lists)
        list->clearChoice();
    m_grade->clear();
    m_payStep->clear();
    m_ratingWord->clear();
    m_comment->clear();
}

bool frmJinjiIdou2::beginEdit()
{
    // Both are taken from the stored row before the user can change anything: the date lets the
    // date check tell a changed date from a kept one, and the row is what the update compares.
    m_dateAtEditStart = db::dates::parse(rows().text(kIdouDate));
    m_rowAtEdit = m_store.rowAsRead(rows(), rows().position());
    return true;
}

void frmJinjiIdou2::setInputsEnabled(bool enabled)
{
    m_date->setEnabled(enabled);
    for (MasterCombo* list : m_lists)
        list->setEnabled(enabled);
    m_grade->setEnabled(enabled);
    m_comment->setEnabled(enabled);
}

QWidget* frmJinjiIdou2::firstInput() const
{
    return m_date;
}

// The field checks run while the employee has rows, and while a first row
// is being added.
bool frmJinjiIdou2::inputChecked() const
{
    return rowCount() > 0 || addingRecord() || editingRecord();
}

bool frmJinjiIdou2::dateRefused()
{
    // The state and the text are read from the form here, so that the lookup in the worker touches
    // no widget.
    const TransferInputState state{inputChecked(), editingRecord(), addingRecord(), m_dateAtEditStart};
    const QString text = m_date->text();
    return showRefusal(lookUpInWorker([&] { return transferDateRefused(m_store, text, m_hireDate, state); }));
}

bool frmJinjiIdou2::gradeRefused()
{
    if (!inputChecked())
        return false;
    QString text = m_grade->text();
    // The qualified name calls the free function; without it the name would find this method. An
    // accepted text is put back into the field, so the user sees, and inputsToSave() stores, the
    // form the check left it in.
    const bool refused = showRefusal(personnel::gradeRefused(text));
    if (!refused)
        m_grade->setText(text);
    return refused;
}

bool frmJinjiIdou2::listRefused(int index)
{
    if (!m_lists[index]->empty())
        return false;
    // Lists not named below need a choice in every state. The transfer reason needs one only while
    // the fields are checked, and the section and the course only while their items are switched
    // on.
    bool required = true;
    if (index == 0)
        required = inputChecked();
    else if (index == kIdouSectionList)
        required = m_switches.on(QStringLiteral("所属小"));
    else if (index == kIdouCourseList)
        required = m_switches.on(QStringLiteral("コース"));
    if (!required)
        return false;
    ui::message(chooseMessage(index), idouListName(index) + QStringLiteral("の選択"), ui::Icon::Critical);
    return true;
}

// The focus goes back to the transfer date, then the message says why.
void frmJinjiIdou2::refuseToDate(const QString& text)
{
    m_date->setFocus(Qt::OtherFocusReason);
    ui::message(text, messages::kInputErrorTitle, ui::Icon::Critical);
}

void frmJinjiIdou2::showListOn(int index, const QDate& date)
{
    m_lists[index]->setList(m_store.listOn(index, date), idouListName(index));
    // Tells restoreWholeLists() to bring the whole master back before the next row is shown.
    m_narrowed[index] = true;
}

// True, with a message, when no entry is valid on the date. The focus goes to the date, because it
// is the date that rules the entries out. The list stays narrowed and marked until a row is shown.
bool frmJinjiIdou2::narrowList(int index, const QDate& date)
{
    showListOn(index, date);
    if (m_lists[index]->list().recordCount() > 0)
        return false;
    refuseToDate(noEntryMessage(index));
    return true;
}

// Fills the section list for the chosen department and returns true when the section must not be
// entered: no department is chosen, or the department has no section on the transfer date.
bool frmJinjiIdou2::enterSection()
{
    MasterCombo* section = m_lists[kIdouSectionList];
    const QVariant department = m_lists[kIdouDepartmentList]->code();
    if (department.isNull()) {
        // The focus is put into the department as if the user entered it.
        m_lists[kIdouDepartmentList]->setFocus(Qt::OtherFocusReason);
        listEntered(kIdouDepartmentList);
        refuseSection(QStringLiteral("先に所属大を選択してください。"));
        return true;
    }
    const QDate date = db::dates::parse(m_date->text());
    // With the item switched off, or no valid date to narrow by, all the department's sections are
    // listed and an empty list is no reason to refuse.
    if (!m_switches.on(QStringLiteral("所属小")) || !date.isValid()) {
        listSections(department, m_store.sectionsOf(department.toString()));
        return false;
    }
    // The section is narrowed by department and date together, so it does not pass through
    // narrowList(), which knows only the date.
    listSections(department, m_store.sectionsOn(department.toString(), date));
    if (section->list().recordCount() > 0)
        return false;
    refuseToDate(noEntryMessage(kIdouSectionList));
    return true;
}

bool frmJinjiIdou2::listEntered(int index)
{
    // While rows are only browsed the lists stay whole, and the transfer reason is not narrowed by
    // date at all.
    if (browsing() || index == 0)
        return false;
    bool refused = false;
    const bool done = guarded(this, [&] {
        if (index == kIdouSectionList) {
            refused = enterSection();
            return;
        }
        const QDate date = db::dates::parse(m_date->text());
        if (index == kIdouCourseList && !m_switches.on(QStringLiteral("コース"))) {
            // A company without courses gets no message about them.
            if (date.isValid())
                showListOn(index, date);
            return;
        }
        // Asked before narrowing, so that an empty course master gets its own message instead of
        // the one that blames the transfer date.
        if (index == kIdouCourseList && m_store.courseMasterEmpty()) {
            ui::message(QStringLiteral("コースマスタが未設定です。"), messages::kInputErrorTitle, ui::Icon::Critical);
            refused = true;
            return;
        }
        // Without a valid date the list stays as it is and the entry is allowed; the date field
        // has its own check.
        refused = date.isValid() && narrowList(index, date);
    });
    // A lookup that failed counts as a refusal, so the user does not go on with a list that was
    // not filled for his date.
    return refused || !done;
}

RowSave frmJinjiIdou2::inputsToSave()
{
    QVariantList values;
    // One null for each column, so that the fields can be set by column number. Columns without an
    // input here, such as the pay step and the rating word, stay null.
    for (int column = 0; column < kIdouColumnCount; ++column)
        values << QVariant();
    const QVariant date = storedDate(m_date->text());
    values[kIdouDate] = date;
    for (int i = 0; i < kIdouListCount; ++i)
        values[kIdouReason + i] = m_lists[i]->code();
    values[kIdouGrade] = storedText(m_grade->text());
    values[kIdouComment] = storedText(m_comment->toPlainText());
    // The values are copied into the function, because it runs after this method has returned and
    // its locals are gone.
    if (addingRecord())
        return {date, [this, values] { return m_store.insert(values); }};
    // m_rowAtEdit is read when the function runs, so it must still be the row beginEdit() took.
    return {date, [this, values] { return m_store.update(m_rowAtEdit, values); }};
}

RecordRows frmJinjiIdou2::readRows()
{
    return {m_store.rows(), {}};
}

// The date inputsToSave() returns beside its function is a value of this column.
QString frmJinjiIdou2::keyColumn() const
{
    return idouColumn(kIdouDate);
}

QString frmJinjiIdou2::deletionQuestion() const
{
    // Names the date as stored in the current row, not the text in the date field.
    return QStringLiteral("異動日『%1』の異動履歴を削除します。\nよろしいですか。")
        .arg(db::dates::slash(rows().field(kIdouDate)));
}

std::function<MaybeRefusal()> frmJinjiIdou2::shownRowDeletion()
{
    // The row is captured when the function is made, not when it runs, so the deletion is compared
    // with the row the user was shown.
    return [this, read = m_store.rowAsRead(rows(), rows().position())] { return m_store.remove(read); };
}
