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
    // One transaction covers both steps, ages first, as the postings join the rows they leave.
    db::inTransaction(conn, [&] {
        // Flagged employees stay while their date is not past: 2025-10-01 is kept, 2025-09-30
        // dropped.
        bench::plainAges(conn, kIso, QStringLiteral("WHERE 退職フラグ = 0 OR 退職日 >= ?1"));
        bench::plainPostings(conn, kIso);
    });
}

QString snapshotResult(db::CompanyConnection& conn)
{
    return bench::tableChecksum(conn, QStringLiteral("IdoChuusyutsuNen"), false) + QStringLiteral(" / ") +
           bench::tableChecksum(conn, QStringLiteral("IdoChuusyutsuMax"), false) + QStringLiteral(" / ") +
           bench::tableChecksum(conn, QStringLiteral("IdoChuusyutsuMax2"), false);
}

// The empty member means no preparation step, so the plain side relies on its own DELETEs to start
// each run from empty tables.
bench::Registration
    snapshotCase({QStringLiteral("reference-date snapshot"), {}, programSnapshot, plainSnapshot, snapshotResult});

} // namespace
