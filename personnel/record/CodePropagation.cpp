#include "personnel/record/CodePropagation.h"

#include "platform/db/WriteLock.h"

namespace personnel {

namespace {

const QString kCode = QStringLiteral("社員Code");

// The employee's own rows in the basic file, with the confirmed evaluation
// results that the history lists read by employee code.
std::vector<EmployeeCodeColumn> basicColumns()
{
    return {{{}, QStringLiteral("異動テーブル"), kCode, 0},
            {{}, QStringLiteral("家族テーブル"), kCode, 0},
            {{}, QStringLiteral("資格・免許テーブル"), kCode, 0},
            {{}, QStringLiteral("社員絞込"), kCode, 1},
            {{}, QStringLiteral("Ｈ評価実績"), kCode, 2}};
}

// The evaluation file: the ten evaluators of a sheet group, the evaluatee's
// sheet, the ratings and scores as evaluatee and as evaluator, and the
// combined results.
std::vector<EmployeeCodeColumn> evaluationColumns()
{
    const QString main = QStringLiteral("main");
    const QString evaluator = QStringLiteral("評価者Code");
    std::vector<EmployeeCodeColumn> columns;
    const char* const groupEvaluators[] = {"１次評価者",   "２次評価者",   "３次評価者",   "多面評価者１",
                                           "多面評価者２", "多面評価者３", "多面評価者４", "多面評価者５",
                                           "多面評価者６", "多面評価者７"};
    for (int i = 0; i < 10; ++i)
        columns.push_back(
            {main, QStringLiteral("H評価シート対応グループ"), QString::fromUtf8(groupEvaluators[i]), 6 + i});
    columns.push_back({main, QStringLiteral("H評価シート対応社員"), kCode, 1});
    columns.push_back({main, QStringLiteral("H評価入力"), kCode, 1});
    columns.push_back({main, QStringLiteral("H評価入力"), evaluator, 2});
    columns.push_back({main, QStringLiteral("H評価入力＿決定"), kCode, 1});
    columns.push_back({main, QStringLiteral("H評価入力計得点"), kCode, 1});
    columns.push_back({main, QStringLiteral("H評価入力計得点"), evaluator, 2});
    columns.push_back({main, QStringLiteral("H評価入力計得点＿決定"), kCode, 1});
    columns.push_back({main, QStringLiteral("H評価入力要素グループ得点"), kCode, 1});
    columns.push_back({main, QStringLiteral("H評価入力要素グループ得点"), evaluator, 2});
    columns.push_back({main, QStringLiteral("H評価入力要素グループ得点＿決定"), kCode, 1});
    columns.push_back({main, QStringLiteral("H評価データ結合"), kCode, 1});
    return columns;
}

std::vector<EmployeeCodeColumn> wageColumns()
{
    const QString wage = QStringLiteral("wage");
    std::vector<EmployeeCodeColumn> columns;
    for (const char* table : {"C修正基本給", "C従前賃金", "C新賃金体系", "C新賃金体系基本給", "C新賃金体系手当"})
        columns.push_back({wage, QString::fromUtf8(table), kCode, 1});
    columns.push_back({wage, QStringLiteral("C改定シミュレーションテーブル"), kCode, 2, 3});
    columns.push_back({wage, QStringLiteral("C改定テーブル"), kCode, 1, 2});
    for (const char* table : {"C改定ベア新賃金体系基本給", "C改定ベア新賃金体系手当", "C改定昇給修正基本給",
                              "C改定昇給新賃金体系基本給", "C改定昇給新賃金体系手当"})
        columns.push_back({wage, QString::fromUtf8(table), kCode, 1});
    return columns;
}

std::vector<EmployeeCodeColumn> bonusColumns()
{
    std::vector<EmployeeCodeColumn> columns;
    for (const char* table :
         {"S実行個人別計算", "S実行個人別計算決定", "S実行総額配分", "S実行総額配分決定", "S配分基準対応社員"})
        columns.push_back({QStringLiteral("bonus"), QString::fromUtf8(table), kCode, 1});
    return columns;
}

QString quoted(const QString& name)
{
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString qualifiedTable(const EmployeeCodeColumn& column)
{
    return column.schemaName.isEmpty() ? quoted(column.table) : quoted(column.schemaName) + u'.' + quoted(column.table);
}

// The name of the column at an ordinal of a table. The linked tables of the
// basic file are the system's own and are rewritten in their code column.
// The table's file is locked for writing before its columns are read, so that
// the change waits for another program writing that file (a clerk's entry of
// ratings) as it does for the basic file.
QString columnAt(db::CompanyConnection& conn, const EmployeeCodeColumn& column, int ordinal)
{
    if (column.schemaName.isEmpty())
        return column.selectBy;
    db::lockForWriting(conn, column.table, column.schemaName);
    const QVariant name = conn.scalar(QStringLiteral("select name from pragma_table_info(?, ?) where cid = ?"),
                                      {column.table, column.schemaName, ordinal});
    if (name.isNull())
        throw db::DbError(
            QStringLiteral("テーブル '%1' に %2 番目の項目がありません。").arg(column.table).arg(ordinal));
    return name.toString();
}

} // namespace

std::vector<EmployeeCodeColumn> employeeCodeColumns(const db::CompanyConnection& conn)
{
    conn.checkOptionalFiles(); // a damaged sibling file would keep the old code
    std::vector<EmployeeCodeColumn> columns = basicColumns();
    for (auto& part : {evaluationColumns(), conn.hasWage() ? wageColumns() : std::vector<EmployeeCodeColumn>{},
                       conn.hasBonus() ? bonusColumns() : std::vector<EmployeeCodeColumn>{}})
        columns.insert(columns.end(), part.begin(), part.end());
    return columns;
}

void carryCodeChange(db::CompanyConnection& conn, const QString& oldCode, const QString& newCode, const QString& name)
{
    for (const EmployeeCodeColumn& column : employeeCodeColumns(conn)) {
        QString assignments = quoted(columnAt(conn, column, column.rewriteOrdinal)) + QStringLiteral(" = ?");
        db::Params params{newCode};
        if (column.nameOrdinal >= 0) {
            assignments +=
                QStringLiteral(", ") + quoted(columnAt(conn, column, column.nameOrdinal)) + QStringLiteral(" = ?");
            params << name;
        }
        params << oldCode;
        conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(qualifiedTable(column), assignments, quoted(column.selectBy)),
                     params);
    }
}

void carryNameChange(db::CompanyConnection& conn, const QString& code, const QString& name)
{
    for (const EmployeeCodeColumn& column : employeeCodeColumns(conn)) {
        if (column.nameOrdinal < 0)
            continue;
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                         .arg(qualifiedTable(column), quoted(columnAt(conn, column, column.nameOrdinal)),
                              quoted(column.selectBy)),
                     {name, code});
    }
}

// Only the rows that are the employee's own go: a row that names the
// employee as the evaluator of somebody else (a rating given, a group's
// evaluator) belongs to that other employee's evaluation, confirmed ones
// among them, and is kept as it stands.
void carryDeletion(db::CompanyConnection& conn, const QString& code)
{
    for (const EmployeeCodeColumn& column : employeeCodeColumns(conn)) {
        if (column.selectBy != kCode)
            continue;
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(qualifiedTable(column), quoted(column.selectBy)),
                     {code});
    }
}

} // namespace personnel
