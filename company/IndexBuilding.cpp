#include "company/IndexBuilding.h"

namespace company {

namespace {

// Helper threads that sort an index's keys beside the building thread. The
// evaluator index of a company of 50,000 employees (8.6 million scores) was
// made in 5.5 to 6.4 s alone and in 3.5 s with three helpers, past which more
// gained nothing; the opening of a company that lacked it waited 5.3 to 6.7 s
// before and 4.1 to 5.2 s after on a busy machine. Each helper sorts within a
// page cache of its own: the opening's peak memory grew from 93 to 101 MB.
constexpr int kSortHelperThreads = 3;

bool indexThere(db::Database& evaluation, const QString& name)
{
    return evaluation
               .scalar(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'index' AND name = ?"),
                       {name})
               .toInt() > 0;
}

void runWork(db::Database& evaluation, const IndexWork& work, const IndexProgress& progress)
{
    // Another copy of the program that opened the company meanwhile may have
    // dropped it already.
    for (const QString& name : work.retired)
        evaluation.execute(QStringLiteral("DROP INDEX IF EXISTS main.\"%1\"").arg(name));
    const int count = int(work.missing.size());
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(i + 1, count);
        evaluation.execute(QString::fromStdString(schema::createIndexSql(*work.missing[i])));
    }
}

void rollBack(db::Database& evaluation)
{
    try {
        evaluation.rollback();
    } catch (const db::DbError&) {
        // The first failure is the one to report.
    }
}

} // namespace

IndexWork pendingIndexWork(db::CompanyConnection& conn)
{
    db::Database& evaluation = conn.database();
    IndexWork work;
    work.evaluationFile = conn.files().evaluation();
    for (const schema::IndexDef& index : schema::evaluationIndexes()) {
        if (evaluation.tableExists(QString::fromStdString(index.table)) &&
            !indexThere(evaluation, QString::fromStdString(schema::indexName(index))))
            work.missing.push_back(&index);
    }
    for (const std::string& name : schema::retiredEvaluationIndexes()) {
        if (indexThere(evaluation, QString::fromStdString(name)))
            work.retired.push_back(QString::fromStdString(name));
    }
    return work;
}

void buildIndexes(const IndexWork& work, const IndexProgress& progress)
{
    // The connection's modest page cache also bounds the memory of the sort
    // of each index's keys, in each of its sorting threads.
    db::Database evaluation(work.evaluationFile);
    evaluation.execute(QStringLiteral("PRAGMA threads=%1").arg(kSortHelperThreads));
    evaluation.begin();
    try {
        runWork(evaluation, work, progress);
        evaluation.commit();
    } catch (const db::DbError& failure) {
        rollBack(evaluation);
        // The engine's words for a damaged page name no file: the file is
        // named, with what was found. The check reads every page, so it runs
        // only after such a failure.
        if (failure.damagedFile())
            evaluation.requireWhole();
        throw;
    } catch (...) {
        rollBack(evaluation);
        throw;
    }
}

} // namespace company
