#pragma once
// What the master menu reads: the names the company gave its five free items.

#include "platform/db/Db.h"

#include <QVector>

#include <optional>

namespace masters {

// The free item a name marks as not in use; its buttons are hidden.
inline const QString kUnsetItem = QStringLiteral("未設定");

// 自由マスタ1 to 自由マスタ5 of 会社テーブル's row, in order; no value for a Null
// name. Throws DbError when the company record has no row.
QVector<std::optional<QString>> freeItemNames(db::CompanyConnection& conn);

} // namespace masters
