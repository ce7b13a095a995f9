// The time-series list of the evaluation history ("一覧表") for every grade
// at six reference dates, beside the same rows written by hand-written
// statements. Each grade's rows are gathered in a temporary table, whose
// content both must leave behind. Then what a user waits for to see the list
// of the largest grade and save its PDF.

#include "bench/Bench.h"
#include "bench/PlainSnapshot.h"
#include "bench/ReportWait.h"
#include "evaluation/history/HistoryReports.h"
#include "evaluation/history/HistoryStore.h"

#include <QCryptographicHash>

namespace {

const QDate kCurrent(2026, 4, 1);
const std::array<QDate, history::kSlots> kDates{QDate(2023, 10, 1), QDate(2024, 4, 1),  QDate(2024, 10, 1),
                                                QDate(2025, 4, 1),  QDate(2025, 10, 1), QDate(2025, 12, 1)};
constexpr int kGrades = 20;

void resetGathered(db::CompanyConnection& conn)
{
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.history_rows"));
    conn.execute(QStringLiteral("CREATE TEMP TABLE history_rows AS SELECT * FROM HHyou13 WHERE 0"));
}

void gather(db::CompanyConnection& conn)
{
    const bench::Untimed untimed;
    conn.execute(QStringLiteral("INSERT INTO temp.history_rows SELECT * FROM HHyou13"));
}

history::Run prepareGrade(db::CompanyConnection& conn, const QString& grade)
{
    history::Conditions c;
    c.currentDate = kCurrent;
    c.dates = kDates;
    c.grade = grade;
    auto run = history::prepareRun(conn, c);
    if (auto* refused = std::get_if<history::RunRefusal>(&run))
        throw db::DbError(refused->refusal.text);
    return std::get<history::Run>(std::move(run));
}

void programList(db::CompanyConnection& conn)
{
    for (int grade = 1; grade <= kGrades; ++grade) {
        history::fillTimeSeries(conn, prepareGrade(conn, QString::number(grade)));
        gather(conn);
    }
}

// The list of the grade with the most employees at the current date (the
// first run makes the snapshot the grades are counted in).
reports::ListDefinition largestGradeList(db::CompanyConnection& conn)
{
    prepareGrade(conn, QStringLiteral("1"));
    const QString grade =
        conn.scalar(QStringLiteral("SELECT 等級 FROM IdoChuusyutsuMax2 GROUP BY 等級 ORDER BY COUNT(*) DESC LIMIT 1"))
            .toString();
    return history::timeSeriesList(prepareGrade(conn, grade));
}

// One date's results per employee of the grade (?1), by hand: the decided
// totals of an input road date (?N the date), or the combined results of a
// combining date.
QString slotRows(int slot, bool combined)
{
    const QString source = combined ? QStringLiteral("結合得点 AS v, 結合評語 AS w FROM H評価シート対応社員")
                                    : QStringLiteral("調整後得点 AS v, 最終評価 AS w FROM H評価入力計得点＿決定");
    return QStringLiteral(" LEFT JOIN (SELECT 社員Code AS c, COUNT(*) AS n, MAX(v) AS v, MAX(w) AS w"
                          " FROM (SELECT 社員Code, %1 WHERE 基準日 = ?%2"
                          " AND 社員Code IN (SELECT 社員Code FROM IdoChuusyutsuMax2 WHERE 等級 = ?1))"
                          " GROUP BY 社員Code) AS d%3 ON d%3.c = e.code")
        .arg(source)
        .arg(slot + 3)
        .arg(slot);
}

QString slotCells(int slot)
{
    return QStringLiteral(", CASE WHEN e.first > ?%1 THEN NULL WHEN d%2.n = 1 AND typeof(d%2.v) IN ('integer', 'real')"
                          " THEN Format(d%2.v, '#,##0.00') ELSE '評価なし' END AS x%2"
                          ", CASE WHEN e.first > ?%1 THEN NULL WHEN d%2.n = 1 AND typeof(d%2.v) IN ('integer', 'real')"
                          " THEN d%2.w END AS w%2"
                          ", CASE WHEN NOT e.first > ?%1 AND d%2.n = 1 AND typeof(d%2.v) IN ('integer', 'real')"
                          " AND COALESCE(d%2.w, '') <> '' THEN d%2.v END AS c%2")
        .arg(slot + 3)
        .arg(slot);
}

void plainList(db::CompanyConnection& conn)
{
    const QString iso = db::dates::iso(kCurrent);
    QString joins;
    QString cells;
    QStringList out;
    QStringList sum;
    QStringList count;
    for (int slot = 0; slot < history::kSlots; ++slot) {
        joins += slotRows(slot, slot == history::kSlots - 1);
        cells += slotCells(slot);
        out << QStringLiteral("x%1, w%1").arg(slot);
        sum << QStringLiteral("COALESCE(c%1, 0)").arg(slot);
        count << QStringLiteral("(c%1 IS NOT NULL)").arg(slot);
    }
    const QString insert =
        QStringLiteral(
            "INSERT INTO HHyou13 (社員Code, 氏名, 現等級初任日, 滞留年, 評価点0, 評語0, 評価点1, 評語1, 評価点2, 評語2,"
            " 評価点3, 評語3, 評価点4, 評語4, 評価点5, 評語5, 平均点)"
            " SELECT code, name, first, CAST(2026 - CAST(substr(first, 1, 4) AS INTEGER) - (substr(first, 6, 5) > '04-01')"
            " AS TEXT), %1, CASE WHEN (%3) > 0 THEN Format((%2) / (%3), '#,##0.00') ELSE '0' END"
            " FROM (SELECT e.code, e.name, e.first%4 FROM (SELECT s.社員Code AS code, r.氏名 AS name, f.MINIdoubi AS first"
            " FROM IdoChuusyutsuMax2 AS s JOIN 履歴書テーブル AS r ON r.社員Code = s.社員Code"
            " LEFT JOIN HHyou13Sub AS f ON f.社員Code = s.社員Code WHERE s.等級 = ?1) AS e%5)")
            .arg(out.join(QStringLiteral(", ")), sum.join(QStringLiteral(" + ")), count.join(QStringLiteral(" + ")),
                 cells, joins);
    for (int grade = 1; grade <= kGrades; ++grade) {
        db::inTransaction(conn, [&] {
            bench::plainAges(conn, iso, QStringLiteral("WHERE 退職フラグ = 0 OR 退職日 >= ?1"));
            bench::plainPostings(conn, iso);
            const QString g = QString::number(grade);
            conn.execute(QStringLiteral("DELETE FROM HHyou13Sub"));
            conn.execute(QStringLiteral("INSERT INTO HHyou13Sub (社員Code, MINIdoubi) SELECT 社員Code, MIN(異動日)"
                                        " FROM 異動テーブル WHERE 異動日 <= ? AND 等級 = ? GROUP BY 社員Code"),
                         {iso, g});
            conn.execute(QStringLiteral("DELETE FROM HHyou13"));
            db::Params params{g, iso};
            for (const QDate& d : kDates)
                params << db::dates::iso(d);
            conn.execute(insert, params);
        });
        gather(conn);
    }
}

QString gatheredRows(db::CompanyConnection& conn)
{
    db::Recordset rows = conn.query(QStringLiteral("SELECT * FROM temp.history_rows ORDER BY 社員Code"));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 1; c < rows.fieldCount(); ++c)
            hash.addData((rows.value(r, c).toString() + u'\t').toUtf8());
    }
    return QStringLiteral("%1 rows, %2")
        .arg(rows.recordCount())
        .arg(QString::fromLatin1(hash.result().toHex().left(12)));
}

bench::Registration historyCase({QStringLiteral("history list, 20 grades x 6 dates"), resetGathered, programList,
                                 plainList, gatheredRows});
bench::Registration firstPageCase(bench::firstPageCase(QStringLiteral("history list first page"), largestGradeList));
bench::Registration pdfCase(bench::pdfCase(QStringLiteral("history list PDF"), largestGradeList));

} // namespace
