#include "evaluation/preparation/PreparationStore.h"

#include "evaluation/preparation/CarryForward.h"
#include "evaluation/workflow/DateDeletion.h"
#include "evaluation/workflow/EvaluationRoadStore.h"
#include "evaluation/workflow/ReferenceDateStore.h"
#include "platform/base/Text.h"

#include <optional>

namespace preparation {

namespace {

// The last date before d that the registry records for the input/adjustment
// road, and the type key it was prepared under.
struct CombiningSource {
    QDate date;
    QString key;
};

std::optional<CombiningSource> combiningSource(db::CompanyConnection& conn, const QString& date)
{
    const QVariant latest = conn.scalar(QStringLiteral("select MAX(基準日) FROM Hデータ取込年月日集計"
                                                       " Where 区分 = '1' AND 基準日 < ?"),
                                        {date});
    if (latest.isNull())
        return std::nullopt;
    const QVariant typeCode = conn.scalar(QStringLiteral("select 評価種別Code FROM Hデータ取込年月日集計"
                                                         " Where 区分 = '1' AND 基準日 = ? ORDER BY rowid LIMIT 1"),
                                          {latest});
    const std::optional<QString> key = workflow::anyEvaluationTypeKey(conn, typeCode);
    if (!key)
        throw db::DbError(QStringLiteral("基準日 %1 の評価種別 %2 がありません。")
                              .arg(db::dates::slash(latest), typeCode.toString()));
    return CombiningSource{db::dates::parse(latest.toString()), *key};
}

// The date's preparation data, table by table, in the order the change
// deletes it before creating it anew.
const workflow::TableDeletion kChangeDeletions[] = {
    {"H評価データ結合", workflow::DeletionScope::DateRows},
    {"H調整区分", workflow::DeletionScope::DateRows},
    {"H調整グループ名", workflow::DeletionScope::DateRows},
    {"H評価シート対応社員", workflow::DeletionScope::TypeRowsOfDate},
    {"H評価入力計得点", workflow::DeletionScope::TypeRowsOfDate},
    {"H評価入力要素グループ得点", workflow::DeletionScope::TypeRowsOfDate},
    {"H評価入力", workflow::DeletionScope::TypeRowsOfDate},
    {"H評価入力計得点＿決定", workflow::DeletionScope::DateRows},
    {"H評価入力要素グループ得点＿決定", workflow::DeletionScope::DateRows},
    {"H評価入力＿決定", workflow::DeletionScope::DateRows},
    {"H評価入力計得点ダミー", workflow::DeletionScope::WholeTable},
    {"H評価入力要素グループ得点ダミー", workflow::DeletionScope::WholeTable},
    {"H評価入力ダミー", workflow::DeletionScope::WholeTable},
    {"H評価シート対応グループ", workflow::DeletionScope::DateRows},
    {"H評価者ウエイトグループ", workflow::DeletionScope::DateRows},
    {"H評価制度グループＹＮ", workflow::DeletionScope::DateRows},
    {"H評価入力可・付加テーブル", workflow::DeletionScope::DateRows},
};

} // namespace

PreparationStore::PreparationStore(db::CompanyConnection& conn, const QDate& date, const QString& key)
    : m_conn(conn), m_date(date), m_key(key)
{
}

bool PreparationStore::isPrepared()
{
    return m_conn
               .scalar(QStringLiteral("select COUNT(*) FROM H評価シート対応社員 Where 評価種別 = ? AND 基準日 = ?"),
                       {m_key, db::dates::iso(m_date)})
               .toInt() > 0;
}

Outcome PreparationStore::create(context::Road road, const StepProgress& progress)
{
    return run(road, false, progress);
}

Outcome PreparationStore::change(context::Road road, const StepProgress& progress)
{
    return run(road, true, progress);
}

Outcome PreparationStore::run(context::Road road, bool deleteFirst, const StepProgress& progress)
{
    Outcome outcome = Outcome::Prepared;
    db::inWritingTransaction(m_conn, QStringLiteral("H評価シート対応社員"), [&] {
        // The registry is read under the write lock, so that no other copy
        // of the program deletes the date between this check and the rows
        // written under it; it and the combining source are found before
        // anything is deleted.
        if (!workflow::isRegistered(m_conn, road, m_date)) {
            outcome = Outcome::DateDeleted;
            return;
        }
        std::optional<CombiningSource> source;
        if (road == context::Road::ResultUse) {
            source = combiningSource(m_conn, db::dates::iso(m_date));
            if (!source) {
                outcome = Outcome::NoSourceDate;
                return;
            }
        }
        const bool carries = road == context::Road::InputAdjust || road == context::Road::ResultUse;
        // The change's deletion, as long as a third of the run on a large
        // company, is a step of its own before the carried ones.
        StepProgress carried = progress;
        if (deleteFirst) {
            const int count = carries ? 1 + CarryForward::kStepCount : 1;
            // Each table is a part of the step: the largest tables' rows take
            // seconds each to delete.
            workflow::deleteDateData(
                m_conn, kChangeDeletions, m_date, m_key, [&progress, count](int table, int tables) {
                    if (progress)
                        progress({QStringLiteral("基準日のデータの削除（%1 / %2）").arg(table + 1).arg(tables), 0,
                                  count, table, tables});
                });
            if (progress) {
                carried = [progress](StepTold told) {
                    ++told.done;
                    ++told.count;
                    progress(told);
                };
            }
        }
        if (road == context::Road::InputAdjust)
            CarryForward(m_conn, m_date, m_key, Source::latestBefore(m_key)).runAll(carried);
        else if (road == context::Road::ResultUse)
            CarryForward(m_conn, m_date, m_key, Source::fixedDate(source->date, source->key)).runAll(carried);
    });
    return outcome;
}

MaybeRefusal PreparationStore::refusal(Outcome outcome) const
{
    const QString title = QStringLiteral("データ作成不可");
    switch (outcome) {
    case Outcome::Prepared:
        return std::nullopt;
    case Outcome::NoSourceDate:
        return Refusal{QStringLiteral("基準日以前に処理したデータがありません。"), title, ui::Icon::Critical};
    case Outcome::DateDeleted:
        return Refusal{QStringLiteral("基準日 %1 は他のユーザーが削除したため、評価準備データを作成しませんでした。\n"
                                      "基準日を選び直してください。")
                           .arg(text::slashDate(m_date)),
                       title, ui::Icon::Critical};
    }
    return std::nullopt;
}

} // namespace preparation
