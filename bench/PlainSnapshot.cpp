/*
 * Fills three tables in two steps, each clearing its tables before inserting, so a rerun replaces
 * the old rows. The ages step has to come first, because the postings step copies ages from its
 * table. Neither opens a transaction; that is left to the caller.
 */
#include "bench/PlainSnapshot.h"

namespace bench {

void plainAges(db::CompanyConnection& conn, const QString& iso, const QString& where)
{
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuNen"));
    // The comparison of month and day yields 1 before the anniversary: born 1990-10-02, at
    // 2025-10-01, gives 35 - 1 = 34.
    conn.execute(
        QStringLiteral(
            "INSERT INTO IdoChuusyutsuNen (社員Code, 生年月日, 入社日, 年齢算出年月日, 勤続年数算出年月日, 年齢, 勤続年数)"
            " SELECT 社員Code, 生年月日, 入社日, ?1, ?1,"
            " CAST(strftime('%Y', ?1) AS INTEGER) - CAST(strftime('%Y', 生年月日) AS INTEGER)"
            "  - (strftime('%m-%d', 生年月日) > strftime('%m-%d', ?1)),"
            " CAST(strftime('%Y', ?1) AS INTEGER) - CAST(strftime('%Y', 入社日) AS INTEGER)"
            "  - (strftime('%m-%d', 入社日) > strftime('%m-%d', ?1))"
            " FROM 履歴書テーブル ") +
            where,
        {iso});
}

void plainPostings(db::CompanyConnection& conn, const QString& iso, const QString& only)
{
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax"));
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax2"));
    conn.execute(QStringLiteral("INSERT INTO IdoChuusyutsuMax (社員Code, MAXIdoubi) SELECT 社員Code, MAX(異動日)"
                                " FROM 異動テーブル WHERE 異動日 <= ?") +
                     only + QStringLiteral(" GROUP BY 社員Code"),
                 {iso});
    // Inner joins: an employee without an ages row keeps its IdoChuusyutsuMax row but gets none
    // here.
    conn.execute(QStringLiteral(
        "INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, 年齢,"
        " 勤続年数, 等級, 号俸, 評語)"
        " SELECT m.社員Code, m.MAXIdoubi, t.社員区分, t.所属大, t.所属小, t.役職, t.職種, t.コース, n.年齢, n.勤続年数,"
        " t.等級, t.号俸, t.評語 FROM IdoChuusyutsuMax m JOIN 異動テーブル t ON t.社員Code = m.社員Code"
        " AND t.異動日 = m.MAXIdoubi JOIN IdoChuusyutsuNen n ON n.社員Code = m.社員Code"));
}

} // namespace bench
