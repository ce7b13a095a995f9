/*
 * Reads the free item names with one query and lists the row's columns in select order.
 */
#include "common/CompanyRecord.h"

namespace companyrecord {

QVariantList freeItemNames(db::CompanyConnection& conn)
{
    const db::Recordset row = conn.query(
        QStringLiteral("select 自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5 from 会社テーブル"));
    QVariantList names;
    // The row count is tested here, so an empty table gives an empty list.
    for (int n = 0; row.recordCount() > 0 && n < row.fieldCount(); ++n)
        names << row.value(0, n);
    return names;
}

} // namespace companyrecord
