#include "evaluation/history/HistorySql.h"

#include "common/ReferenceDateSnapshot.h"
#include "platform/db/StoredTypes.h"

#include <QStringList>

namespace history {

namespace {

const QString kNoResult = QStringLiteral("'評価なし'");

// Parameters numbered as they are bound ("?1", "?2", ...), so that the text
// may use them in any order.
class Binder {
public:
    QString bind(const QVariant& value)
    {
        m_params << value;
        return QStringLiteral("?%1").arg(m_params.size());
    }
    const db::Params& params() const { return m_params; }

private:
    db::Params m_params;
};

enum class Purpose { Scores, Scales };

// The column of IdoChuusyutsuMax2 and the value of the run's grade or position.
QString postColumn(const Run& run)
{
    return run.conditions.selection == Selection::Grade ? QStringLiteral("等級") : QStringLiteral("役職");
}

QString postValue(const Run& run)
{
    return run.conditions.selection == Selection::Grade ? run.conditions.grade : run.conditions.positionCode;
}

// The employees of the run with their first date in the grade or position.
QString employeesOfRun(const Run& run, Binder& b)
{
    const bool one = run.conditions.scope == Scope::OneEmployee;
    const QString condition = one ? QStringLiteral("s.社員Code = ") + b.bind(run.conditions.employeeCode)
                                  : QStringLiteral("s.%1 = %2").arg(postColumn(run), b.bind(postValue(run)));
    return QStringLiteral("emp AS (SELECT s.社員Code AS code, r.氏名 AS name, f.MINIdoubi AS first"
                          " FROM (IdoChuusyutsuMax2 AS s INNER JOIN 履歴書テーブル AS r ON r.社員Code = s.社員Code)"
                          " LEFT JOIN HHyou13Sub AS f ON f.社員Code = s.社員Code WHERE %1)")
        .arg(condition);
}

// One employee's rows at the slot's date: how many, and the score, rating
// word and sheet of the row when there is exactly one. "" when the slot reads
// no table (an empty slot; a combined date in the element mode).
QString slotRows(const Run& run, int slot, Binder& b)
{
    if (!run.filled(slot))
        return {};
    const bool combined = run.kinds[slot] == DateKind::Combined;
    const QString date = b.bind(db::dates::iso(run.conditions.dates[slot]));
    QString source;
    if (run.conditions.mode == ScoreMode::Total) {
        source = combined
                     ? QStringLiteral("結合得点 AS v, 結合評語 AS w, 評価シート名 AS s FROM H評価シート対応社員")
                     : QStringLiteral("調整後得点 AS v, 最終評価 AS w, 評価シート名 AS s FROM H評価入力計得点＿決定");
        source += QStringLiteral(" WHERE 基準日 = ") + date;
    } else {
        if (combined)
            return {};
        // The sheet chosen only names the element: its results are read from
        // whichever sheet the employee was rated on at the date, so that the
        // scale check sees a change of sheet. An element code is unique
        // within its sheet only, so another sheet's element counts as the
        // chosen one when it has the same code and the same name.
        const QString element = b.bind(run.conditions.elementCode);
        source = QStringLiteral("調整後評価点 AS v, NULL AS w, 評価シート名 AS s FROM H評価入力＿決定"
                                " WHERE 基準日 = %1 AND 評価要素 = %2 AND 評価シート名 IN (SELECT 評価シート"
                                " FROM H評価要素 WHERE Code = %2 AND 評価要素名 = (SELECT 評価要素名 FROM H評価要素"
                                " WHERE 評価シート = %3 AND Code = %2))")
                     .arg(date, element, b.bind(run.conditions.sheetCode));
    }
    // Only the run's employees are read: the others' rows of the date join nothing.
    return QStringLiteral("d%1 AS (SELECT 社員Code AS c, COUNT(*) AS n, MAX(v) AS v, MAX(w) AS w, MAX(s) AS s"
                          " FROM (SELECT 社員Code, %2 AND 社員Code IN (SELECT code FROM emp)) GROUP BY 社員Code)")
        .arg(slot)
        .arg(source);
}

// True for a date before the employee's first date in the grade or position.
QString skipped(const Run& run, int slot, Binder& b)
{
    return QStringLiteral("(e.first IS NOT NULL AND %1 < e.first)")
        .arg(b.bind(db::dates::iso(run.conditions.dates[slot])));
}

struct SlotColumns {
    QString score;   // 評価点k
    QString word;    // 評語k
    QString counted; // the score counted for the average, or NULL
    QString type;    // the rating-word type compared by the check, or NULL
};

// The employee's one row at the slot's date holds a number: the list shows
// a score, anything else reads "評価なし".
QString scoredRow(int slot)
{
    return QStringLiteral("(d%1.n = 1 AND %2)")
        .arg(QString::number(slot), db::holdsNumber(QStringLiteral("d%1.v").arg(slot)));
}

SlotColumns scoreColumns(const Run& run, int slot, bool readsTable, Binder& b)
{
    if (!run.filled(slot))
        return {QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), {}};
    if (!readsTable) // a combined date in the element mode
        return {kNoResult, QStringLiteral("NULL"), QStringLiteral("NULL"), {}};
    const QString d = QStringLiteral("d%1").arg(slot);
    const QString skip = skipped(run, slot, b);
    const QString valid = scoredRow(slot);
    const QString total = QStringLiteral(" AND COALESCE(%1.w, '') <> ''").arg(d);
    const bool totalMode = run.conditions.mode == ScoreMode::Total;
    return {
        QStringLiteral("CASE WHEN %1 THEN NULL WHEN %2 THEN Format(%3.v, '#,##0.00') ELSE %4 END")
            .arg(skip, valid, d, kNoResult),
        QStringLiteral("CASE WHEN %1 THEN NULL WHEN %2 THEN %3.w END").arg(skip, valid, d),
        QStringLiteral("CASE WHEN NOT %1 AND %2%3 THEN %4.v END").arg(skip, valid, totalMode ? total : QString(), d),
        {}};
}

SlotColumns scaleColumns(const Run& run, int slot, bool readsTable, Binder& b)
{
    if (!run.filled(slot))
        return {QStringLiteral("NULL"), QStringLiteral("NULL"), {}, QStringLiteral("NULL")};
    if (!readsTable)
        return {kNoResult, QStringLiteral("NULL"), {}, QStringLiteral("NULL")};
    const QString skip = skipped(run, slot, b);
    const bool totalMode = run.conditions.mode == ScoreMode::Total;
    const QString typeColumn =
        QStringLiteral("k%1.").arg(slot) + (totalMode ? QStringLiteral("tt") : QStringLiteral("et"));
    // The element mode judges the dates its list shows a score for; a date
    // that list reads "評価なし" is one without a result here too.
    const QString found = totalMode ? QStringLiteral("d%1.n = 1").arg(slot) : scoredRow(slot);
    const QString type =
        QStringLiteral("CASE WHEN %1 THEN NULL WHEN %2 THEN NULLIF(%3, '') END").arg(skip, found, typeColumn);
    // A scale whose type is the empty text shows it and takes no part in the
    // comparison; a missing row, sheet, scale or type reads "評価なし".
    const QString shown = QStringLiteral("CASE WHEN %1 THEN NULL WHEN %2 AND %3 IS NOT NULL THEN %3 ELSE %4 END")
                              .arg(skip, found, typeColumn, kNoResult);
    return {shown, QStringLiteral("NULL"), {}, type};
}

// Whole years from the first date to the current date, as text.
QString yearsInPost(const Run& run, Binder& b)
{
    const QDate& end = run.conditions.currentDate;
    return QStringLiteral("CASE WHEN first IS NOT NULL THEN CAST(%1 - CAST(substr(first, 1, 4) AS INTEGER)"
                          " - (substr(first, 6, 5) > %2) AS TEXT) END")
        .arg(b.bind(end.year()), b.bind(end.toString(QStringLiteral("MM-dd"))));
}

QString targetColumns()
{
    QStringList columns{QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("現等級初任日"),
                        QStringLiteral("滞留年")};
    for (int slot = 0; slot < kSlots; ++slot)
        columns << QStringLiteral("評価点%1").arg(slot) << QStringLiteral("評語%1").arg(slot);
    columns << QStringLiteral("平均点");
    return columns.join(QStringLiteral(", "));
}

// True when two of the types found differ.
QString mismatch()
{
    QStringList pairs;
    for (int i = 0; i < kSlots; ++i) {
        for (int j = i + 1; j < kSlots; ++j)
            pairs << QStringLiteral("(t%1 IS NOT NULL AND t%2 IS NOT NULL AND t%1 <> t%2)").arg(i).arg(j);
    }
    return pairs.join(QStringLiteral(" OR "));
}

// The statement for either purpose: the employees, the rows of each date,
// one cell set per slot, and the last column from the slots' values.
HistorySql buildInsert(const Run& run, Purpose purpose)
{
    Binder b;
    QStringList ctes{employeesOfRun(run, b)};
    if (purpose == Purpose::Scales)
        ctes << QStringLiteral("scales AS (SELECT h.Code AS sc, t1.評語タイプ AS et, t2.評語タイプ AS tt"
                               " FROM (H評価シート名 AS h INNER JOIN H評語タイプ2 AS t2 ON h.合計の評価段階 = t2.Code)"
                               " INNER JOIN H評語タイプ AS t1 ON h.評価要素別の評価段階 = t1.Code)");
    QStringList joins;
    QStringList cells{QStringLiteral("e.code AS code"), QStringLiteral("e.name AS name"),
                      QStringLiteral("e.first AS first")};
    QStringList outer;
    for (int slot = 0; slot < kSlots; ++slot) {
        const QString rows = slotRows(run, slot, b);
        if (!rows.isEmpty()) {
            ctes << rows;
            joins << QStringLiteral(" LEFT JOIN d%1 ON d%1.c = e.code").arg(slot);
            if (purpose == Purpose::Scales)
                joins << QStringLiteral(" LEFT JOIN scales AS k%1 ON k%1.sc = d%1.s").arg(slot);
        }
        const SlotColumns columns = purpose == Purpose::Scores ? scoreColumns(run, slot, !rows.isEmpty(), b)
                                                               : scaleColumns(run, slot, !rows.isEmpty(), b);
        const QString n = QString::number(slot);
        cells << columns.score + QStringLiteral(" AS x") + n << columns.word + QStringLiteral(" AS w") + n;
        cells << (purpose == Purpose::Scores ? columns.counted + QStringLiteral(" AS c") + n
                                             : columns.type + QStringLiteral(" AS t") + n);
        outer << u'x' + n << u'w' + n;
    }
    QString last;
    if (purpose == Purpose::Scores) {
        QStringList sum;
        QStringList count;
        for (int slot = 0; slot < kSlots; ++slot) {
            sum << QStringLiteral("COALESCE(c%1, 0)").arg(slot);
            count << QStringLiteral("(c%1 IS NOT NULL)").arg(slot);
        }
        last = QStringLiteral("CASE WHEN (%2) > 0 THEN Format((%1) / (%2), '#,##0.00') ELSE '0' END")
                   .arg(sum.join(QStringLiteral(" + ")), count.join(QStringLiteral(" + ")));
    } else {
        last = QStringLiteral("CASE WHEN %1 THEN '×' ELSE '○' END").arg(mismatch());
    }
    ctes << QStringLiteral("cells AS (SELECT %1 FROM emp AS e%2)")
                .arg(cells.join(QStringLiteral(", ")), joins.join(QString()));
    const QString text =
        QStringLiteral("WITH %1 INSERT INTO HHyou13 (%2) SELECT code, name, first, %3, %4, %5 FROM cells")
            .arg(ctes.join(QStringLiteral(", ")), targetColumns(), yearsInPost(run, b),
                 outer.join(QStringLiteral(", ")), last);
    return {text, b.params()};
}

} // namespace

void refillFirstDates(db::CompanyConnection& conn, const Run& run)
{
    conn.execute(QStringLiteral("DELETE FROM HHyou13Sub"));
    // Only the employees who stand in the grade or position at the current
    // date are listed: their transfers are sought through the key, not the
    // whole transfer table read for the employees the list leaves out.
    // A transfer date another program stored with its time counts by its day;
    // one that is no date at all counts for none.
    conn.execute(QStringLiteral("INSERT INTO HHyou13Sub (社員Code, MINIdoubi) SELECT t.社員Code, MIN(%2)"
                                " FROM (SELECT DISTINCT 社員Code FROM IdoChuusyutsuMax2 WHERE %1 = ?2) AS s"
                                " CROSS JOIN 異動テーブル AS t ON t.社員Code = s.社員Code"
                                " WHERE t.異動日 <= ?1 AND t.%1 = ?2 GROUP BY t.社員Code")
                     .arg(postColumn(run), snapshot::datePartOrEmpty(QStringLiteral("t.異動日"))),
                 {db::dates::iso(run.conditions.currentDate), postValue(run)});
}

HistorySql timeSeriesInsert(const Run& run)
{
    return buildInsert(run, Purpose::Scores);
}

HistorySql scaleCheckInsert(const Run& run)
{
    return buildInsert(run, Purpose::Scales);
}

} // namespace history
