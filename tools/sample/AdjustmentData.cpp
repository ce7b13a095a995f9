// What the evaluator error check needs beyond the plain scores: at each date
// one evaluator who spreads his total scores wider than the other raters, so
// that the lists show extremity beside the leniency, strictness and central
// tendency the drawn scores give.

#include "tools/sample/Sample.h"

namespace sample {

void writeAdjustment(Writer& w)
{
    db::Database& file = w.file(schema::DbFile::Evaluation);
    db::Recordset dates = file.query(QStringLiteral("SELECT DISTINCT 基準日 FROM H評価入力計得点 ORDER BY 基準日"));
    for (int i = 0; i < dates.recordCount(); ++i) {
        const QVariant date = dates.value(i, 0);
        // The second evaluator who rates the most evaluatees at the date.
        const QVariant evaluator = file.scalar(QStringLiteral("SELECT 評価者Code FROM H評価入力計得点"
                                                              " WHERE 基準日 = ? AND 評価順位 = '03'"
                                                              " AND COALESCE(換算得点, 0) <> 0 GROUP BY 評価者Code"
                                                              " ORDER BY COUNT(*) DESC, 評価者Code LIMIT 1"),
                                               {date});
        if (evaluator.isNull())
            continue;
        // Each score moves away from his mean to two and a half times its distance.
        file.execute(
            QStringLiteral("UPDATE H評価入力計得点 SET 換算得点 = MAX(1.0, MIN(100.0, ROUND(m + (換算得点 - m)"
                           " * 2.5, 1))) FROM (SELECT AVG(換算得点) AS m FROM H評価入力計得点 WHERE 基準日 = ?1"
                           " AND 評価者Code = ?2 AND 評価順位 <> '01' AND COALESCE(換算得点, 0) <> 0)"
                           " WHERE 基準日 = ?1 AND 評価者Code = ?2 AND 評価順位 <> '01'"
                           " AND COALESCE(換算得点, 0) <> 0"),
            {date, evaluator});
    }
}

} // namespace sample
