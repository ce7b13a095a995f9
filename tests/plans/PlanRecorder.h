#pragma once
// The query plans of the statements a connection runs: each data statement is
// explained while it runs (its temporary tables exist then) and its plan
// judged. A plan is at fault when it reads a score table or a snapshot table
// whole inside a loop, builds an automatic index over one of them, runs a
// subquery for every row of one read whole, or scans a materialised set (a
// WITH set, a view or a subquery in FROM) inside a loop: each makes a
// statement grow with the square of the employees. Without ANALYZE data the
// planner's choices do not depend on the tables' sizes, so a small company
// shows the plans of a large one.

#include "platform/db/Db.h"

#include <QSet>
#include <QStringList>

#include <vector>

struct sqlite3;

namespace plans {

struct PlanRow {
    int id = 0;
    int parent = 0;
    QString detail;
};

// What is wrong with the plan of the statement `sql`, one line per fault;
// empty when it is sound.
QStringList faults(const std::vector<PlanRow>& plan, const QString& sql);

// Explains every data statement the connection runs while it is installed,
// and notes the tables the statements write.
class PlanRecorder {
public:
    explicit PlanRecorder(db::CompanyConnection& conn);
    ~PlanRecorder();
    PlanRecorder(const PlanRecorder&) = delete;
    PlanRecorder& operator=(const PlanRecorder&) = delete;

    int explained() const { return m_explained; }
    // Each fault with its statement and plan.
    const QStringList& found() const { return m_faults; }
    // The tables that INSERT statements wrote into.
    const QSet<QString>& filled() const { return m_filled; }
    // Every table a statement read whole ("SCAN"), with the statement.
    const QStringList& scans() const { return m_scans; }

private:
    static int onStatement(unsigned, void* self, void* statement, void*);
    void explain(const char* text);

    sqlite3* m_handle;
    bool m_explaining = false;
    int m_explained = 0;
    QStringList m_faults;
    QSet<QString> m_filled;
    QStringList m_scans;
};

} // namespace plans
