/*
 * Reads, checks and writes the rows of 履歴書テーブル. A caller picks an employee from list, takes the
 * whole row through lookup and turns it with rowAsRead into the snapshot that update and remove
 * compare with the stored row. Values travel as a list indexed by RirekiColumn, and the tables
 * below map those places to column names, text fields and choice fields. The field checks run
 * apart from the writes: insert and update look only the chosen codes up again, in their own
 * transaction. A refusal comes back as a value, and an empty one means the step went through.
 */
#include "personnel/record/RirekiStore.h"

#include "common/CompanyRecord.h"
#include "common/Messages.h"
#include "common/Retirement.h"
#include "common/TextChecks.h"
#include "personnel/record/CodePropagation.h"
#include "personnel/record/EmployeeRows.h"
#include "platform/base/Clock.h"

#include <functional>

namespace personnel {

namespace {

// Indexed by RirekiColumn, so the order here must match the enum entry for entry; lookup's SELECT
// and the written parameters follow it too.
const char* const kColumns[kRirekiColumnCount] = {
    "社員Code", "氏名",     "フリガナ", "性別",  "婚姻区分", "世帯主区分", "生年月日",  "入社日",
    "最終学歴", "郵便番号", "住所1",    "住所2", "電話番号", "fax番号",    "出身地",    "住宅区分",
    "採用区分", "自由1",    "自由2",    "自由3", "自由4",    "自由5",      "退職フラグ"};

// The columns of the fields the form writes: all but 退職フラグ.
constexpr int kWrittenColumns = kColRetired;

QStringList writtenColumns()
{
    // Relies on 退職フラグ being the last column: places 0 to 21 are kept. A new column that the form
    // writes must stand before kColRetired.
    return columnNames(kColumns).mid(0, kWrittenColumns);
}

db::Params writtenValues(const QVariantList& values)
{
    db::Params params;
    // Same order as writtenColumns. A list that is too short gives null variants for the missing
    // places, so the parameter count still fits the statement.
    for (int column = 0; column < kWrittenColumns; ++column)
        params << values.value(column);
    return params;
}

// Indexed by text field number. The numbers drift from the columns because the three columns after
// フリガナ are no text fields: field 3 is 生年月日, column 6.
const int kTextColumns[kTextFieldCount] = {kColCode,       kColName,     kColKana,     kColBirth, kColHire,
                                           kColPostalCode, kColAddress1, kColAddress2, kColTel,   kColFax};
// Indexed by choice field number. The five free items must stay together from place 4 on, since
// choiceTable and goneChoice work out their number from it.
const int kChoiceColumns[kChoiceCount] = {kColEducation, kColBirthplace, kColHousing, kColHiring, kColFree1,
                                          kColFree2,     kColFree3,      kColFree4,   kColFree5};

QString columnList()
{
    return columnNames(kColumns).join(u',');
}

// The free-text fields: limit in Shift-JIS bytes, empty allowed, label.
struct TextRule {
    int limit;
    bool allowEmpty;
    const char* label;
};
// Indexed by text field number. The blank entries 0, 3 and 4 are the code and the two dates, which
// validatePersonnelField sends to their own checks before it reads this table. A limit of 20 bytes
// holds ten full-width characters.
const TextRule kTextRules[kTextFieldCount] = {{},
                                              {20, false, "･･･氏名"},
                                              {20, false, "･･･フリガナ"},
                                              {},
                                              {},
                                              {8, true, "･･･郵便番号"},
                                              {40, true, "･･･住所１"},
                                              {40, true, "･･･住所２"},
                                              {13, true, "･･･tel"},
                                              {13, true, "･･･fax"}};

// Pads the caller's text in place, so the range test, the comparison with the code at edit start
// and the duplicate look-up see the same form: "42" becomes "000042".
MaybeRefusal employeeCodeRefused(RirekiStore& store, QString& text, const RecordInputState& state)
{
    const bool inputOpen = state.adding || state.editing;
    if (text.isEmpty()) {
        // With no rows and no input open the field is empty because there is nothing to show, so
        // the focus may leave it.
        if (state.rowCount == 0 && !inputOpen)
            return std::nullopt;
        return inputRefusal(QStringLiteral("未入力は許されません。･･･社員Code"));
    }
    if (text.size() < 6)
        text = QString(6 - text.size(), u'0') + text;
    bool number = true;
    // Tested character by character because toInt alone would also take a sign or spaces, such as
    // "+12345".
    for (QChar c : text)
        number = number && c >= u'0' && c <= u'9';
    // Text that is no number becomes 0, as does one too large for toInt, so the range test below
    // refuses both.
    const int value = number ? text.toInt() : 0;
    if (value < 1 || value > 999999) {
        return inputRefusal(QStringLiteral("1～999999を入力してください。･･･社員Code"));
    }
    // A code left as it was would find its own row and be refused as a duplicate. Outside input
    // nothing is about to be written, so no look-up is needed.
    if ((state.editing && text == state.codeAtEditStart) || !inputOpen)
        return std::nullopt;
    // codeExists does not look at 退職フラグ, so the code of a retired employee counts as taken.
    return refusalIfFound([&] { return store.codeExists(text); },
                          inputRefusal(QStringLiteral("社員Codeが重複しています。")));
}

// The checks both dates share: required, a date, within 1900 to 2099.
MaybeRefusal dateRefused(const QString& text, const QString& label,
                         const std::function<MaybeRefusal(const QDate&)>& further)
{
    if (text.isEmpty()) {
        return inputRefusal(QStringLiteral("未入力は許されません。") + label);
    }
    const QDate date = db::dates::parse(text);
    if (!date.isValid()) {
        return inputRefusal(messages::kDateInvalid + label);
    }
    // Runs before the 1900 and 2099 limits, so its message wins when both apply: a hire date in
    // 1890 with a birth date in 1960 is refused as older than the birth date.
    if (MaybeRefusal refusal = further(date))
        return refusal;
    if (date < QDate(1900, 1, 1)) {
        return inputRefusal(QStringLiteral("1900年1月1日以降の日付を入力してください。") + label);
    }
    if (date > QDate(2099, 12, 31)) {
        return inputRefusal(QStringLiteral("2099年12月31日以前の日付を入力してください。") + label);
    }
    return std::nullopt;
}

MaybeRefusal birthDateRefused(const QString& text)
{
    const QString label = QStringLiteral("･･･生年月日");
    return dateRefused(text, label, [&](const QDate& date) -> MaybeRefusal {
        if (date <= appclock::today())
            return std::nullopt;
        return inputRefusal(QStringLiteral("現在の日付より古い日付を入力してください。") + label);
    });
}

// A hire date is not compared with a birth date that is not a date.
MaybeRefusal hireDateRefused(const QString& text, const QString& birthText)
{
    const QString label = QStringLiteral("･･･入社日");
    const QDate birth = db::dates::parse(birthText);
    return dateRefused(text, label, [&](const QDate& date) -> MaybeRefusal {
        if (!birth.isValid() || date >= birth)
            return std::nullopt;
        return inputRefusal(QStringLiteral("生年月日より古い日付はありえません。") + label);
    });
}

} // namespace

QString rirekiColumn(int column)
{
    // Used as an index without a check, as in the two functions below: the caller keeps it within
    // the table.
    return QString::fromUtf8(kColumns[column]);
}

int textFieldColumn(int field)
{
    return kTextColumns[field];
}

int choiceColumn(int combo)
{
    return kChoiceColumns[combo];
}

InputSwitches RirekiStore::switches()
{
    // The switches are named tel and fax where kColumns has 電話番号 and fax番号, so this list cannot be
    // built from rirekiColumn.
    return InputSwitches::read(
        m_conn,
        QStringLiteral(
            "婚姻区分,世帯主区分,郵便番号,住所1,住所2,tel,fax,出身地,住宅区分,採用区分,自由1,自由2,自由3,自由4,自由5"));
}

QStringList RirekiStore::freeMasterNames()
{
    const QVariantList names = companyrecord::freeItemNames(m_conn);
    if (names.isEmpty())
        throw db::DbError(QStringLiteral("会社テーブルに行がありません。"));
    QStringList texts;
    for (int n = 0; n < names.size(); ++n) {
        // Only a NULL name throws; an empty one is passed on. The message counts from 1, so index
        // 2 is reported as 自由マスタ3.
        if (names[n].isNull())
            throw db::DbError(QStringLiteral("自由マスタ%1 の名前がありません。").arg(n + 1));
        texts << names[n].toString();
    }
    return texts;
}

QString RirekiStore::choiceNameColumn(int combo)
{
    return rirekiColumn(choiceColumn(combo));
}

QString RirekiStore::choiceTable(int combo)
{
    // Choice 4 gives 自由マスタ1, while choice 0 gives 最終学歴マスタ, the column name with マスタ added.
    return combo >= 4 ? QStringLiteral("自由マスタ%1").arg(combo - 3)
                      : choiceNameColumn(combo) + QStringLiteral("マスタ");
}

db::Recordset RirekiStore::choiceList(int combo)
{
    return masterList(m_conn, choiceTable(combo), choiceNameColumn(combo));
}

// The first code chosen anew in the form that its master no longer has
// (storedrow::choiceGone), named by its item.
MaybeRefusal RirekiStore::goneChoice(const QVariantList& values, const storedrow::Row* read)
{
    for (int combo = 0; combo < kChoiceCount; ++combo) {
        const QString column = rirekiColumn(choiceColumn(combo));
        const QString code = values.value(choiceColumn(combo)).toString();
        // The display names of the free items are read only once a refusal is due. Choice 6 takes
        // entry 2, the company's name for 自由3.
        if (storedrow::choiceGone(m_conn, choiceTable(combo), column, code, read))
            return storedrow::goneChoiceRefusal(combo >= 4 ? freeMasterNames().value(combo - 4) : column, code);
    }
    return std::nullopt;
}

db::Recordset RirekiStore::list(RecordOpening mode, const QString& oneCode)
{
    switch (mode) {
    case RecordOpening::AllEmployees:
        // CLng sorts by number; as text, 10 would come before 9.
        return m_conn.query(QStringLiteral("SELECT 社員Code, 氏名, フリガナ FROM 履歴書テーブル WHERE %1"
                                           " ORDER BY CLng(社員Code)")
                                .arg(retirement::stillEmployed()));
    case RecordOpening::Narrowed:
        // The inner join keeps the employees whose code is in 社員絞込, so an empty 社員絞込 lists nobody.
        // Both tables have 社員Code, hence the alias handed to stillEmployed.
        return m_conn.query(
            QStringLiteral("SELECT r.社員Code, r.氏名, r.フリガナ FROM 履歴書テーブル AS r INNER JOIN 社員絞込 AS n"
                           " ON n.社員Code = r.社員Code WHERE %1 ORDER BY CLng(r.社員Code)")
                .arg(retirement::stillEmployed(QStringLiteral("r"))));
    case RecordOpening::OneEmployee:
        break;
    }
    // Unlike the two lists above, this one has no stillEmployed condition, so a retired employee
    // can be opened by code.
    return m_conn.query(QStringLiteral("SELECT 社員Code, 氏名, フリガナ FROM 履歴書テーブル WHERE 社員Code = ?"),
                        {oneCode});
}

db::Recordset RirekiStore::lookup(const QString& code)
{
    // Selecting by columnList puts each value at its RirekiColumn place in the result.
    return m_conn.query(QStringLiteral("select %1 from 履歴書テーブル where 社員Code = ?").arg(columnList()), {code});
}

bool RirekiStore::codeExists(const QString& code)
{
    return m_conn.scalar(QStringLiteral("select count(*) from 履歴書テーブル where 社員Code = ?"), {code}).toInt() > 0;
}

MaybeRefusal RirekiStore::insert(const QVariantList& values)
{
    // 退職フラグ is appended last here and its value false last in the parameters below; the two lists
    // must stay in step.
    const QStringList names = writtenColumns() << rirekiColumn(kColRetired);
    const db::Params params = writtenValues(values) << false;
    MaybeRefusal refusal;
    db::inWritingTransaction(m_conn, QStringLiteral("履歴書テーブル"), [&] {
        // Checked inside the insert's own transaction, just before the write. There is no earlier
        // row to compare with, hence the null pointer.
        refusal = goneChoice(values, nullptr);
        if (!refusal)
            m_conn.execute(insertStatement(QStringLiteral("履歴書テーブル"), names), params);
    });
    return refusal;
}

storedrow::Row RirekiStore::rowAsRead(const db::Recordset& lookedUp)
{
    // Takes the first row of a lookup result; the rows of list hold three columns and will not do.
    // 退職フラグ is part of the snapshot although update does not write it.
    return storedrow::fromRecordset(QStringLiteral("履歴書テーブル"), columnNames(kColumns), lookedUp, 0);
}

MaybeRefusal RirekiStore::update(const storedrow::Row& read, const QVariantList& values)
{
    // The old code comes from the snapshot, since after the update the stored row holds the new
    // one. If "000012" was edited to "000034", both are handed to carryCodeChange.
    const QString codeAtEditStart = read.value(rirekiColumn(kColCode)).toString();
    const QString newCode = values.value(kColCode).toString();
    MaybeRefusal refusal;
    db::inWritingTransaction(m_conn, QStringLiteral("履歴書テーブル"), [&] {
        // The masters are checked before the first write, so a refusal here has nothing to undo.
        if ((refusal = goneChoice(values, &read)))
            return;
        // Must come before the carrying below: other tables may follow only when this row was
        // still as read and has been updated.
        if (!storedrow::updateIfUnchanged(m_conn, read, writtenColumns(), writtenValues(values))) {
            refusal = storedrow::changedRefusal();
            return;
        }
        // The wage file keeps a copy of the name, which follows an edit of
        // the name alone too.
        if (newCode != codeAtEditStart)
            carryCodeChange(m_conn, codeAtEditStart, newCode, values.value(kColName).toString());
        else
            carryNameChange(m_conn, newCode, values.value(kColName).toString());
    });
    return refusal;
}

MaybeRefusal RirekiStore::remove(const storedrow::Row& read)
{
    MaybeRefusal refusal;
    db::inTransaction(m_conn, [&] {
        // The employee's own row goes first, as its comparison decides whether the rows that
        // carryDeletion removes may go at all.
        if (!storedrow::deleteIfUnchanged(m_conn, read)) {
            refusal = storedrow::deletionRefusal();
            return;
        }
        // The code is taken from the snapshot because the stored row is already deleted.
        carryDeletion(m_conn, read.value(rirekiColumn(kColCode)).toString());
    });
    return refusal;
}

MaybeRefusal validatePersonnelField(RirekiStore& store, int field, QString& text, const QString& birthText,
                                    const RecordInputState& state)
{
    switch (field) {
    case 0:
        return employeeCodeRefused(store, text, state);
    case 3:
        return birthDateRefused(text);
    case 4:
        return hireDateRefused(text, birthText);
    default:
        break;
    }
    // Keeps a field number outside the rule table from being used as an index; such a field is not
    // refused.
    if (field < 0 || field >= kTextFieldCount)
        return std::nullopt;
    const TextRule& rule = kTextRules[field];
    return inputTextRefusal(text, rule.limit, rule.allowEmpty, QString::fromUtf8(rule.label));
}

// The field's content is not passed in, so the caller asks only for a field left empty. With the
// switch on, choice 2 answers "住宅区分を選択してください。"; choice 0 ignores the switch.
MaybeRefusal requiredChoiceRefused(int combo, bool switchOn, const QString& caption)
{
    QString item;
    if (combo == 0)
        item = QStringLiteral("最終学歴");
    else if (combo >= 1 && combo <= 3 && switchOn)
        item = RirekiStore::choiceNameColumn(combo);
    else if (combo >= 4 && combo <= 8 && switchOn && caption != QStringLiteral("未設定"))
        item = caption;
    // Also reached by a free item whose caption is empty, which is therefore not required.
    if (item.isEmpty())
        return std::nullopt;
    return Refusal{item + QStringLiteral("を選択してください。"), item + QStringLiteral("の選択"), ui::Icon::Critical};
}

QString wholeYearsToToday(const QString& dateText)
{
    const QDate date = db::dates::parse(dateText);
    // Text that is no date, such as one half typed, gives an empty string and not a count of
    // years.
    return date.isValid() ? wholeYearsBetween(date, appclock::today()) : QString();
}

} // namespace personnel
