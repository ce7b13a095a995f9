#include "tests/plans/PlanRecorder.h"

#include <QRegularExpression>

#include <map>
#include <sqlite3.h>

namespace plans {

namespace {

// The tables whose rows grow with the employees and the reference dates.
const QStringList kWatched = {QStringLiteral("H評価入力"),         QStringLiteral("H評価入力計得点"),
                              QStringLiteral("IdoChuusyutsuNen"),  QStringLiteral("IdoChuusyutsuMax"),
                              QStringLiteral("IdoChuusyutsuMax2"), QStringLiteral("IdoChuusyutsuMax3")};

bool isLoop(const QString& detail)
{
    return detail.startsWith(QStringLiteral("SCAN ")) || detail.startsWith(QStringLiteral("SEARCH "));
}

// The table a SCAN or SEARCH line reads ("" for another line).
QString loopTable(const QString& detail)
{
    if (!isLoop(detail))
        return {};
    return detail.section(u' ', 1, 1);
}

// The names a plan shows for the tables or sets `names`: a plan names one by
// its alias where the statement gives one.
QStringList withAliases(const QString& sql, const QStringList& names)
{
    static const QStringList keywords = {"ON",     "WHERE",  "JOIN",      "INNER",   "LEFT",   "RIGHT", "FULL",
                                         "OUTER",  "CROSS",  "NATURAL",   "GROUP",   "ORDER",  "SET",   "USING",
                                         "UNION",  "EXCEPT", "INTERSECT", "LIMIT",   "AND",    "OR",    "NOT",
                                         "VALUES", "SELECT", "WINDOW",    "INDEXED", "DEFAULT"};
    QStringList out = names;
    for (const QString& name : names) {
        const QRegularExpression aliased(
            QStringLiteral("(?<![\\w.])%1(?:\\s+AS)?\\s+(\\w+)").arg(QRegularExpression::escape(name)),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        for (auto it = aliased.globalMatch(sql); it.hasNext();) {
            const QString alias = it.next().captured(1);
            if (!keywords.contains(alias.toUpper()))
                out << alias;
        }
    }
    return out;
}

// The sets a plan materialises or runs as a co-routine: WITH sets, views and
// subqueries in FROM ("MATERIALIZE x", "CO-ROUTINE x"). Read whole inside a
// loop, such a set is read again for every row of the loop, whatever it was
// made from.
QStringList derivedNames(const std::vector<PlanRow>& plan)
{
    QStringList names;
    for (const PlanRow& row : plan) {
        if (row.detail.startsWith(QStringLiteral("MATERIALIZE ")) ||
            row.detail.startsWith(QStringLiteral("CO-ROUTINE ")))
            names << row.detail.section(u' ', 1, 1);
    }
    return names;
}

} // namespace

QStringList faults(const std::vector<PlanRow>& plan, const QString& sql)
{
    const QStringList watched = withAliases(sql, kWatched);
    const QStringList derived = withAliases(sql, derivedNames(plan));
    // A loop runs repeatedly when a loop before it at its level encloses it;
    // a correlated subquery runs once per row; what lies under a repeated
    // line is repeated too. A subquery that is not correlated runs once
    // wherever it stands.
    std::map<int, bool> repeated;
    std::map<int, bool> loopSeen; // per parent: a loop line came before
    // A correlated subquery run for every row of a whole watched table reads
    // the table again for each of its rows, of every date.
    std::map<int, bool> perWholeRow;
    std::map<int, bool> wholeScanSeen; // per parent: a scan of a watched table came before
    std::map<int, bool> inCorrelated;
    QStringList out;
    for (const PlanRow& row : plan) {
        const bool parentRepeated = repeated[row.parent];
        const bool correlated = row.detail.startsWith(QStringLiteral("CORRELATED "));
        // A set is built once wherever it stands (SQLite keeps it for the
        // statement); reading it is what may repeat.
        const bool builds = row.detail.startsWith(QStringLiteral("MATERIALIZE ")) ||
                            row.detail.startsWith(QStringLiteral("CO-ROUTINE "));
        repeated[row.id] = !builds && (parentRepeated || correlated || (isLoop(row.detail) && loopSeen[row.parent]));
        perWholeRow[row.id] = perWholeRow[row.parent] || wholeScanSeen[row.parent];
        inCorrelated[row.id] = inCorrelated[row.parent] || correlated;
        const QString table = loopTable(row.detail);
        const bool scan = row.detail.startsWith(QStringLiteral("SCAN "));
        if (!table.isEmpty() && watched.contains(table)) {
            if (row.detail.contains(QStringLiteral("AUTOMATIC")))
                out << QStringLiteral("automatic index: ") + row.detail;
            else if (scan && repeated[row.id])
                out << QStringLiteral("scan inside a loop: ") + row.detail;
            else if (inCorrelated[row.id] && perWholeRow[row.id])
                out << QStringLiteral("subquery for every row of a whole score or snapshot table: ") + row.detail;
            if (scan)
                wholeScanSeen[row.parent] = true;
        } else if (!table.isEmpty() && derived.contains(table) && scan && repeated[row.id]) {
            out << QStringLiteral("scan of a materialised set inside a loop: ") + row.detail;
        }
        if (isLoop(row.detail))
            loopSeen[row.parent] = true;
    }
    return out;
}

PlanRecorder::PlanRecorder(db::CompanyConnection& conn) : m_handle(conn.database().handle())
{
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &PlanRecorder::onStatement, this);
}

PlanRecorder::~PlanRecorder()
{
    sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

int PlanRecorder::onStatement(unsigned, void* self, void* statement, void*)
{
    static_cast<PlanRecorder*>(self)->explain(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
}

void PlanRecorder::explain(const char* text)
{
    const QString sql = QString::fromUtf8(text).trimmed();
    static const QRegularExpression data(QStringLiteral("^(SELECT|INSERT|UPDATE|DELETE|WITH)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (m_explaining || !data.match(sql).hasMatch())
        return;
    static const QRegularExpression insert(QStringLiteral("\\bINSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+\"?([^\\s\"(]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch())
        m_filled.insert(m.captured(1));
    m_explaining = true;
    sqlite3_stmt* eqp = nullptr;
    const QByteArray query = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    std::vector<PlanRow> plan;
    if (sqlite3_prepare_v2(m_handle, query.constData(), int(query.size()), &eqp, nullptr) == SQLITE_OK) {
        while (sqlite3_step(eqp) == SQLITE_ROW)
            plan.push_back({sqlite3_column_int(eqp, 0), sqlite3_column_int(eqp, 1),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(eqp, 3)))});
        ++m_explained;
    }
    sqlite3_finalize(eqp);
    m_explaining = false;
    // The write lock of a file (db::lockForWriting) deletes where nothing
    // holds: its plan names a scan the engine jumps over, reading no row.
    static const QRegularExpression lockOnly(QStringLiteral("^DELETE FROM \\S+ WHERE 0$"));
    for (const PlanRow& row : plan) {
        if (row.detail.startsWith(QStringLiteral("SCAN ")) && !lockOnly.match(sql).hasMatch())
            m_scans << loopTable(row.detail) + QStringLiteral(": ") + sql;
    }
    const QStringList found = faults(plan, sql);
    if (found.isEmpty())
        return;
    QStringList lines;
    for (const PlanRow& row : plan)
        lines << QStringLiteral("      %1 %2 %3").arg(row.id).arg(row.parent).arg(row.detail);
    m_faults << found.join(u'\n') + QStringLiteral("\n    in: ") + sql + QStringLiteral("\n    plan:\n") +
                    lines.join(u'\n');
}

} // namespace plans
