#pragma once
// Adding the secondary indexes that an evaluation file lacks (a file from an
// earlier version, or a restored backup), and dropping the retired ones it
// still has. A large company takes a while, so the building tells its
// progress index by index; it runs on a connection of its own, so that a form
// can run it in a worker thread while its windows stay painted.

#include "platform/db/Db.h"
#include "schema/Schema.h"

#include <functional>
#include <vector>

namespace company {

// What the evaluation file lacks and holds too much of.
struct IndexWork {
    QString evaluationFile;
    std::vector<const schema::IndexDef*> missing; // in definition order
    std::vector<QString> retired;                 // names of retired indexes still there
    bool isEmpty() const { return missing.empty() && retired.empty(); }
};

// Told before each missing index is made: its number, from 1, and how many
// are made in all.
using IndexProgress = std::function<void(int index, int count)>;

// The building of the missing indexes, telling its progress.
using IndexBuild = std::function<void(const IndexProgress&)>;

// Runs `build`, the making of `count` missing indexes, to its end and hands it
// the progress to tell (the company choice shows it in its progress window:
// openWithProgressWindow); rethrows what the building threw.
using IndexBuildRunner = std::function<void(int count, const IndexBuild& build)>;

// The work on the evaluation file of the open company (the main file of conn).
// An index whose table the file lacks is left out.
IndexWork pendingIndexWork(db::CompanyConnection& conn);

// Does the work on a connection of its own to the file, whose modest page
// cache bounds the memory of each of the threads that sort an index's keys,
// in one transaction: on any failure, and when the process ends half-way,
// the file keeps none of the new indexes and its retired ones. Any
// thread may run it while no other connection writes to the file.
void buildIndexes(const IndexWork& work, const IndexProgress& progress = {});

} // namespace company
