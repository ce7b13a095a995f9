#include "personnel/record/TaisyokuStore.h"

namespace personnel {

RetirementRow TaisyokuStore::load(const QString& code)
{
    db::Recordset rs = m_conn.query(QStringLiteral("select 退職日,退職フラグ,社員Code,氏名 from 履歴書テーブル"
                                                   " where 社員Code = ? Order by CLng(社員Code)"),
                                    {code});
    RetirementRow row;
    row.retirementDate = rs.field(0);
    row.retired = rs.field(1).toBool();
    row.code = rs.text(2);
    row.name = rs.text(3);
    return row;
}

void TaisyokuStore::record(const QString& code, const QDate& date)
{
    if (m_conn.execute(QStringLiteral("UPDATE 履歴書テーブル SET 退職日 = ?, 退職フラグ = 1 WHERE 社員Code = ?"),
                       {date, code}) != 1)
        throw db::DbError(QStringLiteral("社員Code %1 の行がありません。").arg(code));
}

} // namespace personnel
