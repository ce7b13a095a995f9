#include "common/ReferenceDateSnapshot.h"

#include "common/OwnTables.h"
#include "common/Retirement.h"
#include "schema/Postings.h"
#include "schema/Schema.h"

namespace snapshot {

namespace {

// Stored dates are ISO text "YYYY-MM-DD" of a day of the calendar: NULL,
// anything else and a day that never was ("2020-02-30", "0000-00-00") fail
// the test. SQLite's date() with a modifier gives back a real day in that
// form (30 February becomes 1 March), and nothing for what is no date.
QString isDateText(const QString& column)
{
    return QStringLiteral("COALESCE(date(substr(%1, 1, 10), '+0 days') = substr(%1, 1, 10), 0)").arg(column);
}

// Whole years from the ISO date in `column` to a date given by two
// parameters, its year and its "MM-DD": the difference of the years, less one
// when the column's month and day come after the parameter's. Comparing "MM-DD"
// as text also gives 29 February the anniversary 1 March in a year without it.
QString wholeYearsTo(const QString& column)
{
    return QStringLiteral("(? - CAST(substr(%1, 1, 4) AS INTEGER) - (substr(%1, 6, 5) > ?))").arg(column);
}

void bindYearsTo(db::Params& params, const QDate& end)
{
    params << end.year() << end.toString(QStringLiteral("MM-dd"));
}

QString coverageFilter(Coverage coverage, const QString& codeColumn)
{
    if (coverage == Coverage::AllEmployees)
        return {};
    return QStringLiteral(" AND %1 IN (SELECT 社員Code FROM 社員絞込)").arg(codeColumn);
}

// The kept employees of the personnel record; binds its own parameters.
QString keptFilter(const Request& request, db::Params& params)
{
    QString where = retirement::stillEmployed();
    if (request.kept == Kept::EmployedOnDate) {
        where = QStringLiteral("(%1 OR (%2 AND 退職日 >= ?))").arg(where, retirement::retired());
        params << db::dates::iso(request.referenceDate);
    }
    return where + coverageFilter(request.coverage, QStringLiteral("社員Code"));
}

void requireDate(const QDate& date, const QString& what)
{
    if (!date.isValid())
        throw db::DbError(what + QStringLiteral("が日付ではありません。"));
}

// Ages are counted from 生年月日 and 入社日: every kept employee needs both.
void requireBirthAndHireDates(db::CompanyConnection& conn, const Request& request)
{
    db::Params params;
    const QString kept = keptFilter(request, params);
    db::Recordset bad =
        conn.query(QStringLiteral("SELECT 社員Code, %1 AS 生年月日あり FROM 履歴書テーブル"
                                  " WHERE %2 AND NOT (%1 AND %3)"
                                  " ORDER BY 社員Code LIMIT 1")
                       .arg(isDateText(QStringLiteral("生年月日")), kept, isDateText(QStringLiteral("入社日"))),
                   params);
    if (bad.recordCount() == 0)
        return;
    bad.moveFirst();
    const QString column = bad.field(1).toInt() ? QStringLiteral("入社日") : QStringLiteral("生年月日");
    throw db::DbError(QStringLiteral("社員Code %1 の%2が日付ではありません。").arg(bad.text(0), column));
}

// Whole years as wholeYearsTo, empty for a row whose column holds no date.
QString wholeYearsOrEmpty(const QString& column)
{
    return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(isDateText(column), wholeYearsTo(column));
}

void rebuildAges(db::CompanyConnection& conn, const Request& request)
{
    const bool refuse = request.missingDates == MissingDates::Refuse;
    if (refuse)
        requireBirthAndHireDates(conn, request);
    const auto years = refuse ? wholeYearsTo : wholeYearsOrEmpty;
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuNen"));
    db::Params params{db::dates::iso(request.ageDate), db::dates::iso(request.serviceDate)};
    bindYearsTo(params, request.ageDate);
    bindYearsTo(params, request.serviceDate);
    const QString kept = keptFilter(request, params);
    conn.execute(QStringLiteral("INSERT INTO IdoChuusyutsuNen"
                                " (社員Code, 生年月日, 入社日, 年齢算出年月日, 勤続年数算出年月日, 年齢, 勤続年数)"
                                " SELECT 社員Code, %1, %2, ?, ?, %3, %4"
                                " FROM 履歴書テーブル WHERE %5")
                     .arg(datePartOrEmpty(QStringLiteral("生年月日")), datePartOrEmpty(QStringLiteral("入社日")),
                          years(QStringLiteral("生年月日")), years(QStringLiteral("入社日")), kept),
                 params);
}

// The employee whose latest 異動日 up to the date is stored in another form
// (with its time, another program's), which the snapshot's ISO days refuse;
// empty when there is none.
QString employeeWithUndatedTransfer(db::CompanyConnection& conn, const Request& request, const QString& latest)
{
    db::Recordset bad = conn.query(QStringLiteral("SELECT 社員Code FROM (") + latest +
                                       QStringLiteral(") WHERE NOT (MAXIdoubi GLOB ?) ORDER BY 社員Code LIMIT 1"),
                                   {db::dates::iso(request.referenceDate), QString::fromLatin1(schema::kDateGlob)});
    if (bad.recordCount() == 0)
        return {};
    bad.moveFirst();
    return bad.text(0);
}

void rebuildLatestTransfers(db::CompanyConnection& conn, const Request& request)
{
    const QString latest = QStringLiteral("SELECT 社員Code, MAX(異動日) AS MAXIdoubi FROM 異動テーブル"
                                          " WHERE 異動日 <= ?%1 GROUP BY 社員Code")
                               .arg(coverageFilter(request.coverage, QStringLiteral("社員Code")));
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax"));
    try {
        conn.execute(QStringLiteral("INSERT INTO IdoChuusyutsuMax (社員Code, MAXIdoubi) ") + latest,
                     {db::dates::iso(request.referenceDate)});
    } catch (const db::DbError&) {
        // The table's check refused a date: the employee is sought only now,
        // so that a tidy company's snapshot reads the transfers once.
        const QString employee = employeeWithUndatedTransfer(conn, request, latest);
        if (employee.isEmpty())
            throw;
        throw db::DbError(QStringLiteral("社員Code %1 の異動日が日付ではありません。").arg(employee));
    }
}

void rebuildPostings(db::CompanyConnection& conn, PostingColumns columns)
{
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax2"));
    QString target = QStringLiteral("社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース");
    QString source =
        QStringLiteral("m.社員Code, m.MAXIdoubi, t.社員区分, t.所属大, t.所属小, t.役職, t.職種, t.コース");
    QString from =
        QStringLiteral("IdoChuusyutsuMax AS m"
                       " INNER JOIN 異動テーブル AS t ON t.社員Code = m.社員Code AND t.異動日 = m.MAXIdoubi");
    if (columns == PostingColumns::WithAges) {
        target += QStringLiteral(", 年齢, 勤続年数");
        source += QStringLiteral(", n.年齢, n.勤続年数");
        from += QStringLiteral(" INNER JOIN IdoChuusyutsuNen AS n ON n.社員Code = m.社員Code");
    }
    if (columns != PostingColumns::CodesOnly) {
        target += QStringLiteral(", 等級, 号俸, 評語");
        source += QStringLiteral(", t.等級, t.号俸, t.評語");
    }
    conn.execute(QStringLiteral("INSERT INTO IdoChuusyutsuMax2 (%1) SELECT %2 FROM %3").arg(target, source, from));
}

void fillNames(db::CompanyConnection& conn, const Request& request)
{
    QStringList assignments;
    db::Params params;
    const QString date = db::dates::iso(request.referenceDate);
    for (const schema::PostingPart& part : schema::kPostingParts) {
        const QString column = QString::fromUtf8(part.column);
        assignments << QString::fromUtf8(part.nameColumn) + QStringLiteral(" = ") +
                           nameInForce(QString::fromUtf8(part.master), column, QStringLiteral("IdoChuusyutsuMax2"),
                                       column);
        params << date << date;
    }
    QString sql = QStringLiteral("UPDATE IdoChuusyutsuMax2 SET ") + assignments.join(QStringLiteral(", "));
    if (request.names == Names::OneEmployee) {
        sql += QStringLiteral(" WHERE 社員Code = ?");
        params << request.nameEmployee;
    }
    conn.execute(sql, params);
}

// The snapshot's work tables, the named postings among them.
const char* const kSnapshotTables[] = {"IdoChuusyutsuNen", "IdoChuusyutsuMax", "IdoChuusyutsuMax2",
                                       "IdoChuusyutsuMax3"};

// The snapshot is the connection's own (common/OwnTables.h): the evaluation
// work that reads it after its build (the preparation, the check lists, the
// error check, the confirmation) reads what this build left, whatever date
// another clerk's search or evaluation builds his own for.
void useOwnTables(db::CompanyConnection& conn)
{
    for (const char* name : kSnapshotTables)
        owntables::use(conn, name);
}

void checkDates(const Request& request)
{
    requireDate(request.referenceDate, QStringLiteral("基準日"));
    if (request.rebuildAges) {
        requireDate(request.ageDate, QStringLiteral("年齢算出年月日"));
        requireDate(request.serviceDate, QStringLiteral("勤続年数算出年月日"));
    }
}

void runBuild(db::CompanyConnection& conn, const Request& request)
{
    useOwnTables(conn);
    if (request.rebuildAges)
        rebuildAges(conn, request);
    if (!request.rebuildPostings)
        return;
    rebuildLatestTransfers(conn, request);
    rebuildPostings(conn, request.columns);
    if (request.names != Names::None)
        fillNames(conn, request);
}

} // namespace

QString nameInForce(const QString& master, const QString& nameColumn, const QString& table, const QString& codeColumn)
{
    const QString department =
        master == QStringLiteral("所属小マスタ") ? QStringLiteral(" AND x.所属大 = %1.所属大").arg(table) : QString();
    const QString rows = QStringLiteral("SELECT x.%2 FROM %1 AS x WHERE x.Code = %3.%4%5")
                             .arg(master, nameColumn, table, codeColumn, department);
    return QStringLiteral("COALESCE((%1 AND COALESCE(x.設定年月日, '') <= ? ORDER BY x.設定年月日 DESC LIMIT 1),"
                          " (%1 AND x.設定年月日 > ? ORDER BY x.設定年月日 LIMIT 1))")
        .arg(rows);
}

Request evaluationRequest(const QDate& referenceDate, const QDate& ageDate, const QDate& serviceDate)
{
    Request request;
    request.referenceDate = referenceDate;
    request.ageDate = ageDate;
    request.serviceDate = serviceDate;
    return request;
}

void build(db::CompanyConnection& conn, const Request& request)
{
    checkDates(request);
    if (conn.inTransaction())
        runBuild(conn, request);
    else
        db::inTransaction(conn, [&] { runBuild(conn, request); });
}

QString datePartOrEmpty(const QString& column)
{
    return QStringLiteral("CASE WHEN %1 THEN substr(%2, 1, 10) END").arg(isDateText(column), column);
}

int postingCount(db::CompanyConnection& conn)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM IdoChuusyutsuMax2")).toInt();
}

} // namespace snapshot
