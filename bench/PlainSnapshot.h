#pragma once
// The snapshot tables filled by hand-written statements: the plain-SQL
// baseline that several cases compare the program's snapshot with.

#include "platform/db/Db.h"

namespace bench {

// IdoChuusyutsuNen: ages and years of service at the ISO date `iso` of the
// employees of 履歴書テーブル that `where` keeps ("WHERE ...", which may name
// the date as ?1).
void plainAges(db::CompanyConnection& conn, const QString& iso, const QString& where);

// IdoChuusyutsuMax and IdoChuusyutsuMax2: each employee's last posting up to
// `iso`, with the ages above; `only` (" AND ...") narrows the employees.
void plainPostings(db::CompanyConnection& conn, const QString& iso, const QString& only = {});

} // namespace bench
