// Gaps in the evaluation data of the date in adjustment, so that every check
// list shows rows of both kinds: an employee without a sheet, an order
// without an evaluator, a group score of 0, an invalid and an empty rating
// word, an assignment without an adjustment category, and combining methods
// (valid, empty and unknown) under a designation of the earlier date. The
// manager sheet's total scale already differs from the other sheets'.

#include "tools/sample/Sample.h"

namespace sample {

namespace {

const QString kDate = QStringLiteral("2025-10-01");
const QString kKey = QStringLiteral("10");

// The general-staff evaluatees of the date, by code.
QStringList generalStaff(db::Database& db)
{
    db::Recordset rs = db.query(QStringLiteral("SELECT 社員Code FROM H評価シート対応社員"
                                               " WHERE 基準日 = ?1 AND 評価種別 = ?2 AND 評価シート名 = '1'"
                                               " ORDER BY 社員Code"),
                                {kDate, kKey});
    QStringList codes;
    for (int r = 0; r < rs.recordCount(); ++r)
        codes << rs.value(r, 0).toString();
    return codes;
}

void writeEntryGaps(db::Database& db, const QStringList& staff)
{
    const QString at = QStringLiteral(" AND 基準日 = ?2 AND 評価種別 = ?3");
    db.execute(QStringLiteral("UPDATE H評価入力計得点 SET 評価者Code = NULL WHERE 社員Code = ?1 AND 評価順位 = '03'") +
                   at,
               {staff.at(0), kDate, kKey});
    db.execute(QStringLiteral("UPDATE H評価入力要素グループ得点 SET 得点 = 0"
                              " WHERE 社員Code = ?1 AND 評価順位 = '02' AND 評価要素グループ = '1'") +
                   at,
               {staff.at(1), kDate, kKey});
    db.execute(
        QStringLiteral("UPDATE H評価入力 SET 評価 = 'Ａ' WHERE 社員Code = ?1 AND 評価順位 = '02' AND 評価要素 = '2'") +
            at,
        {staff.at(1), kDate, kKey});
    db.execute(
        QStringLiteral("UPDATE H評価入力 SET 評価 = NULL WHERE 社員Code = ?1 AND 評価順位 = '01' AND 評価要素 = '3'") +
            at,
        {staff.at(2), kDate, kKey});
}

void writeAssignmentGaps(db::Database& db, const QStringList& staff)
{
    db.execute(QStringLiteral("UPDATE H評価シート対応社員 SET 調整区分 = NULL WHERE 社員Code = ?1 AND 基準日 = ?2"),
               {staff.at(2), kDate});
    // An employee of the snapshot left out of the evaluation of the date.
    for (const char* table : {"H評価シート対応社員", "H評価入力計得点", "H評価入力要素グループ得点", "H評価入力",
                              "H評価入力計得点＿決定", "H評価入力要素グループ得点＿決定", "H評価入力＿決定"})
        db.execute(QStringLiteral("DELETE FROM %1 WHERE 社員Code = ?1 AND 基準日 = ?2").arg(QString::fromUtf8(table)),
                   {staff.at(3), kDate});
    // Combining methods in turn; one assignment without a method and one
    // naming no method.
    db.execute(QStringLiteral("UPDATE H評価シート対応社員 SET 結合方法 = '0' || (1 + CAST(社員Code AS INTEGER) % 3)"
                              " WHERE 基準日 = ?1 AND 評価種別 = ?2"),
               {kDate, kKey});
    db.execute(QStringLiteral("UPDATE H評価シート対応社員 SET 結合方法 = '' WHERE 社員Code = ?1 AND 基準日 = ?2"),
               {staff.at(4), kDate});
    db.execute(QStringLiteral("UPDATE H評価シート対応社員 SET 結合方法 = '09' WHERE 社員Code = ?1 AND 基準日 = ?2"),
               {staff.at(5), kDate});
}

} // namespace

void writeCheckListCases(Writer& w)
{
    db::Database& db = w.file(schema::DbFile::Evaluation);
    const QStringList staff = generalStaff(db);
    if (staff.size() < 6)
        return;
    writeEntryGaps(db, staff);
    writeAssignmentGaps(db, staff);
    w.insert("H評価データ結合指定日", {{"基準日", kDate}, {"基準日1", QStringLiteral("2025-04-01")}});
}

} // namespace sample
