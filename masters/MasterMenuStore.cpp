/*
 * Reads the names of the free items from the company record, keeping a null name apart from an
 * empty one.
 */
#include "masters/MasterMenuStore.h"

#include "common/CompanyRecord.h"

namespace masters {

QVector<std::optional<QString>> freeItemNames(db::CompanyConnection& conn)
{
    const QVariantList values = companyrecord::freeItemNames(conn);
    if (values.isEmpty())
        throw db::DbError(QStringLiteral("会社テーブルにデータがありません。"));
    // One element per value, nulls included, so positions stay unchanged.
    QVector<std::optional<QString>> names;
    for (const QVariant& value : values)
        names.append(value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
    return names;
}

} // namespace masters
