/*
 * Lists retired employees by retirement date, prepares the postings for their printed list and
 * undoes a retirement. employee() reads a row together with its stored values, and reinstate()
 * takes those values back and writes only if the stored row still equals them. Between the two
 * calls no lock is held, so a change by another user shows up as a refusal instead of being
 * overwritten.
 */
#include "personnel/search/RetireeStore.h"

#include "common/ReferenceDateSnapshot.h"
#include "common/Retirement.h"

namespace personnel {

namespace {

const QString kTable = QStringLiteral("履歴書テーブル");
// employee() relies on this order: 氏名 is read at position 1, and the retired expression follows
// the four columns at position 4.
const QStringList kColumns{QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("退職日"),
                           retirement::flagColumn()};

} // namespace

db::Recordset RetireeStore::list(const QDate& from, const QDate& to)
{
    QString sql = QStringLiteral("select 社員Code,氏名,退職フラグ from 履歴書テーブル where ") + retirement::retired();
    db::Params params;
    // The parameters are added in the order of their placeholders, the optional start date before
    // the end date. A retiree whose 退職日 is NULL fails the comparison and is not listed.
    if (from.isValid()) {
        sql += QStringLiteral(" AND 退職日 >= ?");
        params << db::dates::iso(from);
    }
    sql += QStringLiteral(" AND 退職日 <= ? Order by CLng(社員Code)");
    params << db::dates::iso(to);
    return m_conn.query(sql, params);
}

void RetireeStore::buildPostings(ListScope scope, const QDate& date, const QString& code)
{
    snapshot::Request request;
    request.referenceDate = date;
    // The employee list takes posting names from the snapshot but no age or length of service, so
    // ages are not rebuilt.
    request.rebuildAges = false;
    request.columns = snapshot::PostingColumns::CodesOnly;
    if (scope == ListScope::AllListed) {
        // The employees come from 社員絞込, which must therefore be filled before this call.
        request.coverage = snapshot::Coverage::NarrowedEmployees;
        request.names = snapshot::Names::AllRows;
    } else {
        request.names = snapshot::Names::OneEmployee;
        request.nameEmployee = code;
    }
    snapshot::build(m_conn, request);
}

std::optional<RetireeRow> RetireeStore::employee(const QString& code)
{
    const db::Recordset rs = m_conn.query(QStringLiteral("select %1,%2 from %3 where 社員Code = ?")
                                              .arg(kColumns.join(u','), retirement::retired(), kTable),
                                          {code});
    if (rs.recordCount() == 0)
        return std::nullopt;
    return RetireeRow{storedrow::fromRecordset(kTable, kColumns, rs, 0), rs.value(0, 1).toString(),
                      rs.value(0, kColumns.size()).toBool()};
}

MaybeRefusal RetireeStore::reinstate(const storedrow::Row& read)
{
    MaybeRefusal refusal;
    db::inTransaction(m_conn, [&] {
        // Stores NULL as the date and 0 as the flag, provided the row still matches `read`.
        if (storedrow::updateIfUnchanged(m_conn, read, {QStringLiteral("退職日"), retirement::flagColumn()},
                                         {QVariant(), 0}))
            return;
        // Reads the row again in the same transaction to find out why nothing was written. A row
        // now without retirement was already reinstated; a deleted row, or one still retired but
        // changed, gives the other refusal.
        const std::optional<RetireeRow> now = employee(read.value(QStringLiteral("社員Code")).toString());
        refusal = now && !now->retired ? alreadyReinstated() : notReinstated();
    });
    return refusal;
}

Refusal RetireeStore::alreadyReinstated()
{
    return {QStringLiteral("復活処理済です。"), QStringLiteral("復活の確認"), ui::Icon::Information};
}

Refusal RetireeStore::notReinstated()
{
    // Keeps the remaining fields of the common refusal and replaces its text.
    Refusal refusal = storedrow::changedRefusal();
    refusal.text = QStringLiteral("この社員のデータは他のユーザーが変更または削除したため、復活させませんでした。\n"
                                  "対象者リストを表示し直してから、もう一度選択してください。");
    return refusal;
}

} // namespace personnel
