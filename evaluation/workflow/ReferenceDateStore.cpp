/*
 * Keeps the registries of reference dates: Hデータ取込年月日設計 for the design road, Hデータ取込年月日集計 for the
 * others. A new date passes refusal field by field, then takeNewDate checks it again, builds the
 * reference-date snapshot and adds the registry row in one writing transaction. takeRegisteredDate
 * rebuilds the snapshot from the dates stored in the row, and deleteDate removes the evaluation
 * data and the row together. The roads share evaluation tables whose rows are deleted by date
 * alone, which is why a date may stand in only one registry.
 */
#include "evaluation/workflow/ReferenceDateStore.h"

#include "common/Messages.h"
#include "common/ReferenceDateSnapshot.h"
#include "platform/base/Text.h"

#include <QStringList>

namespace workflow {

using context::Road;

namespace {

const QString kInputRegistry = QStringLiteral("Hデータ取込年月日集計");
const QString kDesignRegistry = QStringLiteral("Hデータ取込年月日設計");

// A date's evaluation data, table by table, in the order they are deleted.
const TableDeletion kInputRoadDeletions[] = {
    {"H調整グループ名", DeletionScope::DateRows},
    {"H調整区分", DeletionScope::DateRows},
    {"H評価シート対応グループ", DeletionScope::DateRows},
    {"H評価シート対応社員", DeletionScope::DateRows},
    {"H評価データ結合", DeletionScope::DateRows},
    {"H評価データ結合指定日", DeletionScope::DateRows},
    {"H評価者ウエイトグループ", DeletionScope::DateRows},
    {"H評価制度グループＹＮ", DeletionScope::DateRows},
    {"H評価入力計得点", DeletionScope::DateRows},
    {"H評価入力要素グループ得点", DeletionScope::DateRows},
    {"H評価入力", DeletionScope::DateRows},
    {"H評価入力計得点＿決定", DeletionScope::DateRows},
    {"H評価入力要素グループ得点＿決定", DeletionScope::DateRows},
    {"H評価入力＿決定", DeletionScope::DateRows},
    {"H評価入力計得点ダミー", DeletionScope::WholeTable},
    {"H評価入力要素グループ得点ダミー", DeletionScope::WholeTable},
    {"H評価入力ダミー", DeletionScope::WholeTable},
    {"H評価入力可・付加テーブル", DeletionScope::DateRows},
};

// Each of these tables is in the input roads' list as well. The decided (＿決定), combining and
// adjustment tables are left alone on the design road.
const TableDeletion kDesignDeletions[] = {
    {"H評価シート対応グループ", DeletionScope::DateRows},
    {"H評価シート対応社員", DeletionScope::DateRows},
    {"H評価者ウエイトグループ", DeletionScope::DateRows},
    {"H評価制度グループＹＮ", DeletionScope::DateRows},
    {"H評価入力計得点", DeletionScope::DateRows},
    {"H評価入力要素グループ得点", DeletionScope::DateRows},
    {"H評価入力", DeletionScope::DateRows},
    {"H評価入力可・付加テーブル", DeletionScope::DateRows},
};

// The roads other than Design share one registry; within it 区分 tells their rows apart.
QString registryOf(Road road)
{
    return road == Road::Design ? kDesignRegistry : kInputRegistry;
}

// Looks by the date alone, so in the shared registry a date taken under another evaluation type or
// 区分 counts as standing there too.
bool standsIn(db::CompanyConnection& conn, const QString& registryTable, const QDate& date)
{
    return conn.scalar(QStringLiteral("select count(*) from %1 where 基準日 = ?").arg(registryTable),
                       {db::dates::iso(date)})
               .toInt() > 0;
}

// The 区分 value written by takeNewDate and filtered on by registeredDates; the two must agree or a
// new date would not be listed again. The Design registry is used without it.
QString kubunOf(Road road)
{
    return road == Road::ResultUse ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

QString fieldLabel(DateField field)
{
    switch (field) {
    case DateField::ReferenceDate:
        return QStringLiteral("基準日");
    case DateField::AgeDate:
        return QStringLiteral("年齢算出年月日");
    case DateField::ServiceDate:
        return QStringLiteral("勤続年数算出年月日");
    }
    return {};
}

bool isRegistered(db::CompanyConnection& conn, Road road, const QDate& date)
{
    return standsIn(conn, registryOf(road), date);
}

QString emptySnapshotWarning()
{
    return QStringList{QStringLiteral("この基準日で取り込むことができる人事データはありません。"),
                       QStringLiteral(" "),
                       QStringLiteral("①社員データを登録していない。"),
                       QStringLiteral("　は　い → 社員データを登録してください"),
                       QStringLiteral("　いいえ → ②へ"),
                       QStringLiteral("②各社員の異動履歴が作成されていない"),
                       QStringLiteral("　は　い → 異動履歴を作成してください（初登録）"),
                       QStringLiteral("　いいえ → ③へ"),
                       QStringLiteral("③基準日以前の異動履歴を持つ社員が一人もいない"),
                       QStringLiteral("　は　い → 基準日を変更してください"),
                       QStringLiteral("　いいえ → お問い合わせください")}
        .join(u'\n');
}

ReferenceDateStore::ReferenceDateStore(db::CompanyConnection& conn, Road road, QString typeCode, QString typeName)
    : m_conn(conn), m_road(road), m_typeCode(std::move(typeCode)), m_typeName(std::move(typeName))
{
}

QString ReferenceDateStore::registry() const
{
    return registryOf(m_road);
}

db::Recordset ReferenceDateStore::registeredDates()
{
    // A registry row without a date is none to pick, and CDate fails on it.
    if (m_road == Road::Design)
        return m_conn.query(QStringLiteral("select 基準日,年齢算出年月日,勤続年数算出年月日 from Hデータ取込年月日設計"
                                           " where 基準日 IS NOT NULL Order by CDate(基準日)"));
    // Narrower than isRegistered: only the dates of this type and this 区分 are listed, so a date
    // missing here can still be refused as a duplicate.
    return m_conn.query(QStringLiteral("select 基準日,年齢算出年月日,勤続年数算出年月日,評価の内容,区分"
                                       " from Hデータ取込年月日集計 where 評価種別Code = ? AND 区分 = ?"
                                       " AND 基準日 IS NOT NULL Order by CDate(基準日)"),
                        {m_typeCode, kubunOf(m_road)});
}

// Returns the first reason to refuse the text, or nothing when it is accepted. The order matters:
// the empty and unreadable texts are sorted out first, so that the registries are asked only about
// a valid date.
MaybeRefusal ReferenceDateStore::refusal(DateField field, const QString& text, bool newDateEntry)
{
    const QString label = QStringLiteral("･･･") + fieldLabel(field);
    if (text.isEmpty())
        return inputRefusal(QStringLiteral("未入力は許されません。") + label);
    const QDate date = text::parseDate(text);
    if (!date.isValid())
        return inputRefusal(messages::kDateInvalid + label);
    // Only a new reference date has to be unique; the age and service dates may repeat, and a date
    // picked from the registry is bound to be found there.
    if (field != DateField::ReferenceDate || !newDateEntry)
        return std::nullopt;
    if (isRegistered(m_conn, m_road, date))
        return inputRefusal(
            QStringLiteral("基準日が重複しています。\n※「入力・調整」および「複数評価結果の結合」のいずれか"));
    // The road's own registry was checked above, so this and the next test look into the other
    // one. A date registered for design is refused on the input roads, and the other way round.
    if (m_road != Road::Design && standsIn(m_conn, kDesignRegistry, date))
        return inputRefusal(QStringLiteral("評価設計に同じ基準日が存在します。"));
    if (m_road == Road::Design && standsIn(m_conn, kInputRegistry, date))
        return inputRefusal(QStringLiteral("「評価入力・調整」又は「複数評価結果の結合」に同じ基準日が存在します。"));
    return std::nullopt;
}

// Returns the three dates once registered, or nothing when the snapshot for them holds no posting.
// A duplicate date is thrown as db::DbError carrying the refusal's text. Only the reference date
// is checked again here, so the age and service texts should have passed refusal before the call.
std::optional<TakenDate> ReferenceDateStore::takeNewDate(const QString& referenceDate, const QString& ageDate,
                                                         const QString& serviceDate)
{
    const TakenDate taken{text::parseDate(referenceDate), text::parseDate(ageDate), text::parseDate(serviceDate)};
    bool registered = false;
    // The registries are read again under their file's write lock: another
    // user may have taken the date since its box was checked, and a date
    // standing twice would have its data deleted with either.
    db::inWritingTransaction(m_conn, registry(), [&] {
        if (const MaybeRefusal duplicate = refusal(DateField::ReferenceDate, referenceDate, true))
            throw db::DbError(duplicate->text);
        snapshot::build(m_conn, snapshot::evaluationRequest(taken.referenceDate, taken.ageDate, taken.serviceDate));
        // Leaving here skips the INSERT and keeps `registered` false, so a date without personnel
        // data never gets a registry row.
        if (snapshot::postingCount(m_conn) == 0)
            return;
        const db::Params dates{db::dates::iso(taken.referenceDate), db::dates::iso(taken.ageDate),
                               db::dates::iso(taken.serviceDate)};
        if (m_road == Road::Design) {
            m_conn.execute(
                QStringLiteral("INSERT INTO Hデータ取込年月日設計 (基準日, 年齢算出年月日, 勤続年数算出年月日)"
                               " VALUES (?, ?, ?)"),
                dates);
        } else {
            // For a type named "X" the ResultUse road stores "(結合)X" with 区分 "2", the other road
            // "X" with "1".
            const QString content = m_road == Road::ResultUse ? QStringLiteral("(結合)") + m_typeName : m_typeName;
            m_conn.execute(
                QStringLiteral("INSERT INTO Hデータ取込年月日集計 (基準日, 年齢算出年月日, 勤続年数算出年月日,"
                               " 評価の内容, 評価種別Code, 区分) VALUES (?, ?, ?, ?, ?, ?)"),
                dates + db::Params{content, m_typeCode, kubunOf(m_road)});
        }
        registered = true;
    });
    if (!registered)
        return std::nullopt;
    return taken;
}

// The age and service dates come from the registry row, not from the caller, so the snapshot is
// built with the dates stored for that reference date. The row is sought by date alone, without
// the type or 区分.
TakenDate ReferenceDateStore::takeRegisteredDate(const QDate& date)
{
    db::Recordset row = m_conn.query(QStringLiteral("select 基準日,年齢算出年月日,勤続年数算出年月日 from %1"
                                                    " where 基準日 = ?")
                                         .arg(registry()),
                                     {db::dates::iso(date)});
    if (row.recordCount() == 0)
        throw db::DbError(QStringLiteral("基準日 %1 は登録されていません。").arg(text::slashDate(date)));
    // Columns 1 and 2 are 年齢算出年月日 and 勤続年数算出年月日, in the order of the select above.
    const TakenDate taken{date, db::dates::parse(row.value(0, 1).toString()),
                          db::dates::parse(row.value(0, 2).toString())};
    snapshot::build(m_conn, snapshot::evaluationRequest(taken.referenceDate, taken.ageDate, taken.serviceDate));
    return taken;
}

// True when a combination names the date in one of its four date columns; ?1 binds the one value
// to all four. deleteDate does not ask this itself, so a caller that wants to spare such dates has
// to ask first.
bool ReferenceDateStore::usedByCombining(const QDate& date)
{
    return m_conn
               .scalar(QStringLiteral("select count(*) from H評価データ結合指定日"
                                      " where 基準日1 = ?1 OR 基準日2 = ?1 OR 基準日3 = ?1 OR 基準日4 = ?1"),
                       {db::dates::iso(date)})
               .toInt() > 0;
}

bool ReferenceDateStore::deleteDate(const QDate& date, const DeletionProgress& progress)
{
    const QString iso = db::dates::iso(date);
    bool registryRowDeleted = false;
    // Data and registry row go in one transaction: when a statement fails, the date stays
    // registered with its data. The progress function is called while the transaction is open.
    db::inTransaction(m_conn, [&] {
        // Neither list deletes by the type: no type key is bound.
        if (m_road == Road::Design)
            deleteDateData(m_conn, kDesignDeletions, date, {}, progress);
        else
            deleteDateData(m_conn, kInputRoadDeletions, date, {}, progress);
        const int registryRows =
            m_conn.scalar(QStringLiteral("select count(*) from %1 where 基準日 = ?").arg(registry()), {iso}).toInt();
        // The row is deleted only when it is the date's single one. With a count of 0 or 2 the
        // data are still deleted, the registry stays as it is and the result is false.
        if (registryRows == 1) {
            m_conn.execute(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ?").arg(registry()), {iso});
            registryRowDeleted = true;
        }
    });
    return registryRowDeleted;
}

} // namespace workflow
