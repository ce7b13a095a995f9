/*
 * Reads and stores the single row of 入力可・不可テーブル, in which a null switch counts as on. Code that
 * only consults switches uses InputSwitches::read; changing them goes through open, switches and
 * save. The row that open returns is what switches turns into booleans and what save compares
 * before it writes, so it must be kept unchanged in between.
 */
#include "personnel/record/InputSwitchStore.h"

#include "common/CompanyRecord.h"
#include "personnel/record/EmployeeRows.h"

namespace personnel {

namespace {

const QString kTable = QStringLiteral("入力可・不可テーブル");

// A position here is the switch's index in open, switches and save, so the order must not change
// alone; 自由1 stands at 10, the value of kFirstFreeSwitch.
const char* const kColumns[kSwitchCount] = {
    "婚姻区分", "世帯主区分", "郵便番号", "住所1", "住所2",    "tel",   "fax",  "出身地",    "住宅区分",
    "採用区分", "自由1",      "自由2",    "自由3", "自由4",    "自由5", "等級", "所属小",    "コース",
    "コメント", "フリガナ",   "氏名",     "性別",  "生年月日", "同居",  "障害", "取得年月日"};

bool valueOn(const QVariant& value)
{
    return value.isNull() || value.toBool();
}

db::DbError noRow()
{
    return db::DbError(QStringLiteral("入力可・不可テーブルに行がありません。"));
}

} // namespace

InputSwitches InputSwitches::read(db::CompanyConnection& conn, const QString& columns)
{
    InputSwitches switches;
    switches.m_row = conn.query(QStringLiteral("select %1 from 入力可・不可テーブル").arg(columns));
    if (switches.m_row.recordCount() == 0)
        throw noRow();
    return switches;
}

bool InputSwitches::on(const QString& column) const
{
    return m_row.recordCount() == 0 || valueOn(m_row.value(0, column));
}

// The ordinal counts within the columns given to read, not within kColumns: after reading
// "氏名,フリガナ", ordinal 1 is フリガナ.
bool InputSwitches::on(int ordinal) const
{
    return m_row.recordCount() == 0 || valueOn(m_row.value(0, ordinal));
}

QStringList InputSwitchStore::freeMasterNames()
{
    const QVariantList names = companyrecord::freeItemNames(m_conn);
    if (names.isEmpty())
        throw db::DbError(QStringLiteral("会社テーブルに行がありません。"));
    QStringList texts;
    for (const QVariant& name : names)
        texts << name.toString();
    return texts;
}

// Only the switches settled are written: the others stay as another user may
// have stored them a moment ago.
storedrow::Row InputSwitchStore::open(const QList<int>& switchedOff)
{
    const QStringList columns = columnNames(kColumns);
    storedrow::Row read;
    db::inTransaction(m_conn, [&] {
        // With nothing to switch off, the UPDATE would have an empty SET list, so it is skipped.
        if (!switchedOff.isEmpty()) {
            QStringList settled;
            for (int index : switchedOff)
                settled << columns.at(index);
            // Indexes 10 and 12 give "自由1 = ?,自由3 = ?" with two false values bound. Fewer than one
            // row affected means that the table has no row.
            if (m_conn.execute(QStringLiteral("UPDATE %1 SET %2").arg(kTable, assignmentList(settled)),
                               db::Params(settled.size(), false)) < 1)
                throw noRow();
        }
        // Read after the UPDATE and in its transaction, so that the row save later compares
        // already holds the switches turned off here.
        const db::Recordset row = m_conn.query(QStringLiteral("select %1 from %2").arg(columns.join(u','), kTable));
        if (row.recordCount() == 0)
            throw noRow();
        read = storedrow::fromRecordset(kTable, columns, row, 0);
    });
    return read;
}

QVector<bool> InputSwitchStore::switches(const storedrow::Row& read)
{
    QVector<bool> switches;
    for (int i = 0; i < kSwitchCount; ++i)
        switches << valueOn(read.values.value(i));
    return switches;
}

MaybeRefusal InputSwitchStore::save(const storedrow::Row& read, const QVector<bool>& switches)
{
    if (read.values.isEmpty()) // the form found no row as it opened
        throw noRow();
    db::Params params;
    // A vector shorter than kSwitchCount gives false for the rest, which would store those
    // switches as off.
    for (int i = 0; i < kSwitchCount; ++i)
        params << switches.value(i);
    MaybeRefusal refusal;
    db::inTransaction(m_conn, [&] {
        if (!storedrow::updateIfUnchanged(m_conn, read, columnNames(kColumns), params))
            refusal = storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
    });
    return refusal;
}

} // namespace personnel
