#pragma once
// The deletion of a reference date's evaluation data table by table, as the
// deletion of a date and the change of a date's preparation both run it: one
// statement a table, in the list's order, with progress told before each, as
// the largest tables take seconds each on a large company.

#include "platform/db/Db.h"

#include <QDate>
#include <QString>

#include <functional>
#include <span>

namespace workflow {

// The rows of a table that a date's deletion removes.
enum class DeletionScope {
    WholeTable,     // every row
    DateRows,       // the rows of the date
    TypeRowsOfDate, // the rows of the date under the evaluation type
};

// One table of a date's deletion. The name is a literal of a fixed list and
// stands in the statement as written: never a name the user typed.
struct TableDeletion {
    const char* table;
    DeletionScope scope;
};

// Told before each table of a date's deletion: the table's place in the list,
// and the tables in all.
using DeletionProgress = std::function<void(int table, int tables)>;

// Deletes the rows of each table of `deletions` in turn, binding the date and,
// for the rows of the type, `typeKey` (which a list without them need not give).
void deleteDateData(db::CompanyConnection& conn, std::span<const TableDeletion> deletions, const QDate& date,
                    const QString& typeKey, const DeletionProgress& progress);

} // namespace workflow
