// The personnel search with every condition, and the postings with names that
// the employee list of every current employee prints, each beside the same
// tables and rows made by hand-written statements.

#include "bench/Bench.h"
#include "bench/PlainSnapshot.h"
#include "personnel/search/SearchListQueries.h"
#include "personnel/search/SearchStore.h"

#include <QStringList>

namespace {

// One day in two forms, for the stores and for the plain statements; both have to be changed
// together.
const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");

// The same values stand as literals in plainSearch, and a change to one side alone makes the
// results differ.
personnel::SearchConditions everyCondition()
{
    personnel::SearchConditions c;
    c.referenceDate = kDate;
    c.reading = QStringLiteral("ｻ");
    c.sexCode = QStringLiteral("2");
    // In order: 社員区分, 所属大, 所属小, 役職, 職種, コース.
    c.masterCodes = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("01"),
                     QStringLiteral("06"), QStringLiteral("02"), QStringLiteral("01")};
    c.ageFrom = 20;
    c.ageTo = 60;
    c.serviceFrom = 0;
    c.serviceTo = 40;
    return c;
}

// Overwritten by both searches, so searchResult has to be called before the other side runs.
QString listed;

// The employee codes in the first column of the rows.
QStringList codesOf(const db::Recordset& rows)
{
    QStringList codes;
    for (int r = 0; r < rows.recordCount(); ++r)
        codes << rows.value(r, 0).toString();
    return codes;
}

void programSearch(db::CompanyConnection& conn)
{
    const db::Recordset rows = personnel::SearchStore(conn).list(everyCondition());
    listed = codesOf(rows).join(u',');
}

// Ages and postings of the current employees at the date.
void plainSnapshot(db::CompanyConnection& conn, const QString& only)
{
    // The extra condition is added behind a WHERE here and must begin with AND; empty text takes
    // in all current employees.
    bench::plainAges(conn, kIso, QStringLiteral("WHERE 退職フラグ = 0") + only);
    bench::plainPostings(conn, kIso, only);
}

// The snapshot has to be built before the statement, which reads codes, age and years of service
// from it.
void plainSearch(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] { plainSnapshot(conn, {}); });
    const db::Recordset rows = conn.query(
        QStringLiteral(
            "SELECT r.社員Code FROM 履歴書テーブル r JOIN IdoChuusyutsuMax2 p ON p.社員Code = r.社員Code"
            " WHERE r.退職フラグ = 0 AND r.フリガナ LIKE 'ｻ%' AND r.性別 = '2' AND p.社員区分 = '01'"
            " AND p.所属大 = '03' AND p.所属小 = '01' AND p.役職 = '06' AND p.職種 = '02' AND p.コース = '01'"
            " AND p.年齢 BETWEEN 20 AND 60 AND p.勤続年数 BETWEEN 0 AND 40 AND r.入社日 <= ?"
            " ORDER BY CAST(r.社員Code AS INTEGER)"),
        {kIso});
    listed = codesOf(rows).join(u',');
}

// Two commas mean three codes; empty text is handled apart so that it counts as 0.
QString searchResult(db::CompanyConnection&)
{
    return QStringLiteral("%1 listed: %2").arg(listed.isEmpty() ? 0 : listed.count(u',') + 1).arg(listed);
}

// 社員絞込 holds every current employee hired by the date.
void narrowEveryone(db::CompanyConnection& conn)
{
    // Lists with no condition but the date and hands the codes to the store in the order found.
    personnel::SearchStore store(conn);
    personnel::SearchConditions none;
    none.referenceDate = kDate;
    const db::Recordset rows = store.list(none);
    store.fillNarrowedEmployees(codesOf(rows));
}

QString ledgerRows;

// Reads the list through the program's own query for both sides, so that only the making of the
// postings differs between them. The checksum stands for the printed rows.
void countLedger(db::CompanyConnection& conn)
{
    const personnel::ListQuery ledger = personnel::employeeListQuery(
        personnel::ListScope::AllListed, {}, personnel::ListDate::Hire, personnel::Standing::Current);
    ledgerRows = bench::checksum(conn.query(ledger.sql, ledger.params));
}

// The postings are built before the list is read; an empty last argument goes along with the scope
// of all listed.
void programListPostings(db::CompanyConnection& conn)
{
    personnel::SearchStore(conn).buildPostings(personnel::ListScope::AllListed, kDate, {});
    countLedger(conn);
}

void plainListPostings(db::CompanyConnection& conn)
{
    // Limits ages and postings to the employees that narrowEveryone put into 社員絞込.
    const QString only = QStringLiteral(" AND 社員Code IN (SELECT 社員Code FROM 社員絞込)");
    db::inTransaction(conn, [&] {
        // The codes must be in the snapshot before the update below can look up their names.
        plainSnapshot(conn, only);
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

// Joins the checksum of the list with one of the snapshot table, so a difference in a column the
// list does not show can still come to light.
QString listPostingsResult(db::CompanyConnection& conn)
{
    return QStringLiteral("printed %1 / %2")
        .arg(ledgerRows, bench::tableChecksum(conn, QStringLiteral("IdoChuusyutsuMax2"), false));
}

// Has no preparation, as both searches start from the whole company.
bench::Registration
    searchCase({QStringLiteral("personnel search, every condition"), {}, programSearch, plainSearch, searchResult});
// narrowEveryone is the preparation: both sides read 社員絞込 and neither fills it.
bench::Registration listCase({QStringLiteral("employee list postings, all listed"), narrowEveryone, programListPostings,
                              plainListPostings, listPostingsResult});

} // namespace
