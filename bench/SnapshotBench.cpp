// The reference-date snapshot of the evaluation road, beside the same three
// tables filled by hand-written statements.

#include "bench/Bench.h"
#include "bench/PlainSnapshot.h"
#include "common/ReferenceDateSnapshot.h"

namespace {

const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");

void programSnapshot(db::CompanyConnection& conn)
{
    snapshot::build(conn, snapshot::evaluationRequest(kDate, kDate, kDate));
}

void plainSnapshot(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        bench::plainAges(conn, kIso, QStringLiteral("WHERE 退職フラグ = 0 OR 退職日 >= ?1"));
        bench::plainPostings(conn, kIso);
    });
}

QString snapshotResult(db::CompanyConnection& conn)
{
    db::Recordset rs = conn.query(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM IdoChuusyutsuNen), (SELECT SUM(年齢) + SUM(勤続年数) FROM IdoChuusyutsuNen),"
        " (SELECT COUNT(*) FROM IdoChuusyutsuMax), (SELECT COUNT(*) FROM IdoChuusyutsuMax2),"
        " (SELECT SUM(年齢) + SUM(CAST(所属大 AS INTEGER)) + SUM(号俸) FROM IdoChuusyutsuMax2)"));
    QStringList values;
    for (int c = 0; c < rs.fieldCount(); ++c)
        values << rs.value(0, c).toString();
    return values.join(QStringLiteral(" / "));
}

bench::Registration snapshotCase({QStringLiteral("reference-date snapshot"), {}, programSnapshot, plainSnapshot,
                                  snapshotResult});

} // namespace
