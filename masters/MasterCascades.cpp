#include "masters/MasterCascades.h"

#include "platform/db/WriteLock.h"

namespace masters {

namespace {

// The pay matrices hold 社員区分 at 3 and 自由1 to 自由5 at 16 to 20.
constexpr int kMatrixCategoryOrdinal = 3;
constexpr int kMatrixFirstFreeOrdinal = 16;
// The bonus coefficient tables hold their code at 3.
constexpr int kCoefficientOrdinal = 3;
// The wage groups hold 社員区分Code at 2, the evaluation groups at 1.
constexpr int kWageGroupOrdinal = 2;
constexpr int kEvaluationGroupOrdinal = 1;

const QString kMain = QStringLiteral("main");
const QString kWage = QStringLiteral("wage");
const QString kBonus = QStringLiteral("bonus");

QVector<CodeColumn> evaluationColumns(const MasterDef& def)
{
    if (def.freeItem != 0)
        return {};
    return {
        {kMain, QStringLiteral("H評価シート対応グループ"), QStringLiteral("社員区分Code"), kEvaluationGroupOrdinal},
        {kMain, QStringLiteral("H評価者ウエイトグループ"), QStringLiteral("社員区分Code"), kEvaluationGroupOrdinal}};
}

QVector<CodeColumn> wageColumns(const MasterDef& def)
{
    if (def.freeItem != 0) {
        const int ordinal = kMatrixFirstFreeOrdinal + def.freeItem - 1;
        return {{kWage, QStringLiteral("C基本給マトリックス"), def.nameColumn, ordinal},
                {kWage, QStringLiteral("C手当マトリックス"), def.nameColumn, ordinal}};
    }
    return {{kWage, QStringLiteral("C基本給マトリックス"), QStringLiteral("社員区分"), kMatrixCategoryOrdinal},
            {kWage, QStringLiteral("C手当マトリックス"), QStringLiteral("社員区分"), kMatrixCategoryOrdinal},
            {kWage, QStringLiteral("C新賃金体系Group"), QStringLiteral("社員区分Code"), kWageGroupOrdinal},
            {kWage, QStringLiteral("C新賃金体系Group手当"), QStringLiteral("社員区分Code"), kWageGroupOrdinal}};
}

QVector<CodeColumn> bonusColumns(const MasterDef& def)
{
    if (def.freeItem != 0)
        return {{kBonus, QStringLiteral("S係数自由%1").arg(def.freeItem), def.nameColumn, kCoefficientOrdinal}};
    return {{kBonus, QStringLiteral("S係数社員区分"), QStringLiteral("社員区分"), kCoefficientOrdinal}};
}

QString tableName(const CodeColumn& target)
{
    const QString quoted = QStringLiteral("\"%1\"").arg(target.table);
    return target.schema.isEmpty() ? quoted : target.schema + QLatin1Char('.') + quoted;
}

// A sibling file whose table lacks the column at its agreed position would
// have another of its columns overwritten by the products that read it by
// position: refuse to touch it. The file is locked for writing before its
// columns are read, so that the change waits for another program writing that
// file as it does for the basic file; the lock tells a file that lacks the
// table.
void checkPosition(db::CompanyConnection& conn, const CodeColumn& target)
{
    if (target.ordinal < 0)
        return;
    db::lockForWriting(conn, target.table, target.schema);
    const db::Recordset columns = conn.query(QStringLiteral("select name from pragma_table_info(?, ?) order by cid"),
                                             {target.table, target.schema});
    if (target.ordinal >= columns.recordCount() || columns.value(target.ordinal, 0).toString() != target.column)
        throw db::DbError(QStringLiteral("テーブル '%1' の %2 番目の列が '%3' ではありません。")
                              .arg(tableName(target))
                              .arg(target.ordinal + 1)
                              .arg(target.column));
}

void rewrite(db::CompanyConnection& conn, const CodeColumn& target, const QString& oldCode, const QString& newCode)
{
    checkPosition(conn, target);
    conn.execute(QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE \"%2\" = ?").arg(tableName(target), target.column),
                 {newCode, oldCode});
}

void remove(db::CompanyConnection& conn, const CodeColumn& target, const QString& code)
{
    checkPosition(conn, target);
    conn.execute(QStringLiteral("DELETE FROM %1 WHERE \"%2\" = ?").arg(tableName(target), target.column), {code});
}

} // namespace

QVector<CodeColumn> cascadeColumns(const MasterDef& def, const db::CompanyConnection& conn)
{
    conn.checkOptionalFiles(); // a damaged sibling file would miss the change
    QVector<CodeColumn> columns = evaluationColumns(def);
    if (conn.hasWage())
        columns += wageColumns(def);
    if (conn.hasBonus())
        columns += bonusColumns(def);
    return columns;
}

void carryCodeChange(db::CompanyConnection& conn, const MasterDef& def, const QString& oldCode, const QString& newCode)
{
    for (const CodeColumn& target : cascadeColumns(def, conn))
        rewrite(conn, target, oldCode, newCode);
    rewrite(conn, {QString(), def.usageTable, def.usageColumn}, oldCode, newCode);
}

void carryCodeDeletion(db::CompanyConnection& conn, const MasterDef& def, const QString& code)
{
    for (const CodeColumn& target : cascadeColumns(def, conn))
        remove(conn, target, code);
}

} // namespace masters
