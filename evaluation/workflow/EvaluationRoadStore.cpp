#include "evaluation/workflow/EvaluationRoadStore.h"

#include "platform/db/StoredTypes.h"

namespace workflow {

namespace {

constexpr int kTypeKeyPosition = 9;

// The key of the first H評価種別 row with the code that passes `filter`.
std::optional<QString> typeKey(db::CompanyConnection& conn, const QVariant& code, const QString& filter)
{
    const db::Recordset type = conn.query(QStringLiteral("select * FROM H評価種別 where Code = ?") + filter, {code});
    if (type.recordCount() == 0)
        return std::nullopt;
    // Every table of the evaluation keeps its rows under the key: a type
    // without one would write rows no form finds again.
    const QString key = type.value(0, kTypeKeyPosition).toString().trimmed();
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("評価種別 %1 のキー（%2）が設定されていません。")
                              .arg(code.toString(), type.columnNames().value(kTypeKeyPosition)));
    return key;
}

} // namespace

db::Recordset confirmedReferenceDates(db::CompanyConnection& conn)
{
    // A row without a date (another product's, or one typed in by hand) is
    // no confirmed date, and CDate fails on it.
    return conn.query(QStringLiteral("select 基準日 from Ｈ評価実績 WHERE 基準日 IS NOT NULL GROUP BY 基準日"
                                     " Order by CDate(基準日)"));
}

db::Recordset offeredEvaluationTypes(db::CompanyConnection& conn)
{
    return conn.query(QStringLiteral("select * FROM H評価種別 where 表示 <> 0 Order by ") +
                      db::numericCodeOrder(QStringLiteral("Code")));
}

QString evaluationTypeKey(db::CompanyConnection& conn, const QString& code)
{
    const std::optional<QString> key = typeKey(conn, code, QStringLiteral(" AND 表示 <> 0"));
    if (!key)
        throw db::DbError(QStringLiteral("評価種別 %1 は選択できません。").arg(code));
    return *key;
}

std::optional<QString> anyEvaluationTypeKey(db::CompanyConnection& conn, const QVariant& code)
{
    return typeKey(conn, code, QString());
}

} // namespace workflow
