#pragma once
// The benchmark frame: named operations timed on a large sample company,
// each beside a plain-SQL baseline that produces the same result on the same
// file. A case registers itself from its own source file:
//
//   static bench::Registration r({"名前", prepare, run, baseline, result});
//
// For each case the frame runs prepare before every timed run: run once,
// then baseline and run in turn; and compares the result() each leaves.
// Benchmarks are not tests: they run by hand, never in CI.
//
// What a user waits for after a click (a list's first page, its PDF, an
// export's file) is a wait: its case names the handler the click runs
// (`site`), so that every list, report and export of the program can be
// checked to have its rows (bench/Waits.h registers them).

#include "platform/db/Db.h"

#include <QString>

#include <functional>
#include <vector>

namespace bench {

// What a case times, which sets its target ratio to the baseline.
enum class Kind {
    Operation, // a heavy operation that is no wait of its own
    FirstPage, // from the click to the first page of the list's preview shown
    Pdf,       // the PDF of a list's every page written from its preview
    Workbook,  // from the click to an export's workbook written
};

struct Case {
    QString name;
    std::function<void(db::CompanyConnection&)> prepare;   // untimed, before each timed run
    std::function<void(db::CompanyConnection&)> run;       // the operation of the program
    std::function<void(db::CompanyConnection&)> baseline;  // the same work in plain SQL
    std::function<QString(db::CompanyConnection&)> result; // what both must leave behind
    Kind kind = Kind::Operation;
    // A wait's handler, "<source file>:<function>": the function of the
    // program whose click the case times from (tests/waits checks that every
    // list, report and export the program opens is one of them).
    QString site = {};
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

// Ends the timing of the run in progress: what the run does afterwards (a
// window closed, a work table dropped once the user sees the page) is not
// counted. Only the first call of a run counts.
void endTiming();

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

// A folder for the files one case writes, under a folder of this process's
// own that is made on first use: a case's process ends without tearing down
// its statics, so the process removes it with removeScratchFolders().
QString scratchFolder(const QString& name);
void removeScratchFolders();

struct Registration {
    explicit Registration(Case c) { cases().push_back(std::move(c)); }
};

} // namespace bench
