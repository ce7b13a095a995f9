// The personnel search with every condition, and the postings with names that
// the employee list of every current employee prints, each beside the same
// tables and rows made by hand-written statements.

#include "bench/Bench.h"
#include "personnel/SearchListQueries.h"
#include "personnel/SearchStore.h"

#include <QStringList>

namespace {

const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");

personnel::SearchConditions everyCondition()
{
    personnel::SearchConditions c;
    c.referenceDate = kDate;
    c.reading = QStringLiteral("ｻ");
    c.sexCode = QStringLiteral("2");
    c.masterCodes = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("01"),
                     QStringLiteral("06"), QStringLiteral("02"), QStringLiteral("01")};
    c.ageFrom = 20;
    c.ageTo = 60;
    c.serviceFrom = 0;
    c.serviceTo = 40;
    return c;
}

QString listed;

void programSearch(db::CompanyConnection& conn)
{
    const db::Recordset rows = personnel::SearchStore(conn).list(everyCondition());
    QStringList codes;
    for (int r = 0; r < rows.recordCount(); ++r)
        codes << rows.value(r, 0).toString();
    listed = codes.join(u',');
}

// Ages and years of service of the current employees at the date.
void plainAges(db::CompanyConnection& conn, const QString& only)
{
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuNen"));
    conn.execute(QStringLiteral(
                     "INSERT INTO IdoChuusyutsuNen (社員Code, 生年月日, 入社日, 年齢算出年月日, 勤続年数算出年月日, 年齢, 勤続年数)"
                     " SELECT 社員Code, 生年月日, 入社日, ?1, ?1,"
                     " CAST(strftime('%Y', ?1) AS INTEGER) - CAST(strftime('%Y', 生年月日) AS INTEGER)"
                     "  - (strftime('%m-%d', 生年月日) > strftime('%m-%d', ?1)),"
                     " CAST(strftime('%Y', ?1) AS INTEGER) - CAST(strftime('%Y', 入社日) AS INTEGER)"
                     "  - (strftime('%m-%d', 入社日) > strftime('%m-%d', ?1))"
                     " FROM 履歴書テーブル WHERE 退職フラグ = 0") +
                     only,
                 {kIso});
}

void plainPostings(db::CompanyConnection& conn, const QString& only)
{
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax"));
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax2"));
    conn.execute(QStringLiteral("INSERT INTO IdoChuusyutsuMax (社員Code, MAXIdoubi) SELECT 社員Code, MAX(異動日)"
                                " FROM 異動テーブル WHERE 異動日 <= ?") +
                     only + QStringLiteral(" GROUP BY 社員Code"),
                 {kIso});
    conn.execute(QStringLiteral(
        "INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, 年齢,"
        " 勤続年数, 等級, 号俸, 評語)"
        " SELECT m.社員Code, m.MAXIdoubi, t.社員区分, t.所属大, t.所属小, t.役職, t.職種, t.コース, n.年齢, n.勤続年数,"
        " t.等級, t.号俸, t.評語 FROM IdoChuusyutsuMax m JOIN 異動テーブル t ON t.社員Code = m.社員Code"
        " AND t.異動日 = m.MAXIdoubi JOIN IdoChuusyutsuNen n ON n.社員Code = m.社員Code"));
}

void plainSearch(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        plainAges(conn, {});
        plainPostings(conn, {});
    });
    const db::Recordset rows = conn.query(
        QStringLiteral("SELECT r.社員Code FROM 履歴書テーブル r JOIN IdoChuusyutsuMax2 p ON p.社員Code = r.社員Code"
                       " WHERE r.退職フラグ = 0 AND r.フリガナ LIKE 'ｻ%' AND r.性別 = '2' AND p.社員区分 = '01'"
                       " AND p.所属大 = '03' AND p.所属小 = '01' AND p.役職 = '06' AND p.職種 = '02' AND p.コース = '01'"
                       " AND p.年齢 BETWEEN 20 AND 60 AND p.勤続年数 BETWEEN 0 AND 40 AND r.入社日 <= ?"
                       " ORDER BY CAST(r.社員Code AS INTEGER)"),
        {kIso});
    QStringList codes;
    for (int r = 0; r < rows.recordCount(); ++r)
        codes << rows.value(r, 0).toString();
    listed = codes.join(u',');
}

QString searchResult(db::CompanyConnection&)
{
    return QStringLiteral("%1 listed: %2").arg(listed.isEmpty() ? 0 : listed.count(u',') + 1).arg(listed);
}

// 社員絞込 holds every current employee hired by the date.
void narrowEveryone(db::CompanyConnection& conn)
{
    personnel::SearchStore store(conn);
    personnel::SearchConditions none;
    none.referenceDate = kDate;
    const db::Recordset rows = store.list(none);
    QStringList codes;
    for (int r = 0; r < rows.recordCount(); ++r)
        codes << rows.value(r, 0).toString();
    store.fillNarrowedEmployees(codes);
}

int ledgerRows = 0;

void countLedger(db::CompanyConnection& conn)
{
    const personnel::ListQuery ledger =
        personnel::employeeListQuery(personnel::ListScope::AllListed, {}, personnel::ListDate::Hire,
                                     personnel::Standing::Current);
    ledgerRows = conn.query(ledger.sql, ledger.params).recordCount();
}

void programListPostings(db::CompanyConnection& conn)
{
    personnel::SearchStore(conn).buildPostings(personnel::ListScope::AllListed, kDate, {});
    countLedger(conn);
}

void plainListPostings(db::CompanyConnection& conn)
{
    const QString only = QStringLiteral(" AND 社員Code IN (SELECT 社員Code FROM 社員絞込)");
    db::inTransaction(conn, [&] {
        plainAges(conn, only);
        plainPostings(conn, only);
        conn.execute(QStringLiteral(
            "UPDATE IdoChuusyutsuMax2 SET"
            " 社員区分名 = (SELECT 社員区分 FROM 社員区分マスタ x WHERE x.Code = IdoChuusyutsuMax2.社員区分),"
            " 所属大名 = (SELECT 所属大 FROM 所属大マスタ x WHERE x.Code = IdoChuusyutsuMax2.所属大),"
            " 所属小名 = (SELECT 所属小 FROM 所属小マスタ x WHERE x.所属大 = IdoChuusyutsuMax2.所属大"
            "  AND x.Code = IdoChuusyutsuMax2.所属小),"
            " 役職名 = (SELECT 役職 FROM 役職マスタ x WHERE x.Code = IdoChuusyutsuMax2.役職),"
            " 職種名 = (SELECT 職種 FROM 職種マスタ x WHERE x.Code = IdoChuusyutsuMax2.職種),"
            " コース名 = (SELECT コース FROM コースマスタ x WHERE x.Code = IdoChuusyutsuMax2.コース)"));
    });
    countLedger(conn);
}

QString listPostingsResult(db::CompanyConnection& conn)
{
    const db::Recordset rs = conn.query(QStringLiteral(
        "SELECT COUNT(*), SUM(LENGTH(社員区分名 || 所属大名 || 所属小名 || 役職名 || 職種名 || コース名)),"
        " SUM(年齢) + SUM(勤続年数) FROM IdoChuusyutsuMax2"));
    return QStringLiteral("%1 rows printed / %2 / %3 / %4")
        .arg(ledgerRows)
        .arg(rs.value(0, 0).toString(), rs.value(0, 1).toString(), rs.value(0, 2).toString());
}

bench::Registration searchCase({QStringLiteral("personnel search, every condition"), {}, programSearch, plainSearch,
                                searchResult});
bench::Registration listCase({QStringLiteral("employee list postings, all listed"), narrowEveryone,
                              programListPostings, plainListPostings, listPostingsResult});

} // namespace
