// The combined results of the sample company: for each date registered by
// combining (区分 "2"), one sheet assignment per employee decided at any of the
// designated dates, holding the mean of the decided totals as the combined
// score and its rating word on the total scale of the employee's latest sheet.

#include "tools/sample/Sample.h"

namespace sample {

namespace {

void writeCombinedDate(db::Database& file, const QVariant& date, const db::Params& sources)
{
    QStringList marks;
    for (int i = 0; i < sources.size(); ++i)
        marks << QStringLiteral("?%1").arg(i + 2);
    file.execute(
        QStringLiteral(
            "INSERT INTO H評価シート対応社員 (社員Code, 評価シート名, 基準日, 評価種別, 結合方法, 結合状態, 結合得点,"
            " 調整区分, 調整グループ, 結合評価段階, 結合評語)"
            " SELECT a.社員Code, a.評価シート名, ?1, a.評価種別, '01', '2', x.score, a.調整区分, a.調整グループ,"
            "  h.合計の評価段階,"
            "  (SELECT w.評語 FROM H評価2テーブル AS w WHERE w.評語タイプ = h.合計の評価段階 AND w.下限得点 <= x.score"
            "   ORDER BY w.下限得点 DESC LIMIT 1)"
            " FROM (SELECT 社員Code, ROUND(AVG(調整後得点), 1) AS score, MAX(基準日) AS last"
            "  FROM H評価入力計得点＿決定 WHERE 基準日 IN (%1) GROUP BY 社員Code) AS x"
            " INNER JOIN H評価シート対応社員 AS a ON a.社員Code = x.社員Code AND a.基準日 = x.last"
            " INNER JOIN H評価シート名 AS h ON h.Code = a.評価シート名")
            .arg(marks.join(QStringLiteral(", "))),
        db::Params{date} + sources);
}

} // namespace

void writeHistory(Writer& w, const Options& options)
{
    if (!options.withHistory)
        return;
    db::Database& file = w.file(schema::DbFile::Evaluation);
    db::Recordset designations = file.query(
        QStringLiteral("SELECT d.基準日, d.基準日1, d.基準日2, d.基準日3, d.基準日4 FROM H評価データ結合指定日 AS d"
                       " INNER JOIN Hデータ取込年月日集計 AS r ON r.基準日 = d.基準日 WHERE r.区分 = '2'"));
    for (int row = 0; row < designations.recordCount(); ++row) {
        db::Params sources;
        for (int c = 1; c < designations.fieldCount(); ++c) {
            if (!designations.value(row, c).isNull())
                sources << designations.value(row, c);
        }
        if (!sources.isEmpty())
            writeCombinedDate(file, designations.value(row, 0), sources);
    }
}

} // namespace sample
