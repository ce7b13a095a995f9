// Check lists 02, 03 and 04 (all rows) of the general-staff sheet for the
// largest employee category at the date in adjustment, beside the same lines
// filled by plain grouped joins that know the sheet's orders ("01" to "04");
// and what a user then waits for to see check list 04 and save its PDF.

#include "bench/Bench.h"
#include "bench/ReportWait.h"
#include "common/ReferenceDateSnapshot.h"
#include "evaluation/checklists/CheckLists.h"

namespace {

const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");
const QString kKey = QStringLiteral("10");

void buildSnapshot(db::CompanyConnection& conn)
{
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM IdoChuusyutsuNen WHERE 年齢算出年月日 = ?1"), {kIso})
            .toInt() == 0)
        snapshot::build(conn, snapshot::evaluationRequest(kDate, kDate, kDate));
}

QString largestCategory(db::CompanyConnection& conn)
{
    return conn
        .scalar(
            QStringLiteral("SELECT 社員区分 FROM IdoChuusyutsuMax2 GROUP BY 社員区分 ORDER BY COUNT(*) DESC LIMIT 1"))
        .toString();
}

checklists::ListChoice choice(db::CompanyConnection& conn)
{
    checklists::ListChoice c;
    c.referenceDate = kDate;
    c.typeKey = kKey;
    c.categoryCode = largestCategory(conn);
    c.sheetCode = QStringLiteral("1");
    c.multiRaters = true;
    return c;
}

reports::ListDefinition definitionOf(db::CompanyConnection& conn, checklists::CheckList list)
{
    auto definition = checklists::checkListDefinition(conn, list, checklists::Variant::AllRows, choice(conn), {});
    if (!std::holds_alternative<reports::ListDefinition>(definition))
        throw db::DbError(QStringLiteral("the list was refused"));
    return std::get<reports::ListDefinition>(std::move(definition));
}

void programList(db::CompanyConnection& conn, checklists::CheckList list)
{
    reports::buildList(conn, definitionOf(conn, list));
}

reports::ListDefinition elementRatingsList(db::CompanyConnection& conn)
{
    buildSnapshot(conn);
    return definitionOf(conn, checklists::CheckList::List04);
}

// The evaluatees of the category on sheet "1" (?1 category, ?2 date, ?3 type).
const QString kEvaluatees =
    QStringLiteral(" FROM (IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON m.社員Code = r.社員Code)"
                   " INNER JOIN H評価シート対応社員 AS a ON r.社員Code = a.社員Code"
                   " AND a.評価シート名 = '1' AND a.基準日 = ?2 AND a.評価種別 = ?3");

void plainList(db::CompanyConnection& conn, const QString& table, const QString& insert)
{
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM ") + table);
        conn.execute(insert, {largestCategory(conn), kIso, kKey});
        conn.execute(QStringLiteral("UPDATE %1 SET 社員Code = '', 氏名 = ''"
                                    " WHERE ID NOT IN (SELECT MIN(ID) FROM %1 GROUP BY 社員Code)")
                         .arg(table));
    });
    conn.query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
}

void plainEvaluators(db::CompanyConnection& conn)
{
    plainList(
        conn, QStringLiteral("HHyou02"),
        QStringLiteral(
            "INSERT INTO HHyou02 (社員Code, 氏名, 評価段階, 所属, 役職, 評価者, 評価段階Code)"
            " SELECT a.社員Code, r.氏名, CASE t.評価順位 WHEN '02' THEN '１次評価' WHEN '03' THEN '２次評価' ELSE '３次評価' END,"
            " COALESCE(d.所属大, ''), COALESCE(p.役職, ''),"
            " CASE WHEN r2.社員Code IS NULL THEN '【未登録】' ELSE r2.社員Code || ' ' || r2.氏名 END, t.評価順位") +
            kEvaluatees +
            QStringLiteral(
                " INNER JOIN H評価入力計得点 AS t ON t.社員Code = a.社員Code AND t.基準日 = ?2 AND t.評価種別 = ?3"
                " AND t.評価順位 IN ('02', '03', '04')"
                " LEFT JOIN IdoChuusyutsuMax2 AS m2 ON m2.社員Code = t.評価者Code"
                " LEFT JOIN 所属大マスタ AS d ON d.Code = m2.所属大 LEFT JOIN 役職マスタ AS p ON p.Code = m2.役職"
                " LEFT JOIN 履歴書テーブル AS r2 ON r2.社員Code = m2.社員Code"
                " WHERE m.社員区分 = ?1 ORDER BY CAST(a.社員Code AS INTEGER), t.評価順位"));
}

void plainGroupScores(db::CompanyConnection& conn)
{
    plainList(
        conn, QStringLiteral("HHyou03"),
        QStringLiteral(
            "INSERT INTO HHyou03 (社員Code, 氏名, 評価要素グループ名, １次評価者, ２次評価者, ３次評価者, 備考, 評価要素グループCode)"
            " SELECT a.社員Code, r.氏名, COALESCE(n.評価要素グループ名, ''),"
            " MAX(CASE WHEN g.評価順位 = '02' THEN g.得点 END), MAX(CASE WHEN g.評価順位 = '03' THEN g.得点 END),"
            " MAX(CASE WHEN g.評価順位 = '04' THEN g.得点 END), CASE WHEN MIN(g.得点) = 0 THEN '【未登録】' END,"
            " g.評価要素グループ") +
            kEvaluatees +
            QStringLiteral(
                " INNER JOIN H評価入力要素グループ得点 AS g ON g.社員Code = a.社員Code AND g.基準日 = ?2"
                " AND g.評価種別 = ?3 AND g.評価順位 IN ('02', '03', '04')"
                " LEFT JOIN H評価要素グループ名 AS n ON n.Code = g.評価要素グループ AND n.評価シート = g.評価シート名"
                " WHERE m.社員区分 = ?1 GROUP BY a.社員Code, g.評価要素グループ ORDER BY CAST(a.社員Code AS INTEGER), MIN(g.ID)"));
}

void plainElementRatings(db::CompanyConnection& conn)
{
    QString cells;
    for (const char* order : {"01", "02", "03", "04"})
        cells += QStringLiteral(" MAX(CASE WHEN i.評価順位 = '%1' THEN CASE WHEN COALESCE(i.評価, '') = '' THEN '*'"
                                " ELSE i.評価 END END),")
                     .arg(QLatin1String(order));
    plainList(
        conn, QStringLiteral("HHyou04"),
        QStringLiteral(
            "INSERT INTO HHyou04 (社員Code, 氏名, 評価要素名, 自己, １次評価者, ２次評価者, ３次評価者, 備考, 評価要素Code)"
            " SELECT a.社員Code, r.氏名, COALESCE(e.評価要素名, ''),") +
            cells +
            QStringLiteral(
                " CASE WHEN MAX(COALESCE(i.評価, '') <> '' AND w.評語 IS NULL) = 1 THEN '【無効あり】' END, i.評価要素") +
            kEvaluatees +
            QStringLiteral(" INNER JOIN H評価入力 AS i ON i.社員Code = a.社員Code AND i.基準日 = ?2 AND i.評価種別 = ?3"
                           " AND i.評価順位 IN ('01', '02', '03', '04')"
                           " LEFT JOIN H評価シート名 AS s ON s.Code = i.評価シート名"
                           " LEFT JOIN H評価1テーブル AS w ON w.評語タイプ = s.評価要素別の評価段階 AND w.評語 = i.評価"
                           " LEFT JOIN H評価要素 AS e ON e.Code = i.評価要素 AND e.評価シート = i.評価シート名"
                           " WHERE m.社員区分 = ?1 GROUP BY a.社員Code, i.評価要素"
                           " ORDER BY CAST(a.社員Code AS INTEGER), MIN(i.評価順位), CAST(i.評価要素 AS INTEGER)"));
}

// Every line of the table in print order, the counter left out.
QString lines(db::CompanyConnection& conn, const QString& table)
{
    return bench::tableChecksum(conn, table, true);
}

bench::Registration evaluators({QStringLiteral("check list 02 (all rows)"), buildSnapshot,
                                [](db::CompanyConnection& c) { programList(c, checklists::CheckList::List02); },
                                plainEvaluators,
                                [](db::CompanyConnection& c) { return lines(c, QStringLiteral("HHyou02")); }});
bench::Registration groupScores({QStringLiteral("check list 03 (all rows)"), buildSnapshot,
                                 [](db::CompanyConnection& c) { programList(c, checklists::CheckList::List03); },
                                 plainGroupScores,
                                 [](db::CompanyConnection& c) { return lines(c, QStringLiteral("HHyou03")); }});
bench::Registration elementRatings({QStringLiteral("check list 04 (all rows)"), buildSnapshot,
                                    [](db::CompanyConnection& c) { programList(c, checklists::CheckList::List04); },
                                    plainElementRatings,
                                    [](db::CompanyConnection& c) { return lines(c, QStringLiteral("HHyou04")); }});
bench::Registration elementRatingsFirstPage(bench::firstPageCase(QStringLiteral("check list 04 first page"),
                                                                 elementRatingsList));
bench::Registration elementRatingsPdf(bench::pdfCase(QStringLiteral("check list 04 PDF"), elementRatingsList));

} // namespace
