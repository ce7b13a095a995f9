#include "evaluation/workflow/EvaluationRoadStore.h"

#include "common/Context.h"

namespace evaluation {

namespace {
constexpr int kTypeKeyPosition = 9;
}

Road currentRoad()
{
    if (context::InputAdjustMode)
        return Road::InputAdjust;
    if (context::ResultUseMode)
        return Road::ResultUse;
    if (context::DesignMode)
        return Road::Design;
    return Road::InputAdjust;
}

db::Recordset confirmedReferenceDates(db::CompanyConnection& conn)
{
    return conn.query(QStringLiteral("select 基準日 from Ｈ評価実績 GROUP BY 基準日 Order by CDate(基準日)"));
}

db::Recordset offeredEvaluationTypes(db::CompanyConnection& conn)
{
    return conn.query(QStringLiteral("select * FROM H評価種別 where 表示 = 1 Order by Cint(Code)"));
}

QString evaluationTypeKey(db::CompanyConnection& conn, const QString& code)
{
    db::Recordset type = conn.query(QStringLiteral("select * FROM H評価種別 where Code = ? AND 表示 = 1"), {code});
    if (type.recordCount() == 0)
        throw db::DbError(QStringLiteral("評価種別 %1 は選択できません。").arg(code));
    return type.value(0, kTypeKeyPosition).toString();
}

} // namespace evaluation
