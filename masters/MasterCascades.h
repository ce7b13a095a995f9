#pragma once
// A changed or deleted master code carried into every file of the company that
// keeps rows with it: the evaluation file, the wage and bonus files of the
// family's sibling products (when the company has them) and the employees' own
// rows. The sibling products read their code columns by position, so each code
// column is checked to stand at its agreed position before it is touched.
//
// Both functions run inside the caller's transaction on the company
// connection, before the master row itself is written or deleted; the first
// failure throws DbError and leaves the rollback to the caller.

#include "masters/MasterDef.h"
#include "platform/db/Db.h"

#include <QVector>

namespace masters {

// A column holding the master's code.
struct CodeColumn {
    QString schema; // "main" (evaluation file), "wage", "bonus"; "" for a linked personnel table
    QString table;
    QString column;
    int ordinal = -1; // zero-based position the sibling products read it at; -1: found by name only
};

// The sibling and evaluation tables whose rows follow a code change or
// deletion, in the order they are treated: evaluation, wage, bonus. Only the
// files the connection has are listed; a wage or bonus file that is present
// but cannot be opened throws DbError.
QVector<CodeColumn> cascadeColumns(const MasterDef& def, const db::CompanyConnection& conn);

// Rewrites oldCode to newCode in every cascade column and in the employees'
// column of the master (履歴書テーブル.自由N, 異動テーブル.社員区分).
void carryCodeChange(db::CompanyConnection& conn, const MasterDef& def, const QString& oldCode, const QString& newCode);

// Deletes the rows that hold the code from every cascade column's table.
void carryCodeDeletion(db::CompanyConnection& conn, const MasterDef& def, const QString& code);

} // namespace masters
