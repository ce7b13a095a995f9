/*
 * Runs the reads, checks and writes of one code master from its MasterDef, so the same statements
 * serve the free masters and the employee category. The store copies the definition but only
 * refers to the connection, which must outlive it. The checks write nothing to the database,
 * though refusesCode may rewrite the code passed to it, and that form is the one to save. An edit
 * or deletion starts from a row taken by rowAsRead; the write compares it with the stored entry
 * inside a transaction before the code is followed elsewhere.
 */
#include "masters/MasterStore.h"

#include "common/Messages.h"
#include "common/TextChecks.h"
#include "masters/MasterCascades.h"
#include "masters/MasterMenuStore.h"
#include "platform/base/Text.h"
#include "platform/db/StoredTypes.h"

namespace masters {

namespace {

// A full-width character takes two of these bytes, so eight kanji fill the limit.
constexpr int kNameLimit = 16; // Shift-JIS bytes
constexpr int kHighestCode = 99;

// Compares with the ASCII digits because QChar::isDigit would also accept a full-width "５". Empty
// text passes, so inRange tests for that itself.
bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// 1 to 99 written with at most two digits; a pasted sign, letter or quote is
// no number.
bool inRange(const QString& code)
{
    // With at most two ASCII digits left, the conversion below can neither fail nor overflow; "00"
    // gets past this line and is refused as 0.
    if (code.isEmpty() || code.size() > 2 || !allDigits(code))
        return false;
    const int number = code.toInt();
    return number >= 1 && number <= kHighestCode;
}

// Looks at the length alone: "7" becomes "07", while "12" and an empty text come back unchanged.
QString twoDigits(const QString& code)
{
    return code.size() == 1 ? QStringLiteral("0") + code : code;
}

} // namespace

MasterDef freeMaster(int n)
{
    MasterDef def;
    def.table = QStringLiteral("自由マスタ%1").arg(n);
    def.nameColumn = QStringLiteral("自由%1").arg(n);
    // Counts from 1 and sends itemName to the company record; 0 there means that the name column
    // itself is the item's name.
    def.freeItem = n;
    def.usageTable = QStringLiteral("履歴書テーブル");
    def.usageColumn = def.nameColumn;
    def.usageRefusal = QStringLiteral("履歴書に使用中のデータがあるため削除できません。");
    return def;
}

MasterDef employeeCategoryMaster()
{
    MasterDef def;
    def.table = QStringLiteral("社員区分マスタ");
    def.nameColumn = QStringLiteral("社員区分");
    def.dated = true;
    def.usageTable = QStringLiteral("異動テーブル");
    def.usageColumn = QStringLiteral("社員区分");
    def.usageRefusal = QStringLiteral("異動履歴に使用中のデータがあるため削除できません。");
    // Pads before the range check, so a refused "0" is left with the caller as "00".
    def.padBeforeRange = true;
    return def;
}

MasterStore::MasterStore(db::CompanyConnection& conn, MasterDef def) : m_conn(conn), m_def(std::move(def)) {}

QString MasterStore::itemName()
{
    if (m_def.freeItem == 0)
        return m_def.nameColumn;
    // The names are indexed from 0, so item 1 is element 0.
    return freeItemNames(m_conn).at(m_def.freeItem - 1).value_or(QString());
}

db::Recordset MasterStore::rows()
{
    // Brings its own comma, so that the select list of an undated master still ends cleanly after
    // the alias.
    const QString dateColumn = m_def.dated ? QStringLiteral(",設定年月日") : QString();
    return m_conn.query(
        QStringLiteral("select Code,%1 as %2%3 from %4 Order by %5")
            .arg(m_def.nameColumn, kNameAlias, dateColumn, m_def.table, db::numericCodeOrder(QStringLiteral("Code"))));
}

MaybeRefusal MasterStore::refusesEmpty(const QString& text, const QString& label)
{
    if (!text.isEmpty())
        return std::nullopt;
    return inputRefusal(messages::kRequired + QStringLiteral("･･･") + label);
}

MaybeRefusal MasterStore::refusesCode(QString& code, EditState state, const QString& codeBeforeEdit)
{
    // Asked first so that an empty code gets the message for missing input and not the one for the
    // range.
    if (MaybeRefusal empty = refusesEmpty(code, QStringLiteral("Code")))
        return empty;
    if (m_def.padBeforeRange)
        code = twoDigits(code);
    if (!inRange(code))
        return inputRefusal(QStringLiteral("1～99を入力してください。･･･Code"));
    // Codes are looked up in their two-digit form; a "7" left unpadded would not equal a "07" in
    // the comparisons below.
    code = twoDigits(code);
    // An entry being edited would find itself in the table, so its unchanged code skips the
    // duplicate check; "07" retyped as "7" counts as unchanged.
    if (state == EditState::Browsing || (state == EditState::Editing && code == codeBeforeEdit))
        return std::nullopt;
    if (codeExists(code))
        return inputRefusal(QStringLiteral("Codeが重複しています。"));
    return std::nullopt;
}

MaybeRefusal MasterStore::refusesName(const QString& name, const QString& label)
{
    return inputTextRefusal(name, kNameLimit, false, QStringLiteral("･･･") + label);
}

MaybeRefusal MasterStore::refusesDate(const QString& text)
{
    if (MaybeRefusal empty = refusesEmpty(text, QStringLiteral("設定年月日")))
        return empty;
    if (!text::parseDate(text).isValid())
        return inputRefusal(messages::kDateInvalid + QStringLiteral("･･･設定年月日"));
    return std::nullopt;
}

bool MasterStore::codeExists(const QString& code)
{
    // A table name cannot be a bound parameter, so it comes from the definition; the typed code is
    // bound.
    return m_conn.scalar(QStringLiteral("select count(*) from %1 where Code = ?").arg(m_def.table), {code}).toInt() > 0;
}

bool MasterStore::codeInUse(const QString& code)
{
    return m_conn
               .scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(m_def.usageTable, m_def.usageColumn),
                       {code})
               .toInt() > 0;
}

Refusal MasterStore::usageRefusal() const
{
    return {m_def.usageRefusal, QStringLiteral("削除制限"), ui::Icon::Critical};
}

// The order must match entryValues position by position: both put the date last under the same
// flag, and a column added here needs its value there.
QStringList MasterStore::entryColumns() const
{
    QStringList columns{QStringLiteral("Code"), m_def.nameColumn};
    if (m_def.dated)
        columns << QStringLiteral("設定年月日");
    return columns;
}

db::Params MasterStore::entryValues(const MasterEntry& entry) const
{
    db::Params values{entry.code, entry.name};
    if (m_def.dated)
        values << entry.date;
    return values;
}

storedrow::Row MasterStore::rowAsRead(const db::Recordset& rows, int row) const
{
    return storedrow::fromRecordset(m_def.table, entryColumns(), rows, row);
}

void MasterStore::add(const MasterEntry& entry)
{
    const QStringList columns = entryColumns();
    db::inTransaction(m_conn, [&] {
        // Writes one "?" per column, so an undated master gets "(?, ?)" and a dated one "(?, ?,
        // ?)".
        m_conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(m_def.table, columns.join(QStringLiteral(", ")),
                                QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       entryValues(entry));
    });
}

MaybeRefusal MasterStore::update(const storedrow::Row& read, const MasterEntry& entry)
{
    // Taken from the row as read, since entry already holds the new code.
    const QString codeBeforeEdit = read.value(QStringLiteral("Code")).toString();
    MaybeRefusal refusal;
    db::inTransaction(m_conn, [&] {
        if (!storedrow::updateIfUnchanged(m_conn, read, entryColumns(), entryValues(entry))) {
            refusal = storedrow::changedRefusal();
            // Leaves only the lambda; the refusal reaches the caller through the captured
            // variable.
            return;
        }
        // Shares the transaction with the entry's update, so if carrying "03" to "05" fails, the
        // entry keeps "03" too.
        if (entry.code != codeBeforeEdit)
            carryCodeChange(m_conn, m_def, codeBeforeEdit, entry.code);
    });
    return refusal;
}

MaybeRefusal MasterStore::remove(const storedrow::Row& read)
{
    // Thrown to roll the deletion back when the code turns out to be held.
    struct CodeHeld {};
    const QString code = read.value(QStringLiteral("Code")).toString();
    MaybeRefusal refusal;
    // The catch stands outside inTransaction, which has to see the exception itself in order to
    // roll back.
    try {
        db::inTransaction(m_conn, [&] {
            if (!storedrow::deleteIfUnchanged(m_conn, read)) {
                refusal = storedrow::deletionRefusal();
                return;
            }
            // Asked again now that the deletion holds the files: another user
            // may have given the code to an employee since the form asked
            // before its question. (Asked first, the read would keep the
            // deletion from waiting for another program's write.)
            if (codeInUse(code))
                throw CodeHeld{};
            carryCodeDeletion(m_conn, m_def, code);
        });
    } catch (const CodeHeld&) {
        refusal = usageRefusal();
    }
    return refusal;
}

} // namespace masters
