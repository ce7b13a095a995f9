#include "evaluation/workflow/AdjustmentGroupCheckList.h"

#include "platform/db/StoredTypes.h"
#include "reports/DataReportHHyou07.h"

namespace workflow {

namespace {

reports::Filled fillAdjustmentGroups(db::CompanyConnection& conn, const QDate& date)
{
    // A pair of codes that the join yields twice (categories carried for two
    // evaluation types) keeps the names of its first row. A category's name
    // stands on its first group's line, the others holding NULL.
    const QString fill =
        QStringLiteral("WITH pairs AS ("
                       " SELECT c.Code AS cc, c.調整区分 AS cn, g.Code AS gc, g.調整グループ名 AS gn,"
                       "  ROW_NUMBER() OVER (PARTITION BY c.Code, g.Code ORDER BY c.ID, g.ID) AS occurrence"
                       " FROM H調整区分 AS c INNER JOIN H調整グループ名 AS g ON c.Code = g.調整区分"
                       " WHERE c.基準日 = ?1 AND g.基準日 = ?1 AND c.表示 <> 0 AND g.表示 <> 0),"
                       " ranked AS ("
                       " SELECT cc, cn, gc, gn, ROW_NUMBER() OVER (PARTITION BY cc ORDER BY %2) AS place"
                       " FROM pairs WHERE occurrence = 1)"
                       " INSERT INTO HHyou07 (調整区分Code, 調整区分, Code, 調整グループ名)"
                       " SELECT cc, CASE WHEN place = 1 THEN COALESCE(cn, '') END, gc, gn FROM ranked"
                       " ORDER BY %1, %2")
            .arg(db::numericCodeOrder(QStringLiteral("cc")), db::numericCodeOrder(QStringLiteral("gc")));
    conn.execute(fill, {db::dates::iso(date)});
    return reports::Filled::Rows;
}

} // namespace

reports::ListDefinition adjustmentGroupList(const QDate& date)
{
    reports::ListDefinition list;
    list.tables = {QStringLiteral("HHyou07")};
    list.fill = [date](db::CompanyConnection& conn) { return fillAdjustmentGroups(conn, date); };
    // In the order of the fill: of codes that read as the same number ("3",
    // "03"), each category's groups stand together under its name.
    list.query =
        QStringLiteral("select * from HHyou07 Order by %1, %2")
            .arg(db::numericCodeOrder(QStringLiteral("調整区分Code")), db::numericCodeOrder(QStringLiteral("Code")));
    list.layout = reports::dataReportHHyou07Layout;
    list.heading = {.title = QStringLiteral("チェック一覧")};
    list.columns = {{"Text1", "Label1", "調整区分", "調整区分"},
                    {"Text2", "Label2", "Code", "Code"},
                    {"Text3", "Label3", "調整グループ", "調整グループ名"}};
    return list;
}

} // namespace workflow
