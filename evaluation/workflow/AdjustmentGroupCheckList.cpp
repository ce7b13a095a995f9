#include "evaluation/workflow/AdjustmentGroupCheckList.h"

#include "reports/DataReportHHyou07.h"

namespace evaluation {

void fillAdjustmentGroupList(db::CompanyConnection& conn, const QDate& date)
{
    // A pair of codes that the join yields twice (categories carried for two
    // evaluation types) keeps the names of its first row.
    const QString fill = QStringLiteral(
        "WITH pairs AS ("
        " SELECT c.Code AS cc, c.調整区分 AS cn, g.Code AS gc, g.調整グループ名 AS gn,"
        "  ROW_NUMBER() OVER (PARTITION BY c.Code, g.Code ORDER BY c.ID, g.ID) AS occurrence"
        " FROM H調整区分 AS c INNER JOIN H調整グループ名 AS g ON c.Code = g.調整区分"
        " WHERE c.基準日 = ?1 AND g.基準日 = ?1 AND c.表示 <> 0 AND g.表示 <> 0),"
        " ranked AS ("
        " SELECT cc, cn, gc, gn, ROW_NUMBER() OVER (PARTITION BY cc ORDER BY CInt(gc), gc) AS place"
        " FROM pairs WHERE occurrence = 1)"
        " INSERT INTO HHyou07 (調整区分Code, 調整区分, Code, 調整グループ名)"
        " SELECT cc, CASE WHEN place = 1 THEN cn ELSE '' END, gc, gn FROM ranked"
        " ORDER BY CInt(cc), cc, CInt(gc), gc");
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM HHyou07"));
        conn.execute(fill, {db::dates::iso(date)});
    });
}

report::Document adjustmentGroupListDocument(db::CompanyConnection& conn)
{
    const QString title = QStringLiteral("チェック一覧");
    report::Document document(reports::dataReportHHyou07Layout(),
                              conn.query(QStringLiteral("select * from HHyou07 Order by Cint(調整区分Code),Cint(Code)")));
    document.setTitle(title);
    document.bind(QStringLiteral("Text1"), QStringLiteral("調整区分"));
    document.bind(QStringLiteral("Text2"), QStringLiteral("Code"));
    document.bind(QStringLiteral("Text3"), QStringLiteral("調整グループ名"));
    document.setCaption(QStringLiteral("Label1"), QStringLiteral("調整区分"));
    document.setCaption(QStringLiteral("Label2"), QStringLiteral("Code"));
    document.setCaption(QStringLiteral("Label3"), QStringLiteral("調整グループ"));
    document.setCaption(QStringLiteral("Label4"), title);
    return document;
}

} // namespace evaluation
