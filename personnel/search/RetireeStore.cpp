#include "personnel/search/RetireeStore.h"

#include "common/ReferenceDateSnapshot.h"
#include "common/Retirement.h"

namespace personnel {

db::Recordset RetireeStore::list(const QDate& from, const QDate& to)
{
    QString sql = QStringLiteral("select 社員Code,氏名,退職フラグ from 履歴書テーブル where ") + retirement::retired();
    db::Params params;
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
    request.rebuildAges = false;
    request.columns = snapshot::PostingColumns::CodesOnly;
    if (scope == ListScope::AllListed) {
        request.coverage = snapshot::Coverage::NarrowedEmployees;
        request.names = snapshot::Names::AllRows;
    } else {
        request.names = snapshot::Names::OneEmployee;
        request.nameEmployee = code;
    }
    snapshot::build(m_conn, request);
}

std::optional<QString> RetireeStore::retiredName(const QString& code)
{
    const db::Recordset rs = m_conn.query(
        QStringLiteral("select 氏名 from 履歴書テーブル where 社員Code = ? and ") + retirement::retired(), {code});
    if (rs.recordCount() == 0)
        return std::nullopt;
    return rs.value(0, 0).toString();
}

bool RetireeStore::reinstate(const QString& code)
{
    return m_conn.execute(QStringLiteral("UPDATE 履歴書テーブル SET 退職日 = NULL, 退職フラグ = False"
                                         " WHERE 社員Code = ? AND ") +
                              retirement::retired(),
                          {code}) == 1;
}

} // namespace personnel
