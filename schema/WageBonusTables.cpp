// The tables of the family's wage (C...) and bonus (S...) files that employee
// codes and master codes reach. The employee-code propagation and the master
// code cascades rewrite their code columns by ordinal, so each code column
// stands at the position noted beside it; the other columns are the wage and
// bonus products' own.

#include "schema/Schema.h"
#include "schema/TableBuilders.h"

namespace schema {

using namespace build;

namespace {

TableDef wage(const std::string& name, std::vector<ColumnDef> columns)
{
    return {name, DbFile::Wage, std::move(columns), {"ID"}};
}

TableDef bonus(const std::string& name, std::vector<ColumnDef> columns)
{
    return {name, DbFile::Bonus, std::move(columns), {"ID"}};
}

// Pay per employee: 社員Code at 1.
std::vector<TableDef> employeeWageTables()
{
    return {
        wage("C修正基本給", {counter("ID"), employeeCode(), date("修正年月日"), currency("修正前基本給"),
                             currency("修正後基本給"), text("修正理由", 40)}),
        wage("C従前賃金",
             {counter("ID"), employeeCode(), currency("基本給"), currency("職務手当"), currency("役職手当"),
              currency("家族手当"), currency("住宅手当"), currency("通勤手当"), currency("支給合計")}),
        wage("C新賃金体系", {counter("ID"), employeeCode(), masterCode("社員区分"), masterCode("等級"), integer("号俸"),
                             currency("基本給"), currency("手当合計"), currency("支給合計")}),
        wage("C新賃金体系基本給", {counter("ID"), employeeCode(), currency("年齢給"), currency("勤続給"),
                                   currency("職能給"), currency("基本給")}),
        wage("C新賃金体系手当",
             {counter("ID"), employeeCode(), masterCode("手当Code"), text("手当名", 20), currency("金額")}),
        // 社員Code at 2, 氏名 at 3.
        wage("C改定シミュレーションテーブル",
             {counter("ID"), integer("シミュレーションNo"), employeeCode(), text("氏名", 20), currency("現行基本給"),
              currency("昇給額"), currency("改定後基本給"), real("昇給率")}),
        // 社員Code at 1, 氏名 at 2.
        wage("C改定テーブル",
             {counter("ID"), employeeCode(), text("氏名", 20), date("改定年月日"), currency("現行基本給"),
              currency("昇給額"), currency("ベア額"), currency("改定後基本給")}),
        wage("C改定ベア新賃金体系基本給", {counter("ID"), employeeCode(), date("改定年月日"), real("ベア率"),
                                           currency("ベア額"), currency("改定後基本給")}),
        wage("C改定ベア新賃金体系手当", {counter("ID"), employeeCode(), date("改定年月日"), masterCode("手当Code"),
                                         currency("ベア額"), currency("改定後金額")}),
        wage("C改定昇給修正基本給",
             {counter("ID"), employeeCode(), date("改定年月日"), currency("昇給額"), currency("修正後基本給")}),
        wage("C改定昇給新賃金体系基本給",
             {counter("ID"), employeeCode(), date("改定年月日"), currency("昇給額"), currency("改定後基本給")}),
        wage("C改定昇給新賃金体系手当", {counter("ID"), employeeCode(), date("改定年月日"), masterCode("手当Code"),
                                         currency("昇給額"), currency("改定後金額")}),
    };
}

// A pay matrix: an amount per combination of attributes. 社員区分 at 3,
// 自由1 to 自由5 at 16 to 20.
TableDef payMatrix(const std::string& name, const std::string& keyColumn)
{
    return wage(name, joined({{counter("ID"), masterCode(keyColumn), date("適用年月日")},
                              postingCodes(),
                              {masterCode("等級"), integer("号俸"), masterCode("最終学歴"), masterCode("採用区分"),
                               masterCode("性別"), integer("年齢下限"), integer("年齢上限"), masterCode("自由1"),
                               masterCode("自由2"), masterCode("自由3"), masterCode("自由4"), masterCode("自由5"),
                               currency("金額")}}));
}

// Pay-system groups per employee category: 社員区分Code at 2.
std::vector<TableDef> categoryWageTables()
{
    return {
        payMatrix("C基本給マトリックス", "基本給Code"),
        payMatrix("C手当マトリックス", "手当Code"),
        wage("C新賃金体系Group", {counter("ID"), masterCode("GroupCode"), masterCode("社員区分Code"),
                                  text("Group名", 20), text("基本給体系", 20)}),
        wage("C新賃金体系Group手当", {counter("ID"), masterCode("GroupCode"), masterCode("社員区分Code"),
                                      masterCode("手当Code"), text("手当名", 20)}),
    };
}

// Bonus per employee: 社員Code at 1.
std::vector<TableDef> employeeBonusTables()
{
    std::vector<TableDef> tables;
    for (const char* name : {"S実行個人別計算", "S実行個人別計算決定"})
        tables.push_back(bonus(name, {counter("ID"), employeeCode(), date("支給年月日"), currency("基本額"),
                                      real("評価係数"), currency("支給額")}));
    for (const char* name : {"S実行総額配分", "S実行総額配分決定"})
        tables.push_back(
            bonus(name, {counter("ID"), employeeCode(), date("支給年月日"), real("配分点"), currency("配分額")}));
    tables.push_back(
        bonus("S配分基準対応社員", {counter("ID"), employeeCode(), date("支給年月日"), masterCode("配分基準Code")}));
    return tables;
}

// Bonus coefficients per master code: the code at 3.
std::vector<TableDef> coefficientTables()
{
    std::vector<TableDef> tables;
    auto coefficients = [](const std::string& table, const std::string& codeColumn) {
        return bonus(table,
                     {counter("ID"), date("支給年月日"), masterCode("係数区分"), masterCode(codeColumn), real("係数")});
    };
    for (int n = 1; n <= 5; ++n)
        tables.push_back(coefficients("S係数自由" + std::to_string(n), "自由" + std::to_string(n)));
    tables.push_back(coefficients("S係数社員区分", "社員区分"));
    return tables;
}

} // namespace

std::vector<TableDef> wageBonusTables()
{
    std::vector<TableDef> tables;
    for (auto part : {employeeWageTables, categoryWageTables, employeeBonusTables, coefficientTables}) {
        for (TableDef& table : part())
            tables.push_back(std::move(table));
    }
    return tables;
}

} // namespace schema
