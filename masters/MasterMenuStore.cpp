#include "masters/MasterMenuStore.h"

namespace masters {

QVector<std::optional<QString>> freeItemNames(db::CompanyConnection& conn)
{
    const db::Recordset rs = conn.query(
        QStringLiteral("select 自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5 from 会社テーブル"));
    if (rs.recordCount() == 0)
        throw db::DbError(QStringLiteral("会社テーブルにデータがありません。"));
    QVector<std::optional<QString>> names;
    for (int column = 0; column < rs.fieldCount(); ++column) {
        const QVariant value = rs.value(0, column);
        names.append(value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
    }
    return names;
}

} // namespace masters
