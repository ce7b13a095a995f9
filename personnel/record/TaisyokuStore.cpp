/*
 * Loads the retirement fields of one employee and records his retirement in the same row. The row
 * as load() found it travels in RetirementRow::read and must come back to record(), which writes
 * only if it still matches. record() does not check the date itself, so the caller runs
 * retirementDateRefused() first, with the hire date load() returned.
 */
#include "personnel/record/TaisyokuStore.h"

#include "common/Messages.h"

namespace personnel {

namespace {

const QString kTable = QStringLiteral("履歴書テーブル");
// The columns the form reads, in the order of its query, and the two the
// retirement writes.
const QStringList kReadColumns{QStringLiteral("退職日"), QStringLiteral("退職フラグ"), QStringLiteral("社員Code"),
                               QStringLiteral("氏名")};
// The first two read columns, 退職日 and 退職フラグ. record() passes its values in this order, so
// reordering kReadColumns would change what is written where.
const QStringList kWrittenColumns = kReadColumns.mid(0, 2);

} // namespace

RetirementRow TaisyokuStore::load(const QString& code)
{
    db::Recordset rs = m_conn.query(QStringLiteral("select 退職日,退職フラグ,社員Code,氏名 from 履歴書テーブル"
                                                   " where 社員Code = ? Order by CLng(社員Code)"),
                                    {code});
    // Another user may have deleted the employee or changed his code since
    // the search listed him.
    if (rs.recordCount() == 0)
        throw db::DbError(QStringLiteral("社員Code %1 の社員は登録されていません。\n"
                                         "他のユーザーが削除したか、社員Codeを変更しました。社員を選び直してください。")
                              .arg(code));
    RetirementRow row;
    row.retirementDate = rs.field(0);
    row.retired = rs.field(1).toBool();
    row.code = rs.text(2);
    row.name = rs.text(3);
    row.read = storedrow::fromRecordset(kTable, kReadColumns, rs, 0);
    // The hire date is read apart from the four compared columns, so it takes no part in
    // record()'s comparison.
    row.hired = db::dates::parse(
        m_conn.scalar(QStringLiteral("select 入社日 from 履歴書テーブル where 社員Code = ?"), {code}).toString());
    return row;
}

MaybeRefusal retirementDateRefused(const QString& text, const QDate& hired)
{
    const QDate date = db::dates::parse(text);
    if (!date.isValid())
        return inputRefusal(messages::kDateInvalid);
    // Retiring on the day of hire is allowed: hired 2000/4/1, 2000/3/31 is refused and 2000/4/1
    // passes. Without a valid hire date nothing is compared.
    if (hired.isValid() && date < hired)
        return inputRefusal(QStringLiteral("入社日より古い日付はありえません。･･･退職日"));
    return std::nullopt;
}

MaybeRefusal TaisyokuStore::record(const storedrow::Row& read, const QDate& date)
{
    // Set inside the transaction and returned after it; it stays empty when the update found the
    // row unchanged.
    MaybeRefusal refusal;
    db::inTransaction(m_conn, [&] {
        if (!storedrow::updateIfUnchanged(m_conn, read, kWrittenColumns, {date, 1}))
            refusal = storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
    });
    return refusal;
}

} // namespace personnel
