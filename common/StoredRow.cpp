/*
 * Turns a row as it was read into the condition of an UPDATE or DELETE and judges the outcome by
 * the number of rows the statement met: one means written, none means refused, more throws. Values
 * are bound, while table and column names go into the SQL text as they stand. The refusal
 * functions only build the messages; the caller picks the one that fits and shows it.
 */
#include "common/StoredRow.h"

namespace storedrow {

namespace {

const QString kTitle = QStringLiteral("他のユーザーによる変更");

// Each value is bound as it was read (SQLite's own integer, real, text, blob
// or Null), so IS finds it equal to what is stored as long as nobody changed
// it; IS, unlike =, also finds Null equal to Null.
QString unchangedCondition(const Row& read)
{
    // Columns Code and Name give "Code IS ? AND Name IS ?", so the values must be bound in the
    // order of the columns.
    QStringList unchanged;
    for (const QString& column : read.columns)
        unchanged << column + QStringLiteral(" IS ?");
    return unchanged.join(QStringLiteral(" AND "));
}

// Whether a statement conditioned on the row as read met that row.
bool metTheRowRead(const Row& read, int rows)
{
    // The statement has already run when this throws; its changes are undone only if the caller's
    // transaction rolls back.
    if (rows > 1)
        throw db::DbError(QStringLiteral("%1 の %2 行が同じ値を持っています。").arg(read.table).arg(rows));
    return rows == 1;
}

} // namespace

Row fromRecordset(const QString& table, const QStringList& columns, const db::Recordset& rows, int row)
{
    Row read{table, columns, {}};
    // Values are taken by position; the recordset's own column names are not looked at.
    for (int column = 0; column < columns.size(); ++column)
        read.values << rows.value(row, column);
    return read;
}

bool updateIfUnchanged(db::CompanyConnection& conn, const Row& read, const QStringList& columns,
                       const db::Params& values)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + QStringLiteral(" = ?");
    // The placeholders of SET stand before those of WHERE, so the new values are bound first.
    // Changing Name in a row read as Code and Name binds the new name, the code, then the old
    // name.
    return metTheRowRead(
        read, conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                               .arg(read.table, assignments.join(QStringLiteral(", ")), unchangedCondition(read)),
                           values + read.values));
}

bool deleteIfUnchanged(db::CompanyConnection& conn, const Row& read)
{
    return metTheRowRead(
        read,
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(read.table, unchangedCondition(read)), read.values));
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

Refusal deletionRefusal()
{
    return {QStringLiteral("他のユーザーがこのデータを変更または削除したため、削除しませんでした。\n"
                           "最新のデータを読み直しました。"),
            kTitle, ui::Icon::Exclamation};
}

bool choiceGone(db::CompanyConnection& conn, const QString& master, const QString& column, const QString& code,
                const Row* read)
{
    // A code equal to the one read is accepted without asking the master.
    if (code.isEmpty() || (read && read->value(column).toString() == code))
        return false;
    // SELECT EXISTS yields one row, 0 or 1, even when nothing matches.
    return !conn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE Code = ?)").arg(master), {code}).toBool();
}

Refusal goneChoiceRefusal(const QString& item, const QString& code)
{
    // Both arguments are filled in one pass, so a "%1" inside the item or code stays as typed.
    return {QStringLiteral("「%1」に選んだコード「%2」は、他のユーザーがマスタを変更または削除したため、"
                           "マスタにありません。書き込みませんでした。\n"
                           "入力した内容はそのまま残っています。「%1」を選び直してから、もう一度書き込んでください。")
                .arg(item, code),
            kTitle, ui::Icon::Exclamation};
}

} // namespace storedrow
