#pragma once
// What several subsystems read from the company record (the one row of
// 会社テーブル).

#include "platform/db/Db.h"

#include <QVariantList>

namespace companyrecord {

// The names the company gave free items 1 to 5 (自由マスタ1 to 自由マスタ5), a
// Null name as a null value; none when the company record has no row.
QVariantList freeItemNames(db::CompanyConnection& conn);

} // namespace companyrecord
