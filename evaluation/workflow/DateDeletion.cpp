/*
 * Turns a list of tables and scopes into one DELETE statement each and runs them in list order on
 * the caller's connection. No transaction is opened here, so a caller that needs all or nothing
 * opens one around the call.
 */
#include "evaluation/workflow/DateDeletion.h"

namespace workflow {

namespace {

void deleteRows(db::CompanyConnection& conn, const TableDeletion& deletion, const QString& date, const QString& typeKey)
{
    const QString table = QString::fromUtf8(deletion.table);
    switch (deletion.scope) {
    case DeletionScope::WholeTable:
        conn.execute(QStringLiteral("DELETE FROM %1").arg(table));
        return;
    case DeletionScope::DateRows:
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE 基準日 = ?").arg(table), {date});
        return;
    case DeletionScope::TypeRowsOfDate:
        // The placeholders bind by position: the type key first, then the date.
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE 評価種別 = ? AND 基準日 = ?").arg(table), {typeKey, date});
        return;
    }
}

} // namespace

void deleteDateData(db::CompanyConnection& conn, std::span<const TableDeletion> deletions, const QDate& date,
                    const QString& typeKey, const DeletionProgress& progress)
{
    const QString iso = db::dates::iso(date);
    const int tables = int(deletions.size());
    for (int i = 0; i < tables; ++i) {
        // An empty progress function is skipped; for three tables the calls are (0, 3), (1, 3) and
        // (2, 3).
        if (progress)
            progress(i, tables);
        deleteRows(conn, deletions[i], iso, typeKey);
    }
}

} // namespace workflow
