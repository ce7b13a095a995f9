// The three lists of the evaluator error check, each from the click of
// "一覧表" as the handler runs it: by evaluator for the largest adjustment
// category of the reference date, by evaluatee and by element for the
// evaluator with the most ratings in it. The baselines check the same
// assignments for unregistered sheets and fill the same work tables by plain
// statements, the figures and marks in the statement itself.

#include "bench/EvaluationSnapshot.h"
#include "bench/Waits.h"
#include "evaluation/adjustment/ErrorCheckStore.h"

#include <QStringList>

namespace {

using adjustment::ErrorView;

const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");
const QString kScale = QStringLiteral("9"); // the element scale of the general-staff sheet
const QString kSite = QStringLiteral("evaluation/adjustment/frmErr.cpp:frmErr::runList");

// The choices of the form: the category with the most assignments, the
// evaluator with the most ratings in it, and that evaluator's name.
struct Chosen {
    QString category;
    QString evaluator;
    QString name;
};
Chosen g_chosen;

void choose(db::CompanyConnection& conn)
{
    bench::evaluationSnapshot(conn, kDate);
    if (!g_chosen.category.isEmpty())
        return;
    g_chosen.category = conn.scalar(QStringLiteral("SELECT 調整区分 FROM H評価シート対応社員 WHERE 基準日 = ?"
                                                   " AND COALESCE(調整区分, '') <> ''"
                                                   " GROUP BY 調整区分 ORDER BY COUNT(*) DESC LIMIT 1"),
                                    {kIso})
                            .toString();
    const db::Recordset evaluator = conn.query(
        QStringLiteral("SELECT s.評価者Code, r.氏名 FROM H評価シート対応社員 AS a"
                       " INNER JOIN H評価入力計得点 AS s ON s.社員Code = a.社員Code AND s.基準日 = a.基準日"
                       " LEFT JOIN 履歴書テーブル AS r ON r.社員Code = s.評価者Code"
                       " WHERE a.基準日 = ?1 AND a.調整区分 = ?2 AND s.評価順位 <> '01' AND s.評価者Code <> ''"
                       " GROUP BY s.評価者Code ORDER BY COUNT(*) DESC, s.評価者Code LIMIT 1"),
        {kIso, g_chosen.category});
    g_chosen.evaluator = evaluator.value(0, 0).toString();
    g_chosen.name = evaluator.value(0, 1).toString();
}

void openList(db::CompanyConnection& conn, ErrorView view)
{
    adjustment::ErrorCheckStore store(conn, kDate);
    adjustment::ErrorListRun run;
    switch (view) {
    case ErrorView::Evaluators:
        run = store.evaluatorList(g_chosen.category);
        break;
    case ErrorView::Evaluatees:
        run = store.evaluateeList(g_chosen.evaluator, g_chosen.name, g_chosen.category);
        break;
    case ErrorView::Elements:
        run = store.elementList(g_chosen.evaluator, g_chosen.name, kScale);
        break;
    }
    if (run.refusal)
        throw db::DbError(run.refusal->text);
    reports::runList(nullptr, conn, run.list);
}

// ---- Baselines --------------------------------------------------------------

// A figure as it is stored: its 15-significant-digit text read back.
QString stored(const QString& expression)
{
    return QStringLiteral("CAST(printf('%.15g', %1) AS REAL)").arg(expression);
}

// Population figures of the counted scores `v` (NULL for one not counted) of
// a group, with a variance within the rounding noise of its sums taken as 0;
// a group without any counted score has 0 for each.
QString figures(const QString& prefix)
{
    const QString mean = QStringLiteral("(SUM(v) / COUNT(v))");
    const QString raw = QStringLiteral("((SUM(v * v) - COUNT(v) * %1 * %1) / COUNT(v))").arg(mean);
    const QString variance =
        QStringLiteral("(CASE WHEN %1 <= SUM(v * v) / COUNT(v) * 1e-13 THEN 0.0 ELSE %1 END)").arg(raw);
    const auto orZero = [](const QString& e) { return QStringLiteral("COALESCE(%1, 0.0)").arg(e); };
    return QStringLiteral("COUNT(v) AS %1n, %2 AS %1m, %3 AS %1v, %4 AS %1s")
        .arg(prefix, orZero(stored(mean)), orZero(stored(variance)),
             orZero(stored(QStringLiteral("sqrt(%1)").arg(variance))));
}

// The gap of the means counted in tolerances, and the ratio of the standard
// deviations, as the program judges them: the gap is that of the means' texts,
// rounded at the 15th digit of the larger mean, and both are taken to 15
// digits, so that a figure exactly on an edge stands on it.
QString gapInTolerances()
{
    const QString places =
        QStringLiteral("MAX(0, MIN(322, 14 - CAST(floor(log10(MAX(abs(om), abs(am)))) AS INTEGER)))");
    return stored(QStringLiteral("CAST(printf('%.*f', %1, om - am) AS REAL) / t").arg(places));
}

// The marks; `gapAlways` judges the gap of a row of a single score too.
QString marks(bool gapAlways)
{
    const QString single = gapAlways ? QString() : QStringLiteral(" WHEN onn IN (0, 1) THEN ''");
    return QStringLiteral(
               "CASE WHEN om = am OR t = 0 THEN ''%1 WHEN %2 >= 3 THEN '***' WHEN %2 >= 2"
               " THEN '**' WHEN %2 >= 1 THEN '*' ELSE '' END,"
               " CASE WHEN om = am OR t = 0 THEN ''%1 WHEN %2 <= -3 THEN '***' WHEN %2 <= -2"
               " THEN '**' WHEN %2 <= -1 THEN '*' ELSE '' END,"
               " CASE WHEN onn IN (0, 1) OR (os = 0 AND als = 0) THEN '' WHEN als = 0 THEN '？' WHEN os = 0 THEN '***'"
               " WHEN f3 < %3 AND %3 < f4 THEN '' WHEN f2 < %3 AND %3 <= f3 THEN '*'"
               " WHEN f1 < %3 AND %3 <= f2 THEN '**' WHEN %3 <= f1 THEN '***' ELSE '' END,"
               " CASE WHEN onn IN (0, 1) OR (os = 0 AND als = 0) THEN '' WHEN als = 0 THEN '？' WHEN os = 0 THEN ''"
               " WHEN f3 < %3 AND %3 < f4 THEN '' WHEN f2 < %3 AND %3 <= f3 THEN ''"
               " WHEN f1 < %3 AND %3 <= f2 THEN '' WHEN %3 <= f1 THEN ''"
               " WHEN f4 <= %3 AND %3 < f5 THEN '*'"
               " WHEN f5 <= %3 AND %3 < f6 THEN '**' WHEN f6 <= %3 THEN '***' ELSE '' END")
        .arg(single, gapInTolerances(), stored(QStringLiteral("os / als")));
}

const QString kColumns = QStringLiteral(" (Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点)");

// The tolerance of a category's list: that of the total scale of the
// category's last assignment (?1 date, ?2 category).
const QString kCategoryTolerance = QStringLiteral(
    "(SELECT COALESCE(t.点差チェック用, 0) FROM H評価シート対応社員 a JOIN H評価シート名 h ON h.Code = a.評価シート名"
    " JOIN H評語タイプ2 t ON t.Code = CASE WHEN CAST(h.合計の評価段階 AS INTEGER) BETWEEN 7 AND 10"
    " THEN CAST(CAST(h.合計の評価段階 AS INTEGER) - 4 AS TEXT) ELSE h.合計の評価段階 END"
    " WHERE a.基準日 = ?1 AND a.調整区分 = ?2 ORDER BY a.ID DESC LIMIT 1)");

// HHyou11 from the ratings of HHyou11sub (own) and HHyou11sub2 (all): one row
// per own code; the all set of a code is, by evaluator, the ratings of the
// evaluatees of its own ratings, else the ratings under the same code.
void plainFigures(db::CompanyConnection& conn, ErrorView view, const QString& tolerance, const db::Params& params)
{
    const QString counted = view == ErrorView::Elements ? QStringLiteral("CASE WHEN COALESCE(評価, '') <> ''"
                                                                         " THEN 得点 END")
                                                        : QStringLiteral("得点");
    const QString all =
        view == ErrorView::Evaluators
            ? QStringLiteral("SELECT o.Code, x.得点 AS v FROM HHyou11sub o JOIN HHyou11sub2 x"
                             " ON x.社員Code = o.社員Code ORDER BY o.ID, x.ID")
            : QStringLiteral("SELECT x.Code, %1 AS v FROM HHyou11sub2 x WHERE x.Code IN (SELECT Code FROM HHyou11sub)"
                             " ORDER BY x.ID")
                  .arg(QString(counted).replace(QStringLiteral("評価"), QStringLiteral("x.評価")));
    conn.execute(
        QStringLiteral(
            "WITH own AS (SELECT Code, MIN(first) AS name, %1 FROM (SELECT Code, %2 AS v,"
            " FIRST_VALUE(氏名) OVER (PARTITION BY Code ORDER BY ID) AS first FROM HHyou11sub) s GROUP BY Code),"
            " al AS (SELECT Code, %3 FROM (%4) GROUP BY Code),"
            " b AS (SELECT 中心3 AS f1, 中心2 AS f2, 中心1 AS f3, 極端1 AS f4, 極端2 AS f5, 極端3 AS f6"
            " FROM H標準偏差の差 ORDER BY ID LIMIT 1),"
            " j AS (SELECT own.*, COALESCE(al.aln, 0) AS aln, COALESCE(al.am, 0.0) AS am, COALESCE(al.alv, 0.0) AS alv,"
            " COALESCE(al.als, 0.0) AS als, b.*, COALESCE(%5, 0) AS t FROM own LEFT JOIN al ON al.Code = own.Code, b)"
            " INSERT INTO HHyou11 (Code, 項目, 人数, 標準偏差, 分散度, 平均得点, 人数2, 標準偏差2, 分散度2, 平均得点2,"
            " 寛大化, 厳格化, 中心化, 極端化)"
            " SELECT Code, name, onn, os, ov, om, aln, als, alv, am, %6 FROM j"
            " ORDER BY CAST(Code AS INTEGER), Code")
            .arg(figures(QStringLiteral("o")).replace(QStringLiteral("AS on"), QStringLiteral("AS onn")), counted,
                 figures(QStringLiteral("al")).replace(QStringLiteral("AS alm"), QStringLiteral("AS am")), all,
                 tolerance, marks(view != ErrorView::Elements)),
        params);
}

void emptyTables(db::CompanyConnection& conn)
{
    for (const char* table : {"HHyou11", "HHyou11sub", "HHyou11sub2"})
        conn.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
}

// The one-evaluator views list, of every rater's ratings, those the chosen
// evaluator gave.
void keepChosenEvaluatorsRatings(db::CompanyConnection& conn)
{
    conn.execute(QStringLiteral("INSERT INTO HHyou11sub") + kColumns +
                     QStringLiteral(" SELECT Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点 FROM HHyou11sub2"
                                    " WHERE 評価者Code = ?1 ORDER BY ID"),
                 {g_chosen.evaluator});
}

void plainEvaluators(db::CompanyConnection& conn)
{
    const db::Params params{kIso, g_chosen.category};
    conn.execute(
        QStringLiteral("INSERT INTO HHyou11sub2") + kColumns +
            QStringLiteral(" SELECT COALESCE(s.評価者Code, ''), COALESCE(r.氏名, ''), a.評価シート名, a.社員Code,"
                           " COALESCE(s.評価者Code, ''), '', s.換算得点"
                           " FROM H評価シート対応社員 a JOIN H評価入力計得点 s ON s.社員Code = a.社員Code"
                           " AND s.基準日 = a.基準日 LEFT JOIN 履歴書テーブル r ON r.社員Code = s.評価者Code"
                           " WHERE a.基準日 = ?1 AND a.調整区分 = ?2 AND s.評価順位 <> '01'"
                           " AND COALESCE(s.換算得点, 0) <> 0 ORDER BY a.ID, s.ID"),
        params);
    conn.execute(QStringLiteral("INSERT INTO HHyou11sub") + kColumns +
                 QStringLiteral(" SELECT Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点 FROM HHyou11sub2"
                                " WHERE Code <> '' ORDER BY ID"));
    plainFigures(conn, ErrorView::Evaluators, kCategoryTolerance, params);
    conn.execute(QStringLiteral("DELETE FROM HHyou11sub2_A"));
    conn.execute(QStringLiteral("INSERT INTO HHyou11sub2_A SELECT a.* FROM HHyou11sub o"
                                " JOIN HHyou11sub2 a ON a.社員Code = o.社員Code"
                                " WHERE o.Code = (SELECT Code FROM HHyou11 ORDER BY CAST(Code AS INTEGER) DESC LIMIT 1)"
                                " ORDER BY o.ID, a.ID"));
}

// The evaluatees the evaluator (?3) rated at the date (?1) in `ratings`.
QString ratedBy(const QString& ratings)
{
    return QStringLiteral(" AND a.社員Code IN (SELECT o.社員Code FROM %1 o WHERE o.基準日 = ?1 AND o.評価者Code = ?3"
                          " AND o.評価順位 <> '01')")
        .arg(ratings);
}

void plainEvaluatees(db::CompanyConnection& conn)
{
    const db::Params params{kIso, g_chosen.category, g_chosen.evaluator};
    conn.execute(QStringLiteral("INSERT INTO HHyou11sub2") + kColumns +
                     QStringLiteral(" SELECT a.社員Code, COALESCE(r.氏名, ''), a.評価シート名, a.社員Code,"
                                    " COALESCE(s.評価者Code, ''), '', s.換算得点"
                                    " FROM H評価シート対応社員 a JOIN H評価入力計得点 s ON s.社員Code = a.社員Code"
                                    " AND s.基準日 = a.基準日 LEFT JOIN 履歴書テーブル r ON r.社員Code = a.社員Code"
                                    " WHERE a.基準日 = ?1 AND a.調整区分 = ?2 AND s.評価順位 <> '01'"
                                    " AND COALESCE(s.換算得点, 0) <> 0") +
                     ratedBy(QStringLiteral("H評価入力計得点")) + QStringLiteral(" ORDER BY a.ID, s.ID"),
                 params);
    keepChosenEvaluatorsRatings(conn);
    plainFigures(conn, ErrorView::Evaluatees, kCategoryTolerance, {kIso, g_chosen.category});
}

void plainElements(db::CompanyConnection& conn)
{
    const db::Params params{kIso, kScale, g_chosen.evaluator};
    conn.execute(
        QStringLiteral("INSERT INTO HHyou11sub2") + kColumns +
            QStringLiteral(
                " SELECT i.評価要素, COALESCE((SELECT e.評価要素名 FROM H評価要素 AS e WHERE e.Code = i.評価要素"
                " AND e.評価シート = a.評価シート名), (SELECT e.評価要素名 FROM H評価要素 AS e WHERE e.Code = i.評価要素"
                " ORDER BY e.評価シート LIMIT 1), ''), a.評価シート名, a.社員Code, COALESCE(i.評価者Code, ''), i.評価,"
                " i.評価点 FROM H評価シート対応社員 AS a INNER JOIN H評価シート名 AS sh ON sh.Code = a.評価シート名"
                " INNER JOIN H評価入力 AS i ON i.社員Code = a.社員Code AND i.基準日 = a.基準日"
                " WHERE a.基準日 = ?1 AND CAST(sh.評価要素別の評価段階 AS INTEGER) = CAST(?2 AS INTEGER)"
                " AND i.評価順位 <> '01'") +
            ratedBy(QStringLiteral("H評価入力")) + QStringLiteral(" ORDER BY a.ID, i.ID"),
        params);
    keepChosenEvaluatorsRatings(conn);
    const QString tolerance = QStringLiteral(
        "(SELECT NULLIF(点差チェック用, 0) FROM H評語タイプ WHERE Code = CASE WHEN CAST(?2 AS INTEGER) BETWEEN 7 AND 10"
        " THEN CAST(CAST(?2 AS INTEGER) - 4 AS TEXT) ELSE ?2 END)");
    plainFigures(conn, ErrorView::Elements, tolerance, {kIso, kScale});
}

// The same refusal as the program's: no assignment the list reads may name
// an unregistered sheet (the category's, or by element the whole date's).
void plainJudgeable(db::CompanyConnection& conn, ErrorView view)
{
    const bool byCategory = view != ErrorView::Elements;
    const QVariant unregistered =
        conn.scalar(QStringLiteral("SELECT 評価シート名 FROM H評価シート対応社員 WHERE 基準日 = ?1%1"
                                   " AND 評価シート名 NOT IN (SELECT Code FROM H評価シート名) LIMIT 1")
                        .arg(byCategory ? QStringLiteral(" AND 調整区分 = ?2") : QString()),
                    byCategory ? db::Params{kIso, g_chosen.category} : db::Params{kIso});
    if (!unregistered.isNull())
        throw db::DbError(QStringLiteral("unregistered sheet"));
}

db::Recordset plainRows(db::CompanyConnection& conn, ErrorView view)
{
    plainJudgeable(conn, view);
    db::inTransaction(conn, [&] {
        emptyTables(conn);
        switch (view) {
        case ErrorView::Evaluators:
            plainEvaluators(conn);
            break;
        case ErrorView::Evaluatees:
            plainEvaluatees(conn);
            break;
        case ErrorView::Elements:
            plainElements(conn);
            break;
        }
    });
    return conn.query(QStringLiteral("SELECT * FROM HHyou11 ORDER BY CAST(Code AS INTEGER), Code"));
}

QString viewName(ErrorView view)
{
    switch (view) {
    case ErrorView::Evaluators:
        return QStringLiteral("評価者エラー一覧（評価者別・最大の調整区分）");
    case ErrorView::Evaluatees:
        return QStringLiteral("評価者エラー一覧（被評価者別・最多の評価者）");
    case ErrorView::Elements:
        break;
    }
    return QStringLiteral("評価者エラー一覧（評価要素別・最多の評価者）");
}

// Each view of the form.
const bool registered = [] {
    for (ErrorView view : {ErrorView::Evaluators, ErrorView::Evaluatees, ErrorView::Elements})
        bench::addList({viewName(view), kSite, choose, [view](db::CompanyConnection& conn) { openList(conn, view); },
                        [view](db::CompanyConnection& conn) { return plainRows(conn, view); }});
    return true;
}();

} // namespace
