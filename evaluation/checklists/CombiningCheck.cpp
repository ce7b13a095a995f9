#include "evaluation/checklists/CombiningCheck.h"

#include "evaluation/checklists/CheckListFills.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace checklists {

namespace {

// The designated dates of the reference date, set from the first on without
// a gap; nothing when the date has no designation row.
std::optional<std::vector<QDate>> designatedDates(db::CompanyConnection& conn, const QDate& date)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT 基準日1, 基準日2, 基準日3, 基準日4 FROM H評価データ結合指定日"
                                                 " WHERE 基準日 = ?1 ORDER BY ID LIMIT 1"),
                                  {db::dates::iso(date)});
    if (rs.recordCount() == 0)
        return std::nullopt;
    std::vector<QDate> dates;
    for (int k = 0; k < 4; ++k) {
        const QDate d = db::dates::parse(rs.value(0, k).toString());
        if (!d.isValid())
            break;
        dates.push_back(d);
    }
    return dates;
}

// The verdict over the decided rows d0… (with their sheets s0…) of the given
// number of dates, as 1 (every method), 2 (total or none) or 3 (none only);
// Null for a designation without dates.
QString verdict(std::optional<int> dates)
{
    if (!dates)
        return QStringLiteral("3");
    if (*dates == 0)
        return QStringLiteral("NULL");
    QStringList found, confirmed, sameSheet, sameScale;
    for (int k = 0; k < *dates; ++k) {
        found << QStringLiteral("COALESCE(d%1.評価シート名, '') <> ''").arg(k);
        confirmed << QStringLiteral("COALESCE(d%1.確定区分, '') = '2'").arg(k);
        if (k > 0) {
            sameSheet << QStringLiteral("d%1.評価シート名 = d0.評価シート名").arg(k);
            sameScale << QStringLiteral("COALESCE(s%1.合計の評価段階, '') = COALESCE(s0.合計の評価段階, '')").arg(k);
        }
    }
    const QString and_ = QStringLiteral(" AND ");
    if (*dates == 1)
        return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 3 END").arg(found.first());
    return QStringLiteral("CASE WHEN NOT (%1 AND %2) THEN 3 WHEN %3 THEN 1 WHEN %4 THEN 2 ELSE 3 END")
        .arg(found.join(and_), confirmed.join(and_), sameSheet.join(and_), sameScale.join(and_));
}

// Each designated date's first decided row of the evaluatee (as dK, its sheet
// as sK), the date bound as parameter `first` + K, sought by date and code.
QString decidedJoins(int dates, int first)
{
    QString joins;
    for (int k = 0; k < dates; ++k)
        joins += QStringLiteral(" LEFT JOIN H評価入力計得点＿決定 AS d%1 ON d%1.ID = (SELECT y.ID"
                                " FROM H評価入力計得点＿決定 AS y WHERE y.基準日 = ?%2 AND y.社員Code = l.code"
                                " ORDER BY y.ID LIMIT 1)"
                                " LEFT JOIN H評価シート名 AS s%1 ON s%1.Code = d%1.評価シート名")
                     .arg(k)
                     .arg(first + k);
    return joins;
}

} // namespace

LinesQuery combiningList(db::CompanyConnection& conn, const ListChoice& choice, Variant variant)
{
    const std::optional<std::vector<QDate>> dates = designatedDates(conn, choice.referenceDate);
    db::Params params{choice.categoryCode, db::dates::iso(choice.referenceDate), choice.typeKey, kUnregistered};
    const int first = int(params.size()) + 1;
    for (const QDate& d : dates.value_or(std::vector<QDate>{}))
        params << db::dates::iso(d);
    const int dateCount = dates ? int(dates->size()) : 0;
    // A line without a method's name is 【未登録】 and needs no verdict.
    const QString unnamed = QStringLiteral("COALESCE(l.methodName, '') = ''");
    const QString sql =
        combiningLines() +
        QStringLiteral(","
                       " judged AS (SELECT l.code AS code, l.name AS name, l.row AS row, l.method AS method,"
                       " l.methodName AS methodName, CASE WHEN ") +
        unnamed + QStringLiteral(" THEN NULL ELSE ") + verdict(dates ? std::optional<int>(dateCount) : std::nullopt) +
        QStringLiteral(" END AS verdict FROM lines AS l") + decidedJoins(dateCount, first) +
        (variant == Variant::Flagged ? QStringLiteral(" WHERE ") + unnamed : QString()) +
        QStringLiteral(")"
                       " SELECT code AS 社員Code, name AS 氏名, COALESCE(methodName, '') AS 結合方法,"
                       " CASE WHEN COALESCE(methodName, '') = '' THEN '' WHEN verdict IS NULL THEN NULL"
                       " WHEN method NOT IN ('01', '02', '03') THEN ''"
                       " WHEN CAST(method AS INTEGER) >= verdict THEN '○' ELSE '×' END AS 判定,"
                       " CASE WHEN COALESCE(methodName, '') = '' THEN ?4 WHEN verdict = 1 THEN 'すべての方法'"
                       " WHEN verdict = 2 THEN '合計又は結合なし' WHEN verdict = 3 THEN '結合なし のみ' END AS 備考"
                       " FROM judged") +
        inCodeOrder(QStringLiteral("code"), QStringLiteral("row"));
    return {sql, params};
}

} // namespace checklists
