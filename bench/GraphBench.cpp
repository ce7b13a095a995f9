// The result graphs: the evaluatee search with its one-sheet snapshot, and
// graph 2's reference series (average, maximum and minimum of the decided
// scores of the sheet) written into its work table, each beside plain SQL.

#include "bench/Bench.h"
#include "bench/PlainSnapshot.h"
#include "evaluation/graphs/EvaluateeSearchStore.h"
#include "evaluation/graphs/GraphStore.h"

namespace {

const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");
const QString kSheet = QStringLiteral("1");

// ---- The evaluatee search ------------------------------------------------------

QString g_listed;

void programSearch(db::CompanyConnection& conn)
{
    graphs::EvaluateeSearchStore search(conn, kSheet, kDate, kDate, kDate);
    search.buildSnapshot();
    g_listed = bench::checksum(search.list({}));
}

void plainSearch(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        bench::plainAges(conn, kIso, QStringLiteral("WHERE 退職フラグ = 0 OR 退職日 >= ?1"));
        bench::plainPostings(conn, kIso);
        conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax3"));
        conn.execute(
            QStringLiteral(
                "INSERT INTO IdoChuusyutsuMax3 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, "
                "年齢, 勤続年数, 等級, 号俸, 評語, 所属大名, 役職名, 評価シート, 氏名) "
                "SELECT p.社員Code, p.MAXIdoubi, p.社員区分, p.所属大, p.所属小, p.役職, p.職種, p.コース, p.年齢, "
                "p.勤続年数, p.等級, p.号俸, p.評語, d.所属大, y.役職, s.評価シート名, r.氏名 "
                "FROM (SELECT DISTINCT 社員Code, 評価シート名 FROM H評価シート対応社員 WHERE 基準日 = ?1 "
                "AND 評価シート名 = ?2) s JOIN IdoChuusyutsuMax2 p ON p.社員Code = s.社員Code "
                "LEFT JOIN 所属大マスタ d ON d.Code = p.所属大 LEFT JOIN 役職マスタ y ON y.Code = p.役職 "
                "LEFT JOIN 履歴書テーブル r ON r.社員Code = p.社員Code ORDER BY CAST(s.社員Code AS INTEGER)"),
            {kIso, kSheet});
    });
    g_listed = bench::checksum(
        conn.query(QStringLiteral("SELECT m.社員Code, r.氏名 FROM 履歴書テーブル r JOIN IdoChuusyutsuMax3 m "
                                  "ON r.社員Code = m.社員Code WHERE r.退職フラグ = 0 OR r.退職日 >= ? "
                                  "ORDER BY CAST(m.社員Code AS INTEGER)"),
                   {kIso}));
}

QString searchResult(db::CompanyConnection& conn)
{
    return bench::tableChecksum(conn, QStringLiteral("IdoChuusyutsuMax3"), false) + QStringLiteral(" / listed ") +
           g_listed;
}

bench::Registration searchCase(
    {QStringLiteral("evaluatee search with its one-sheet snapshot"), {}, programSearch, plainSearch, searchResult});

// ---- Graph 2's reference series -----------------------------------------------

void programReferences(db::CompanyConnection& conn)
{
    graphs::GraphBasis basis{{}, kSheet, kDate, QStringLiteral("10"), graphs::DataKind::Element, 5, {}};
    basis.rows = graphs::workRows(conn, kSheet, basis.kind);
    const std::array<graphs::Values, 3> references = graphs::decidedAggregates(conn, basis);
    graphs::writeWorkTable(conn, QStringLiteral("H評価結果グラフ２"), basis.rows,
                           {{QStringLiteral("平均"), references[0]},
                            {QStringLiteral("最大"), references[1]},
                            {QStringLiteral("最小"), references[2]}});
}

void plainReferences(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM H評価結果グラフ２"));
        // The decided scores of the sheet grouped first, then set beside every element.
        conn.execute(
            QStringLiteral("INSERT INTO H評価結果グラフ２ (Code, 評価要素, 平均, 最大, 最小) "
                           "SELECT e.Code, e.評価要素名, d.a, d.hi, d.lo FROM H評価要素 e LEFT JOIN "
                           "(SELECT 評価要素, AVG(調整後評価点) AS a, MAX(調整後評価点) AS hi, "
                           "MIN(調整後評価点) AS lo FROM H評価入力＿決定 WHERE 基準日 = ?1 AND 評価シート名 = ?2 "
                           "GROUP BY 評価要素) d ON d.評価要素 = e.Code "
                           "WHERE e.評価シート = ?2 ORDER BY CAST(e.Code AS INTEGER)"),
            {kIso, kSheet});
    });
}

// The rows in order; the average to 12 digits, as the summing order may
// change the last ones.
QString referencesResult(db::CompanyConnection& conn)
{
    return bench::checksum(conn, QStringLiteral("SELECT Code, 評価要素, printf('%.12g', 平均), 最大, 最小"
                                                " FROM H評価結果グラフ２ ORDER BY ID"));
}

bench::Registration referencesCase(
    {QStringLiteral("graph 2 reference series"), {}, programReferences, plainReferences, referencesResult});

} // namespace
