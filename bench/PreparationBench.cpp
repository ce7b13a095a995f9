// The evaluation preparation (normal mode) of a new reference date, beside
// the same rows copied by hand-written statements that assume the date is
// empty.

#include "bench/Bench.h"
#include "bench/EvaluationSnapshot.h"
#include "evaluation/preparation/PreparationStore.h"
#include "evaluation/workflow/ReferenceDateStore.h"

#include <QStringList>

namespace {

const QDate kDate(2026, 4, 1);
const QString kIso = QStringLiteral("2026-04-01");
const QString kKey = QStringLiteral("10");
// The code and name of the sample's type of key kKey.
const QString kTypeCode = QStringLiteral("01");
const QString kTypeName = QStringLiteral("定期評価");

const QStringList kTables = {"H評価シート対応社員",
                             "H評価入力計得点",
                             "H評価入力要素グループ得点",
                             "H評価入力",
                             "H評価シート対応グループ",
                             "H評価入力可・付加テーブル",
                             "H評価者ウエイトグループ",
                             "H評価制度グループＹＮ",
                             "H調整区分",
                             "H調整グループ名"};

// The program prepares only a registered date: the date is registered once,
// as the reference-date form takes a new date (which builds its snapshot).
void registerTheDate(db::CompanyConnection& conn)
{
    if (!workflow::isRegistered(conn, context::Road::InputAdjust, kDate))
        workflow::ReferenceDateStore(conn, context::Road::InputAdjust, kTypeCode, kTypeName)
            .takeNewDate(kIso, kIso, kIso);
}

void emptyTheDate(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        for (const QString& table : kTables)
            conn.execute(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ?").arg(table), {kIso});
    });
    registerTheDate(conn);
    // The employees are those of the snapshot at the date.
    bench::evaluationSnapshot(conn, kDate);
}

void programPreparation(db::CompanyConnection& conn)
{
    preparation::PreparationStore(conn, kDate, kKey).create(context::Road::InputAdjust);
}

// Rows of the latest date before d per employee (scores) or per sheet
// (set-up), as plain INSERT ... SELECT statements.
void plainPreparation(db::CompanyConnection& conn)
{
    // Each employee's latest earlier date: one index seek per employee; the
    // employees drive the join, so each one's rows at that date are sought.
    const QString employeeLatest = QStringLiteral(
        "(SELECT m.社員Code AS e, (SELECT MAX(t.基準日) FROM %1 t WHERE t.社員Code = m.社員Code AND t.評価種別 = ?2"
        " AND t.基準日 < ?1) AS d FROM IdoChuusyutsuMax2 m)");
    db::inTransaction(conn, [&] {
        // A category without a group goes without both.
        conn.execute(
            QStringLiteral(
                "INSERT INTO H評価シート対応社員 (社員Code, 評価シート名, 基準日, 評価種別, 調整区分, 調整グループ)"
                " SELECT a.社員Code, a.評価シート名, ?1, a.評価種別, COALESCE(a.調整区分, ''),"
                " CASE WHEN COALESCE(a.調整区分, '') <> '' THEN a.調整グループ ELSE '' END"
                " FROM %1 l CROSS JOIN H評価シート対応社員 a ON a.社員Code = l.e AND a.基準日 = l.d"
                " AND a.評価種別 = ?2")
                .arg(employeeLatest.arg(QStringLiteral("H評価シート対応社員"))),
            {kIso, kKey});
        const struct {
            const char* table;
            const char* columns;
        } scores[] = {
            {"H評価入力計得点", "評価順位, ウエイト, 評価シート名"},
            {"H評価入力要素グループ得点", "評価順位, 評価要素グループ, 得点, 評価シート名"},
            {"H評価入力", "評価順位, 評価要素, ウエイト, 評価シート名"},
        };
        for (const auto& score : scores) {
            const QString table = QString::fromUtf8(score.table);
            const QString columns = QString::fromUtf8(score.columns);
            QString selected = columns;
            selected.replace(QStringLiteral(", "), QStringLiteral(", a.")).prepend(QStringLiteral("a."));
            // A new date's group scores start at 0, not entered.
            selected.replace(QStringLiteral("a.得点"), QStringLiteral("0"));
            conn.execute(
                QStringLiteral("INSERT INTO %1 (社員Code, 評価者Code, %2, 基準日, 評価種別)"
                               " SELECT a.社員Code, CASE WHEN a.評価順位 = '01' THEN a.社員Code ELSE a.評価者Code END,"
                               " %3, ?1, a.評価種別 FROM %4 l CROSS JOIN %1 a ON a.社員Code = l.e AND a.基準日 = l.d"
                               " AND a.評価種別 = ?2")
                    .arg(table, columns, selected, employeeLatest.arg(table)),
                {kIso, kKey});
        }
        const struct {
            const char* table;
            const char* sheet;
        } perSheet[] = {{"H評価シート対応グループ", "評価シート名"},
                        {"H評価入力可・付加テーブル", "評価シート"},
                        {"H評価者ウエイトグループ", "評価シート名"}};
        for (const auto& setUp : perSheet) {
            const QString table = QString::fromUtf8(setUp.table);
            const QString sheet = QString::fromUtf8(setUp.sheet);
            db::Recordset columns = conn.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
            QStringList names = columns.columnNames().mid(1);
            QStringList values;
            for (const QString& name : names)
                values << (name == QStringLiteral("基準日") ? QStringLiteral("?1") : QStringLiteral("a.") + name);
            conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 a JOIN (SELECT %4 AS s, MAX(基準日) AS d"
                                        " FROM %1 WHERE 基準日 < ?1 GROUP BY %4) l ON l.s = a.%4 AND l.d = a.基準日")
                             .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), sheet),
                         {kIso});
        }
        conn.execute(
            QStringLiteral(
                "INSERT INTO H評価制度グループＹＮ (自己評価ＹＮ, 多面評価ＹＮ, 要素グループ評価ＹＮ, 調整ＹＮ,"
                " 結合ＹＮ, 基準日) SELECT 自己評価ＹＮ, 多面評価ＹＮ, 要素グループ評価ＹＮ, 調整ＹＮ, 結合ＹＮ, ?1"
                " FROM H評価制度グループＹＮ WHERE 基準日 = (SELECT MAX(基準日) FROM H評価制度グループＹＮ"
                " WHERE 基準日 < ?1) LIMIT 1"),
            {kIso});
        conn.execute(
            QStringLiteral("INSERT INTO H調整区分 (Code, 調整区分, 表示, 基準日, 評価種別) SELECT Code, 調整区分, 表示,"
                           " ?1, ?2 FROM H調整区分 WHERE 評価種別 = ?2 AND 基準日 = (SELECT MAX(基準日) FROM H調整区分"
                           " WHERE 基準日 < ?1)"),
            {kIso, kKey});
        conn.execute(QStringLiteral(
                         "INSERT INTO H調整グループ名 (Code, 調整グループ名, 表示, 調整区分, 基準日, 評価種別)"
                         " SELECT Code, 調整グループ名, 表示, 調整区分, ?1, ?2 FROM H調整グループ名 WHERE 評価種別 = ?2"
                         " AND 基準日 = (SELECT MAX(基準日) FROM H調整区分 WHERE 基準日 < ?1)"),
                     {kIso, kKey});
    });
}

QString preparationResult(db::CompanyConnection& conn)
{
    QStringList sums;
    for (const QString& table : kTables)
        sums << bench::tableChecksum(conn, table, false, QStringLiteral("WHERE 基準日 = ?"), {kIso});
    return sums.join(QStringLiteral(" / "));
}

bench::Registration preparationCase({QStringLiteral("evaluation preparation (create)"), emptyTheDate,
                                     programPreparation, plainPreparation, preparationResult});

} // namespace
