#pragma once
// Work tables of the connection's own. Several copies of the program may have
// one company open at once, each a clerk's: a table one copy fills and reads
// back a moment later (the reference-date snapshot, the personnel search's
// narrowed employees) is made a table of the connection's temp schema under
// the company file's name, which every unqualified name finds before the
// file's, so that another clerk filling his own leaves it as it was.

#include "platform/db/Db.h"

namespace owntables {

// Makes the company table `name` the connection's own where it is not yet,
// with the definition and the indexes the schema gives it. It is made from
// the schema, not read from the file: a transaction that reads a company file
// before it writes there would not wait for another copy's writing to end,
// but fail at once. Throws db::DbError for a name the schema does not know.
void use(db::CompanyConnection& conn, const char* name);

} // namespace owntables
