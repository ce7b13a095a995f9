/*
 * Refills IdoChuusyutsuMax3 with a single INSERT ... SELECT that joins the source's pairs of
 * person and sheet to the snapshot IdoChuusyutsuMax2. The select list starts as a plain copy of
 * the snapshot's columns, and two of its names are then replaced by expressions that fall back on
 * a master table. buildNamedPostings checks the date and sees to the transaction, runBuild does
 * the work.
 */
#include "evaluation/workflow/NamedPostings.h"

#include "common/ReferenceDateSnapshot.h"

#include <QStringList>

namespace workflow {

namespace {

const QStringList& postingColumns()
{
    // The order counts: the list names both the columns inserted into and those selected, and
    // runBuild replaces entries 14 (所属大名) and 16 (役職名) by their place.
    static const QStringList columns{
        QStringLiteral("社員Code"), QStringLiteral("MAXIdoubi"),  QStringLiteral("社員区分"),
        QStringLiteral("所属大"),   QStringLiteral("所属小"),     QStringLiteral("役職"),
        QStringLiteral("職種"),     QStringLiteral("コース"),     QStringLiteral("年齢"),
        QStringLiteral("勤続年数"), QStringLiteral("等級"),       QStringLiteral("号俸"),
        QStringLiteral("評語"),     QStringLiteral("社員区分名"), QStringLiteral("所属大名"),
        QStringLiteral("所属小名"), QStringLiteral("役職名"),     QStringLiteral("職種名"),
        QStringLiteral("コース名")};
    return columns;
}

// The distinct (社員Code, 評価シート名) pairs of the source, binding two
// parameters: the date and the code.
QString sourcePairs(PostingsSource source)
{
    // Both queries must yield the same two columns and take the date before the code, as runBuild
    // uses either in the same place.
    if (source == PostingsSource::AdjustmentCategory)
        return QStringLiteral("SELECT DISTINCT 社員Code, 評価シート名 FROM H評価入力計得点＿決定"
                              " WHERE 基準日 = ? AND 調整区分 = ?");
    return QStringLiteral("SELECT DISTINCT 社員Code, 評価シート名 FROM H評価シート対応社員"
                          " WHERE 基準日 = ? AND 評価シート名 = ?");
}

void runBuild(db::CompanyConnection& conn, const NamedPostingsRequest& request)
{
    const QString date = db::dates::iso(request.referenceDate);
    QStringList select;
    for (const QString& column : postingColumns())
        select << QStringLiteral("p.") + column;
    select[14] = QStringLiteral("COALESCE(p.所属大名, %1)")
                     .arg(snapshot::nameInForce(QStringLiteral("所属大マスタ"), QStringLiteral("所属大"),
                                                QStringLiteral("p"), QStringLiteral("所属大")));
    select[16] = QStringLiteral("COALESCE(p.役職名, %1)")
                     .arg(snapshot::nameInForce(QStringLiteral("役職マスタ"), QStringLiteral("役職"),
                                                QStringLiteral("p"), QStringLiteral("役職")));
    // These two follow the copied columns and fill 評価シート and 氏名, in the order the INSERT names
    // them.
    select << QStringLiteral("s.評価シート名")
           << QStringLiteral("(SELECT r.氏名 FROM 履歴書テーブル AS r WHERE r.社員Code = p.社員Code)");
    conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax3"));
    // The six parameters bind in the order of their placeholders in the finished text: four dates
    // for the two name lookups in the select list, then the date and the code of sourcePairs. The
    // cast sorts the codes as numbers, "9" before "10".
    conn.execute(QStringLiteral("INSERT INTO IdoChuusyutsuMax3 (%1, 評価シート, 氏名) SELECT %2"
                                " FROM (%3) AS s INNER JOIN IdoChuusyutsuMax2 AS p ON p.社員Code = s.社員Code"
                                " ORDER BY CAST(s.社員Code AS INTEGER), s.評価シート名")
                     .arg(postingColumns().join(QStringLiteral(", ")), select.join(QStringLiteral(", ")),
                          sourcePairs(request.source)),
                 {date, date, date, date, date, request.code});
}

} // namespace

void buildNamedPostings(db::CompanyConnection& conn, const NamedPostingsRequest& request)
{
    if (!request.referenceDate.isValid())
        throw db::DbError(QStringLiteral("基準日が日付ではありません。"));
    // Inside a caller's transaction a failure is only thrown on, and it is for the caller to roll
    // back the emptied table.
    if (conn.inTransaction())
        runBuild(conn, request);
    else
        db::inTransaction(conn, [&] { runBuild(conn, request); });
}

} // namespace workflow
