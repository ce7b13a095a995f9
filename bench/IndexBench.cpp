// Making every secondary index of the evaluation file, as opening a company
// whose file lacks them does (a connection of its own with a modest cache,
// one transaction), beside the same statements on the bench's connection.

#include "bench/Bench.h"
#include "company/IndexBuilding.h"

namespace {

void dropIndexes(db::CompanyConnection& conn)
{
    for (const schema::IndexDef& index : schema::evaluationIndexes())
        conn.execute(
            QStringLiteral("DROP INDEX IF EXISTS main.\"%1\"").arg(QString::fromStdString(schema::indexName(index))));
}

void programIndexes(db::CompanyConnection& conn)
{
    company::buildIndexes(company::pendingIndexWork(conn));
}

void plainIndexes(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        for (const schema::IndexDef& index : schema::evaluationIndexes())
            conn.execute(QString::fromStdString(schema::createIndexSql(index)));
    });
}

QString indexes(db::CompanyConnection& conn)
{
    return bench::checksum(conn,
                           QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
}

bench::Registration indexCase({QStringLiteral("index building (every index)"), dropIndexes, programIndexes,
                               plainIndexes, indexes});

} // namespace
