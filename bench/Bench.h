#pragma once
// The benchmark frame: named operations timed on a large sample company,
// each beside a plain-SQL baseline that produces the same result on the same
// file. A case registers itself from its own source file:
//
//   static bench::Registration r({"名前", prepare, run, baseline, result});
//
// For each case the frame runs prepare, then times run; runs prepare again,
// then times baseline; and compares result() after each. Benchmarks are not
// tests: they run by hand, never in CI.

#include "platform/db/Db.h"

#include <QString>

#include <functional>
#include <vector>

namespace bench {

struct Case {
    QString name;
    std::function<void(db::CompanyConnection&)> prepare;   // untimed, before each timed run
    std::function<void(db::CompanyConnection&)> run;       // the operation of the program
    std::function<void(db::CompanyConnection&)> baseline;  // the same work in plain SQL
    std::function<QString(db::CompanyConnection&)> result; // what both must leave behind
};

std::vector<Case>& cases();

// A part of a timed run that is not counted (gathering the result of one step
// of a run that overwrites it with the next): from construction to destruction.
class Untimed {
public:
    Untimed();
    ~Untimed();
    Untimed(const Untimed&) = delete;
    Untimed& operator=(const Untimed&) = delete;

private:
    qint64 m_start;
};

// Nanoseconds spent in Untimed sections so far.
qint64 untimedNanoseconds();

// "<n> rows, <hash>": the row count and a checksum of every value of every
// row of the query, in its order, so that two results compare by content.
QString checksum(const db::Recordset& rows);
QString checksum(db::CompanyConnection& conn, const QString& sql, const db::Params& params = {});

// The checksum of a table's rows that `where` keeps ("WHERE ...", binding
// `params`), every column but the counter: in counter order when `inOrder`
// (the order the rows were written in counts, as in a printed list), else
// sorted by their values.
QString tableChecksum(db::CompanyConnection& conn, const QString& table, bool inOrder, const QString& where = {},
                      const db::Params& params = {});

struct Registration {
    explicit Registration(Case c) { cases().push_back(std::move(c)); }
};

} // namespace bench
