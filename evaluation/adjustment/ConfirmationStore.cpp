#include "evaluation/adjustment/ConfirmationStore.h"

#include "common/Messages.h"
#include "evaluation/adjustment/Distribution.h"
#include "evaluation/adjustment/ListHeadings.h"
#include "evaluation/workflow/NamedPostings.h"
#include "platform/base/Text.h"
#include "platform/db/StoredTypes.h"

#include <QSet>

#include <algorithm>

namespace adjustment {

namespace {

const QChar kReturn('\r');

// The IDs as a JSON array in ascending order: the rows are then updated in
// the order they are stored, not in the order of the list.
QString idArray(std::vector<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    QStringList numbers;
    numbers.reserve(qsizetype(ids.size()));
    for (qint64 id : ids)
        numbers << QString::number(id);
    return QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']');
}
const QString kScoreOrder = QStringLiteral("CAST(d.調整後得点 AS REAL) DESC, CAST(d.社員Code AS INTEGER), d.ID");

Refusal noEvaluatees(Road road)
{
    if (road == Road::Correction)
        return {QStringLiteral("処理を行うための社員データがありません。"), QStringLiteral("データなし"),
                ui::Icon::Critical};
    return {QStringLiteral("確定処理をするための社員データがありません。") + kReturn +
                QStringLiteral("調整作業に戻ってください。"),
            QStringLiteral("データなし"), ui::Icon::Critical};
}

Refusal mixedScales(Road road)
{
    const QString second = road == Road::NoDistribution ? QStringLiteral("調整区分を再確認してください。")
                                                        : QStringLiteral("調整作業をやり直してください。");
    return {QStringLiteral("評価段階が異なる社員が含まれています。") + kReturn + second,
            QStringLiteral("評価段階の統一"), ui::Icon::Critical};
}

// A refusal names this many evaluatees at most and counts the others.
constexpr int kNamedAtMost = 5;

// The name of the decided total `d`'s evaluatee in the personnel record.
const QString kEvaluateeName =
    QStringLiteral("COALESCE((SELECT r.氏名 FROM 履歴書テーブル AS r WHERE r.社員Code = d.社員Code), '') AS 氏名");

// The decided totals of a date (bound) without a final rating, as `d`.
const QString kUnconfirmedRows =
    QStringLiteral(" FROM H評価入力計得点＿決定 AS d WHERE d.基準日 = ? AND COALESCE(d.最終評価, '') = ''");

// The evaluatees of `rowsSql` (its columns 社員Code and 氏名), each once in
// the numeric order of the code, as a refusal names them: the first few by
// code and name, then how many others. Empty when there is none.
QString namedEvaluatees(db::CompanyConnection& conn, const QString& rowsSql, const db::Params& params)
{
    const db::Recordset rs =
        conn.query(QStringLiteral("SELECT 社員Code, MIN(氏名) FROM (%1)"
                                  " GROUP BY 社員Code ORDER BY CAST(社員Code AS INTEGER), 社員Code")
                       .arg(rowsSql),
                   params);
    QStringList named;
    for (int i = 0; i < std::min(rs.recordCount(), kNamedAtMost); ++i)
        named << rs.value(i, 0).toString() + u' ' + rs.value(i, 1).toString();
    QString who = named.join(QStringLiteral("、"));
    if (rs.recordCount() > named.size())
        who += QStringLiteral(" ほか %1 人").arg(rs.recordCount() - named.size());
    return who;
}

Refusal unscoredEvaluatees(const QString& who, const QString& consequence)
{
    return {QStringLiteral("調整後得点が数値でない社員がいます。") + kReturn + who + kReturn + consequence,
            QStringLiteral("調整後得点の確認"), ui::Icon::Critical};
}

// The evaluatees without a final rating, named in `who`: one whose row has no
// category shown in 確定処理 is found in no list there, only by this name.
Refusal unconfirmedEvaluatees(int count, const QString& who)
{
    return {QString::number(count) + QStringLiteral(" 人の未確定データがあります。") + kReturn + who + kReturn +
                QStringLiteral("先に確定処理を行ってください。"),
            QStringLiteral("未確定データあり"), ui::Icon::Critical};
}

// Without a decided total of the date there is nothing to record: replacing
// the date's results by none would delete them.
Refusal nothingToConfirm()
{
    return {QStringLiteral("確定する評価データがありません。") + kReturn +
                QStringLiteral("先に確定処理を行ってください。"),
            QStringLiteral("データなし"), ui::Icon::Critical};
}

Refusal badRatios()
{
    return {QStringLiteral("評価ランク別割合の累積が100になっていません。") + kReturn +
                QStringLiteral("「評価ランク別割合」で割合を設定してください。"),
            QStringLiteral("評価ランク別割合の確認"), ui::Icon::Critical};
}

} // namespace

ConfirmationStore::ConfirmationStore(db::CompanyConnection& conn, const QDate& referenceDate)
    : m_conn(conn), m_date(referenceDate)
{
}

db::Recordset ConfirmationStore::categories()
{
    return m_conn.query(QStringLiteral("SELECT Code, 調整区分 FROM H調整区分 WHERE 基準日 = ? AND 表示 <> 0"
                                       " ORDER BY CAST(Code AS INTEGER), ID"),
                        {db::dates::iso(m_date)});
}

db::Recordset ConfirmationStore::groups(const QString& category)
{
    return m_conn.query(QStringLiteral("SELECT Code, 調整グループ名 FROM H調整グループ名 WHERE 基準日 = ?"
                                       " AND 調整区分 = ? AND 表示 <> 0 ORDER BY CAST(Code AS INTEGER), ID"),
                        {db::dates::iso(m_date), category});
}

std::variant<Refusal, QString> ConfirmationStore::commonScale(const QString& category, Road road)
{
    db::Recordset rs = m_conn.query(QStringLiteral("SELECT d.評価シート名, s.Code IS NOT NULL, s.合計の評価段階"
                                                   " FROM H評価入力計得点＿決定 AS d"
                                                   " LEFT JOIN H評価シート名 AS s ON s.Code = d.評価シート名"
                                                   " WHERE d.基準日 = ? AND d.調整区分 = ? ORDER BY ") +
                                        kScoreOrder,
                                    {db::dates::iso(m_date), category});
    if (rs.recordCount() == 0)
        return noEvaluatees(road);
    QSet<QString> scales;
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (rs.value(row, 1).toInt() == 0)
            return Refusal{QStringLiteral("評価シート「%1」が登録されていません。").arg(rs.value(row, 0).toString()),
                           QStringLiteral("評価シートの確認"), ui::Icon::Critical};
        scales.insert(rs.value(row, 2).toString());
    }
    if (scales.size() > 1)
        return mixedScales(road);
    return rs.value(0, 2).toString();
}

MaybeRefusal ConfirmationStore::distribute(const QString& category, const QString& scale)
{
    const QStringList words = scaleWords(scale);
    if (words.isEmpty())
        return std::nullopt;
    db::Recordset ranks = m_conn.query(QStringLiteral("SELECT 累積 FROM H評価2テーブル WHERE 評語タイプ = ?"
                                                      " ORDER BY CAST(Code AS INTEGER)"),
                                       {scale});
    if (ranks.recordCount() < words.size())
        return badRatios();
    std::vector<double> cumulative;
    for (int k = 0; k < words.size(); ++k) {
        const QVariant value = ranks.value(k, 0);
        const double c = value.toDouble();
        if (value.isNull() || c < 0 || c > 100 || (!cumulative.empty() && c < cumulative.back()))
            return badRatios();
        cumulative.push_back(c);
    }
    // Rows after a last cut below the count would keep a stale word.
    if (cumulative.back() != 100)
        return badRatios();
    const QString date = db::dates::iso(m_date);
    MaybeRefusal refusal;
    db::inWritingTransaction(m_conn, QStringLiteral("H評価入力計得点＿決定"), [&] {
        refusal = refuseUnscored(QStringLiteral("SELECT d.社員Code AS 社員Code, ") + kEvaluateeName +
                                     QStringLiteral(", d.調整後得点 AS 調整後得点 FROM H評価入力計得点＿決定 AS d"
                                                    " WHERE d.基準日 = ? AND d.調整区分 = ?"),
                                 {date, category}, QStringLiteral("制限分布を行えません。調整作業に戻ってください。"));
        if (refusal)
            return;
        const int n = m_conn
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM H評価入力計得点＿決定"
                                                 " WHERE 基準日 = ? AND 調整区分 = ?"),
                                  {date, category})
                          .toInt();
        const std::vector<int> cuts = cutCounts(cumulative, n);
        QString cases;
        db::Params params{date, category};
        for (int k = 0; k < words.size(); ++k) {
            cases += QStringLiteral(" WHEN r.place <= ? THEN ?");
            params << cuts[size_t(k)] << words[k];
        }
        // The plain "?" of the cases number on after ?2. The rows are written
        // in the order the date's index gives them, each looking its place up
        // (an UPDATE … FROM would first copy every change into a work table).
        m_conn.execute(QStringLiteral("WITH r AS (SELECT d.ID, ROW_NUMBER() OVER (ORDER BY %1) AS place"
                                      " FROM H評価入力計得点＿決定 AS d WHERE d.基準日 = ?1 AND d.調整区分 = ?2)"
                                      " UPDATE H評価入力計得点＿決定 SET 合計評価 ="
                                      " (SELECT CASE%2 END FROM r WHERE r.ID = H評価入力計得点＿決定.ID)"
                                      " WHERE 基準日 = ?1 AND 調整区分 = ?2")
                           .arg(kScoreOrder, cases),
                       params);
    });
    return refusal;
}

MaybeRefusal ConfirmationStore::refuseUnscored(const QString& rowsSql, const db::Params& params,
                                               const QString& consequence) const
{
    // Numeric text is stored as a number in the score's column: what is
    // stored as text is none.
    const QString who = namedEvaluatees(
        m_conn,
        QStringLiteral("SELECT * FROM (%1) WHERE NOT %2").arg(rowsSql, db::holdsNumber(QStringLiteral("調整後得点"))),
        params);
    if (who.isEmpty())
        return std::nullopt;
    return unscoredEvaluatees(who, consequence);
}

QString ConfirmationStore::scopeFilter(const ListScope& scope, db::Params& params) const
{
    params = {db::dates::iso(m_date), scope.category};
    QString filter = QStringLiteral(" WHERE d.基準日 = ? AND d.調整区分 = ?");
    if (scope.grade) {
        filter += QStringLiteral(" AND CAST(m.等級 AS INTEGER) = ?");
        params << *scope.grade;
    } else if (!scope.group.isEmpty()) {
        filter += QStringLiteral(" AND d.調整グループ = ?");
        params << scope.group;
    }
    return filter;
}

QString ConfirmationStore::listRows(const ListScope& scope, db::Params& params) const
{
    // An evaluatee missing from the snapshot is listed all the same, named
    // from the personnel record, without department and position. The record
    // is sought only for a row the snapshot does not name (COALESCE stops at
    // its first value), not read beside every row.
    return QStringLiteral(
               "SELECT d.ID AS ID, d.社員Code AS 社員Code, COALESCE(m.氏名, (SELECT r.氏名 FROM 履歴書テーブル AS r"
               " WHERE r.社員Code = d.社員Code), '') AS 氏名,"
               " COALESCE(m.所属大名, '') AS 所属大名, COALESCE(m.役職名, '') AS 役職名,"
               " d.調整後得点 AS 調整後得点, COALESCE(d.合計評価, '') AS 合計評価,"
               " COALESCE(d.最終評価, '') AS 最終評価, m.社員Code IS NOT NULL AS 抽出済"
               " FROM H評価入力計得点＿決定 AS d"
               " LEFT JOIN IdoChuusyutsuMax3 AS m ON m.社員Code = d.社員Code AND m.評価シート = d.評価シート名%1")
        .arg(scopeFilter(scope, params));
}

std::variant<Refusal, std::vector<ConfirmationRow>> ConfirmationStore::rows(const ListScope& scope)
{
    workflow::buildNamedPostings(m_conn, {m_date, workflow::PostingsSource::AdjustmentCategory, scope.category});
    db::Params params;
    const QString listed = listRows(scope, params);
    if (MaybeRefusal refusal = refuseUnscored(
            listed, params, QStringLiteral("確定処理の一覧を表示できません。調整作業に戻ってください。")))
        return *refusal;
    db::Recordset rs = m_conn.query(listed + QStringLiteral(" ORDER BY ") + kScoreOrder, params);
    std::vector<ConfirmationRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVector<QVariant>& r = rs.row(i);
        rows.push_back({r[0].toLongLong(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                        r[5].toDouble(), r[6].toString(), r[7].toString(), r[8].toInt() != 0});
    }
    return rows;
}

QStringList missingFromSnapshot(const std::vector<ConfirmationRow>& rows)
{
    // The named postings hold a row for every evaluatee and sheet of the
    // category the snapshot holds: a listed row without one is missing there.
    QSet<QString> missing;
    for (const ConfirmationRow& row : rows) {
        if (!row.inSnapshot)
            missing.insert(row.code);
    }
    QStringList codes(missing.begin(), missing.end());
    std::sort(codes.begin(), codes.end(), text::numericallyBefore);
    return codes;
}

QStringList ConfirmationStore::words(const QString& scale)
{
    db::Recordset rs = m_conn.query(QStringLiteral("SELECT 評語 FROM H評価2テーブル WHERE 評語タイプ = ?"
                                                   " ORDER BY CAST(Code AS INTEGER)"),
                                    {scale});
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out << rs.value(i, 0).toString();
    return out;
}

ConfirmationStore::SaveResult ConfirmationStore::saveFinals(const QString& category, const QString& scale,
                                                            const std::vector<qint64>& ids, const QStringList& chosen)
{
    const QStringList allowed = words(scale);
    // The rows of each word.
    std::map<QString, std::vector<qint64>> idsByWord;
    for (int i = 0; i < chosen.size(); ++i) {
        if (chosen[i].isEmpty() || !allowed.contains(chosen[i]))
            return {Refusal{QStringLiteral("未入力ヶ所があります"), QStringLiteral("未入力"), ui::Icon::Critical}, i};
        idsByWord[chosen[i]].push_back(ids[size_t(i)]);
    }
    try {
        db::inTransaction(m_conn, [&] {
            int changed = 0;
            // The rows are sought by ID; "+" keeps the planner from reading
            // the whole date through its index instead.
            for (const auto& [word, rowIds] : idsByWord)
                changed += m_conn.execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = ?1"
                                                         " WHERE ID IN (SELECT value FROM json_each(?2))"
                                                         " AND +基準日 = ?3 AND 調整区分 = ?4"),
                                          {word, idArray(rowIds), db::dates::iso(m_date), category});
            if (changed != chosen.size())
                throw db::DbError(QStringLiteral("確定する社員のデータが見つかりません。"));
        });
    } catch (const db::DbError& e) {
        return {
            Refusal{messages::changeCancelled(e.description()), messages::kChangeCancelledTitle, ui::Icon::Information},
            -1};
    }
    return {};
}

reports::ListDefinition ConfirmationStore::checkList(const ListScope& scope, bool byCode, const QString& heading,
                                                     bool showProvisional)
{
    reports::ListDefinition list;
    list.tables = {QStringLiteral("HHyou09")};
    db::Params params;
    // The rows are written in the list's order and read back by ID, sorted
    // once. By code, one code's rows stand as the list by score has them.
    const QString order = byCode ? QStringLiteral("CAST(社員Code AS INTEGER), CAST(調整後得点 AS REAL) DESC, ID")
                                 : QStringLiteral("CAST(調整後得点 AS REAL) DESC, CAST(社員Code AS INTEGER), ID");
    const QString rows = listRows(scope, params);
    list.fill = [rows, order, params](db::CompanyConnection& conn) {
        conn.execute(QStringLiteral("INSERT INTO HHyou09 (社員Code, 氏名, 所属, 役職, 評価点, 仮評価, 最終評価)"
                                    " SELECT 社員Code, 氏名, 所属大名, 役職名, 調整後得点, 合計評価, 最終評価"
                                    " FROM (%1) ORDER BY %2")
                         .arg(rows, order),
                     params);
        return reports::Filled::Rows;
    };
    list.query = QStringLiteral("SELECT * FROM HHyou09 ORDER BY ID");
    setUpHHyou09(list, heading, showProvisional);
    return list;
}

void ConfirmationStore::fillRankShares(db::CompanyConnection& conn, const ListScope& scope, const QString& scale) const
{
    // N and k come from the same rows: the listed ones, counted by their
    // final word. The list's joins add no row (the named postings hold one
    // row per employee and sheet, the personnel record one per employee), so
    // only a grade, which the postings hold, needs one.
    db::Params params;
    const QString filter = scopeFilter(scope, params);
    const db::Recordset listed = conn.query(
        QStringLiteral("SELECT COALESCE(d.最終評価, ''), COUNT(*) FROM H評価入力計得点＿決定 AS d%1%2 GROUP BY 1")
            .arg(scope.grade ? QStringLiteral(" LEFT JOIN IdoChuusyutsuMax3 AS m ON m.社員Code = d.社員Code"
                                              " AND m.評価シート = d.評価シート名")
                             : QString(),
                 filter),
        params);
    int n = 0;
    std::map<QString, int> counts;
    for (int i = 0; i < listed.recordCount(); ++i) {
        counts[listed.value(i, 0).toString()] = listed.value(i, 1).toInt();
        n += listed.value(i, 1).toInt();
    }
    db::Recordset ranks = conn.query(QStringLiteral("SELECT 評語, 割合, 累積 FROM H評価2テーブル"
                                                    " WHERE 評語タイプ = ? ORDER BY CAST(Code AS INTEGER)"),
                                     {scale});
    double cumulative = 0;
    for (int i = 0; i < ranks.recordCount(); ++i) {
        const QString word = ranks.value(i, 0).toString();
        const int k = word.isEmpty() ? 0 : counts[word];
        const double share = k == 0 ? 0.0 : roundShare(double(k) / n * 100);
        cumulative = i == ranks.recordCount() - 1 ? 100.0 : roundShare(cumulative + share);
        conn.execute(QStringLiteral("INSERT INTO HHyou10 (評価, 人数, 占有率, 累積, 制限分布範囲, 制限分布累積)"
                                    " VALUES (?, ?, ?, ?, ?, ?)"),
                     {word, k, share, cumulative, ranks.value(i, 1), ranks.value(i, 2)});
    }
}

reports::ListDefinition ConfirmationStore::rankShares(const ListScope& scope, const QString& scale,
                                                      const QString& heading, bool showSetDistribution)
{
    reports::ListDefinition list;
    list.tables = {QStringLiteral("HHyou10")};
    const ConfirmationStore store = *this;
    list.fill = [store, scope, scale](db::CompanyConnection& conn) {
        store.fillRankShares(conn, scope, scale);
        return reports::Filled::Rows;
    };
    list.query = QStringLiteral("SELECT * FROM HHyou10 ORDER BY ID");
    setUpHHyou10(list, heading, showSetDistribution);
    return list;
}

int ConfirmationStore::unconfirmedCount()
{
    return m_conn.scalar(QStringLiteral("SELECT COUNT(*)") + kUnconfirmedRows, {db::dates::iso(m_date)}).toInt();
}

MaybeRefusal ConfirmationStore::confirmAll(const QString& typeKey)
{
    const QString date = db::dates::iso(m_date);
    MaybeRefusal refusal;
    db::inTransaction(m_conn, [&] {
        const bool decided =
            m_conn
                .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM H評価入力計得点＿決定 WHERE 基準日 = ?)"), {date})
                .toBool();
        if (!decided) {
            refusal = nothingToConfirm();
            return;
        }
        const int missing = unconfirmedCount();
        if (missing != 0) {
            const QString unconfirmed =
                QStringLiteral("SELECT d.社員Code AS 社員Code, ") + kEvaluateeName + kUnconfirmedRows;
            refusal = unconfirmedEvaluatees(missing, namedEvaluatees(m_conn, unconfirmed, {date}));
            return;
        }
        m_conn.execute(QStringLiteral("DELETE FROM Ｈ評価実績 WHERE 基準日 = ?"), {date});
        m_conn.execute(QStringLiteral("INSERT INTO Ｈ評価実績 (基準日, 社員Code, 評価種別, 最終評価)"
                                      " SELECT 基準日, 社員Code, ?2, 最終評価 FROM H評価入力計得点＿決定"
                                      " WHERE 基準日 = ?1 ORDER BY CAST(社員Code AS INTEGER), ID"),
                       {date, typeKey});
    });
    return refusal;
}

} // namespace adjustment
