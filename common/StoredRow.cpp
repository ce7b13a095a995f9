#include "common/StoredRow.h"

namespace storedrow {

namespace {

const QString kTitle = QStringLiteral("他のユーザーによる変更");

} // namespace

Row fromRecordset(const QString& table, const QStringList& columns, const db::Recordset& rows, int row)
{
    Row read{table, columns, {}};
    for (int column = 0; column < columns.size(); ++column)
        read.values << rows.value(row, column);
    return read;
}

// Each value is bound as it was read (SQLite's own integer, real, text, blob
// or Null), so IS finds it equal to what is stored as long as nobody changed
// it; IS, unlike =, also finds Null equal to Null.
bool updateIfUnchanged(db::CompanyConnection& conn, const Row& read, const QStringList& columns,
                       const db::Params& values)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + QStringLiteral(" = ?");
    QStringList unchanged;
    for (const QString& column : read.columns)
        unchanged << column + QStringLiteral(" IS ?");
    const int changed = conn.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(read.table, assignments.join(QStringLiteral(", ")), unchanged.join(QStringLiteral(" AND "))),
        values + read.values);
    if (changed > 1)
        throw db::DbError(QStringLiteral("%1 の %2 行が同じ値を持っています。").arg(read.table).arg(changed));
    return changed == 1;
}

Refusal changedRefusal(AfterRefusal next)
{
    const QString nextStep = next == AfterRefusal::EditAgain
                                 ? QStringLiteral("最新のデータを読み直してから、もう一度編集してください。")
                                 : QStringLiteral("この画面を閉じて開き直してから、もう一度入力してください。");
    return {QStringLiteral("他のユーザーがこのデータを変更または削除したため、書き込みませんでした。\n"
                           "入力した内容はそのまま残っています。\n") +
                nextStep,
            kTitle, ui::Icon::Exclamation};
}

Refusal goneRefusal()
{
    return {QStringLiteral("このデータは他のユーザーが削除または変更したため、見つかりません。\n"
                           "最新のデータを読み直しました。"),
            kTitle, ui::Icon::Exclamation};
}

} // namespace storedrow
