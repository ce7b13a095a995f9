#pragma once
// The queries of the evaluation menu and of the evaluation type choice.

#include "platform/db/Db.h"

#include <QString>

#include <optional>

namespace workflow {

// The reference dates with confirmed results, oldest first, one row each
// (column 基準日).
db::Recordset confirmedReferenceDates(db::CompanyConnection& conn);

// The evaluation types offered (表示 set), by code as a number; "select *".
db::Recordset offeredEvaluationTypes(db::CompanyConnection& conn);

// The key of an offered type (the column at position 9 of its H評価種別 row).
// Throws db::DbError when no offered type has the code.
QString evaluationTypeKey(db::CompanyConnection& conn, const QString& code);

// The key of the type with the code, offered or not; nothing when H評価種別
// has no row with the code.
std::optional<QString> anyEvaluationTypeKey(db::CompanyConnection& conn, const QVariant& code);

} // namespace workflow
