/*
 * Keeps the evaluation snapshot ready in the database for the bench cases, remembering the date
 * and row counts of its last build so that a repeated call rebuilds only when either differs.
 */
#include "bench/EvaluationSnapshot.h"

#include "common/ReferenceDateSnapshot.h"

#include <optional>

namespace bench {

namespace {

// The row counts of the snapshot's tables: another build (or none) leaves
// other counts.
QString rowCounts(db::CompanyConnection& conn, const QDate& date)
{
    return conn
        .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM IdoChuusyutsuNen WHERE 年齢算出年月日 = ?1)"
                               " || '/' || (SELECT COUNT(*) FROM IdoChuusyutsuMax)"
                               " || '/' || (SELECT COUNT(*) FROM IdoChuusyutsuMax2)"),
                {db::dates::iso(date)})
        .toString();
}

struct Built {
    QDate date;
    QString counts;
};

} // namespace

void evaluationSnapshot(db::CompanyConnection& conn, const QDate& date)
{
    static std::optional<Built> built;
    if (built && built->date == date && built->counts == rowCounts(conn, date))
        return;
    snapshot::build(conn, snapshot::evaluationRequest(date, date, date));
    // Counted after the build, since these are the figures the next call compares with the tables.
    built = Built{date, rowCounts(conn, date)};
}

} // namespace bench
