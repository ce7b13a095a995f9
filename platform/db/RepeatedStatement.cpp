/*
 * Runs one prepared statement again and again: each run resets it, binds the new values, steps it
 * to its end and reports how far the connection's change counter moved.
 */
#include "platform/db/RepeatedStatement.h"

#include "platform/db/CompanyConnection.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace db {

RepeatedStatement::RepeatedStatement(CompanyConnection& conn, const QString& sql)
    : m_conn(conn), m_statement(std::make_unique<detail::Statement>(conn.database().handle(), sql, std::nullopt))
{
}

RepeatedStatement::~RepeatedStatement() = default;

int RepeatedStatement::run(const Params& params)
{
    m_statement->reset();
    m_statement->bind(params);
    return runBound();
}

int RepeatedStatement::runNamed(const NamedParams& params)
{
    m_statement->reset();
    m_statement->bindNamed(params);
    return runBound();
}

int RepeatedStatement::runBound()
{
    sqlite3* handle = m_conn.database().handle();
    // The counter runs for the connection's whole life and includes rows changed by triggers, so
    // only the difference belongs to this run.
    const sqlite3_int64 before = sqlite3_total_changes64(handle);
    m_statement->runToEnd();
    return int(sqlite3_total_changes64(handle) - before);
}

} // namespace db
