// The evaluator list of the error check for every adjustment category of a
// reference date, beside the same rows computed by plain SQL (the figures
// and marks in the statement itself).

#include "bench/Bench.h"
#include "common/ReferenceDateSnapshot.h"
#include "evaluation/adjustment/ErrorCheckStore.h"

#include <QStringList>

namespace {

const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");

QStringList categories(db::CompanyConnection& conn)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT DISTINCT Code FROM H調整区分 WHERE 基準日 = ? AND 表示 <> 0"
                                                 " ORDER BY CAST(Code AS INTEGER)"),
                                  {kIso});
    QStringList codes;
    for (int i = 0; i < rs.recordCount(); ++i)
        codes << rs.value(i, 0).toString();
    return codes;
}

// Each category's lines and ratings, gathered as each category is filled.
QStringList g_results;

void record(db::CompanyConnection& conn)
{
    const bench::Untimed untimed;
    g_results << bench::checksum(conn, QStringLiteral("SELECT Code, 項目, 人数, 人数2,"
                                                      " printf('%.15g %.15g %.15g', 標準偏差, 分散度, 平均得点),"
                                                      " printf('%.15g %.15g %.15g', 標準偏差2, 分散度2, 平均得点2),"
                                                      " 寛大化, 厳格化, 中心化, 極端化 FROM HHyou11 ORDER BY ID"))
              << bench::tableChecksum(conn, QStringLiteral("HHyou11sub"), true)
              << bench::tableChecksum(conn, QStringLiteral("HHyou11sub2"), true)
              << bench::checksum(conn, QStringLiteral("SELECT Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点"
                                                      " FROM HHyou11sub2_A ORDER BY rowid"));
}

void programList(db::CompanyConnection& conn)
{
    adjustment::ErrorCheckStore store(conn, kDate);
    for (const QString& category : categories(conn)) {
        reports::fillWorkTables(conn, store.evaluatorList(category).list);
        record(conn);
    }
}

// A figure as it is stored: its 15-significant-digit text read back.
QString stored(const QString& expression)
{
    return QStringLiteral("CAST(printf('%.15g', %1) AS REAL)").arg(expression);
}

// Population figures of the scores `v` of a group, with a variance within
// the rounding noise of its sums taken as 0.
QString figures(const QString& prefix)
{
    const QString mean = QStringLiteral("(SUM(v) / COUNT(*))");
    const QString raw = QStringLiteral("((SUM(v * v) - COUNT(*) * %1 * %1) / COUNT(*))").arg(mean);
    const QString variance =
        QStringLiteral("(CASE WHEN %1 <= SUM(v * v) / COUNT(*) * 1e-13 THEN 0.0 ELSE %1 END)").arg(raw);
    return QStringLiteral("COUNT(*) AS %1n, %2 AS %1m, %3 AS %1v, %4 AS %1s")
        .arg(prefix, stored(mean), stored(variance), stored(QStringLiteral("sqrt(%1)").arg(variance)));
}

const QString kMarks = QStringLiteral(
    "CASE WHEN om = am OR t = 0 THEN '' WHEN (om - am) / t >= 3 THEN '***' WHEN (om - am) / t >= 2 THEN '**'"
    " WHEN (om - am) / t >= 1 THEN '*' ELSE '' END,"
    " CASE WHEN om = am OR t = 0 THEN '' WHEN (om - am) / t <= -3 THEN '***' WHEN (om - am) / t <= -2 THEN '**'"
    " WHEN (om - am) / t <= -1 THEN '*' ELSE '' END,"
    " CASE WHEN onn IN (0, 1) OR (os = 0 AND als = 0) THEN '' WHEN als = 0 THEN '？' WHEN os = 0 THEN '***'"
    " WHEN f3 < os / als AND os / als < f4 THEN '' WHEN f2 < os / als AND os / als <= f3 THEN '*'"
    " WHEN f1 < os / als AND os / als <= f2 THEN '**' WHEN os / als <= f1 THEN '***' ELSE '' END,"
    " CASE WHEN onn IN (0, 1) OR (os = 0 AND als = 0) THEN '' WHEN als = 0 THEN '？' WHEN os = 0 THEN ''"
    " WHEN f3 < os / als AND os / als < f4 THEN '' WHEN f2 < os / als AND os / als <= f3 THEN ''"
    " WHEN f1 < os / als AND os / als <= f2 THEN '' WHEN os / als <= f1 THEN ''"
    " WHEN f4 <= os / als AND os / als < f5 THEN '*'"
    " WHEN f5 <= os / als AND os / als < f6 THEN '**' WHEN f6 <= os / als THEN '***' ELSE '' END");

// The ratings of the category's evaluatees in one join; the evaluators' own
// ratings are those naming an evaluator; the figures in one statement.
void plainCategory(db::CompanyConnection& conn, const QString& category)
{
    const QString columns = QStringLiteral(" (Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点)");
    db::inTransaction(conn, [&] {
        for (const char* table : {"HHyou11", "HHyou11sub", "HHyou11sub2"})
            conn.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        conn.execute(
            QStringLiteral("INSERT INTO HHyou11sub2") + columns +
                QStringLiteral(" SELECT COALESCE(s.評価者Code, ''), COALESCE(r.氏名, ''), a.評価シート名, a.社員Code,"
                               " COALESCE(s.評価者Code, ''), '', s.換算得点"
                               " FROM H評価シート対応社員 a JOIN H評価入力計得点 s ON s.社員Code = a.社員Code"
                               " AND s.基準日 = a.基準日 LEFT JOIN 履歴書テーブル r ON r.社員Code = s.評価者Code"
                               " WHERE a.基準日 = ?1 AND a.調整区分 = ?2 AND s.評価順位 <> '01'"
                               " AND COALESCE(s.換算得点, 0) <> 0 ORDER BY a.ID, s.ID"),
            {kIso, category});
        conn.execute(QStringLiteral("INSERT INTO HHyou11sub") + columns +
                     QStringLiteral(" SELECT Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点 FROM HHyou11sub2"
                                    " WHERE Code <> '' ORDER BY ID"));
        // The tolerance: the total scale of the category's last assignment.
        const QString tolerance = QStringLiteral(
            "(SELECT COALESCE(t.点差チェック用, 0) FROM H評価シート対応社員 a JOIN H評価シート名 h ON h.Code = a.評価シート名"
            " JOIN H評語タイプ2 t ON t.Code = CASE WHEN CAST(h.合計の評価段階 AS INTEGER) BETWEEN 7 AND 10"
            " THEN CAST(CAST(h.合計の評価段階 AS INTEGER) - 4 AS TEXT) ELSE h.合計の評価段階 END"
            " WHERE a.基準日 = ?1 AND a.調整区分 = ?2 ORDER BY a.ID DESC LIMIT 1)");
        conn.execute(
            QStringLiteral(
                "WITH own AS (SELECT Code, MIN(氏名) AS name, %1 FROM (SELECT Code, 氏名, 得点 AS v FROM HHyou11sub"
                " ORDER BY ID) GROUP BY Code),"
                " al AS (SELECT Code, %2 FROM (SELECT o.Code, x.得点 AS v FROM HHyou11sub o JOIN HHyou11sub2 x"
                " ON x.社員Code = o.社員Code ORDER BY o.ID, x.ID) GROUP BY Code),"
                " b AS (SELECT 中心3 AS f1, 中心2 AS f2, 中心1 AS f3, 極端1 AS f4, 極端2 AS f5, 極端3 AS f6"
                " FROM H標準偏差の差 ORDER BY ID LIMIT 1),"
                " j AS (SELECT own.*, al.*, b.*, COALESCE(%3, 0) AS t FROM own JOIN al ON al.Code = own.Code, b)"
                " INSERT INTO HHyou11 (Code, 項目, 人数, 標準偏差, 分散度, 平均得点, 人数2, 標準偏差2, 分散度2, 平均得点2,"
                " 寛大化, 厳格化, 中心化, 極端化)"
                " SELECT Code, name, onn, os, ov, om, aln, als, alv, am, %4 FROM j"
                " ORDER BY CAST(Code AS INTEGER), Code")
                .arg(figures(QStringLiteral("o")).replace(QStringLiteral("AS on"), QStringLiteral("AS onn")),
                     figures(QStringLiteral("al")).replace(QStringLiteral("AS alm"), QStringLiteral("AS am")),
                     tolerance, kMarks),
            {kIso, category});
        conn.execute(QStringLiteral("DELETE FROM HHyou11sub2_A"));
        conn.execute(
            QStringLiteral("INSERT INTO HHyou11sub2_A SELECT a.* FROM HHyou11sub o"
                           " JOIN HHyou11sub2 a ON a.社員Code = o.社員Code"
                           " WHERE o.Code = (SELECT Code FROM HHyou11 ORDER BY CAST(Code AS INTEGER) DESC LIMIT 1)"
                           " ORDER BY o.ID, a.ID"));
    });
}

void plainList(db::CompanyConnection& conn)
{
    for (const QString& category : categories(conn)) {
        plainCategory(conn, category);
        record(conn);
    }
}

QString listResult(db::CompanyConnection&)
{
    const QString all = g_results.join(QStringLiteral(" / "));
    g_results.clear();
    return all;
}

void snapshotAtTheDate(db::CompanyConnection& conn)
{
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM IdoChuusyutsuNen WHERE 年齢算出年月日 = ?"), {kIso}).toInt() ==
        0)
        snapshot::build(conn, snapshot::evaluationRequest(kDate, kDate, kDate));
}

const bench::Registration registration({QStringLiteral("評価者エラー（評価者一覧・全区分）"), snapshotAtTheDate,
                                        programList, plainList, listResult});

} // namespace
