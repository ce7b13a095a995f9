// The wage and bonus files of the sample company: pay and bonus rows for the
// employees in service, and the pay matrices and coefficients per master code,
// so that employee-code and master-code changes find rows to rewrite.

#include "tools/sample/Sample.h"

#include <cmath>

namespace sample {

namespace {

// Effective date of every revision row and of the pay matrices. The correction dates are counted
// back from it, so moving it moves them too.
const QDate kRevision(2025, 4, 1);
// The summer payment goes to the two tables whose names end in 決定, the winter one to their
// counterparts and to the coefficients. An employee therefore has one row per table, not two dates
// in the same table.
const QDate kSummerBonus(2024, 6, 28);
const QDate kWinterBonus(2024, 12, 10);

// The codes a master of the basic file holds, as written so far.
QStringList masterCodes(Writer& w, const QString& table)
{
    // Reads through the writer, so the master must already have its rows: writeDictionaries has to
    // run before this, and an empty master simply yields no codes and no dependent rows. The order
    // by keeps the list stable, which matters because writeCoefficients draws one random number
    // per code.
    db::Recordset codes = w.file(schema::DbFile::Basic).query("select Code from " + table + " order by Code");
    QStringList out;
    for (int row = 0; row < codes.recordCount(); ++row)
        out << codes.value(row, 0).toString();
    return out;
}

QStringList categories(Writer& w)
{
    return masterCodes(w, "社員区分マスタ");
}

QStringList freeMasterCodes(Writer& w, int n)
{
    return masterCodes(w, QString("自由マスタ%1").arg(n));
}

// Code and name of an allowance. The order of kAllowances must match the allowances array in
// writeEmployeeWage, which is paired with it by index.
struct Allowance {
    const char* code;
    const char* name;
};
const Allowance kAllowances[] = {{"01", "役職手当"}, {"02", "家族手当"}, {"03", "住宅手当"}, {"04", "通勤手当"}};

// Pads to two digits with zeros: 3 gives "03". A number above 99 keeps all its digits.
QString code2(int n)
{
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

// Rounds to the nearest multiple of unit, halves away from zero; unit must not be 0. For example
// 1625 with unit 100 becomes 16.25, then 16, then 1600.
double roundTo(double amount, double unit)
{
    return std::round(amount / unit) * unit;
}

// Derived from grade and position alone, without a random draw, so the wage and bonus files agree
// on the same base. Grade 5 and position 3 give 160000 + 90000 + 75000 = 325000. A lower position
// code means higher pay, and a code that is not a number counts as 0.
double basePay(const Employee& e)
{
    return 160000.0 + e.grade.toInt() * 18000.0 + (6 - e.position.toInt()) * 25000.0;
}

// Positions 1 to 4 get 80000 down to 20000; from 5 on there is none.
double positionAllowance(const Employee& e)
{
    const int rank = e.position.toInt();
    return rank <= 4 ? (5 - rank) * 20000.0 : 0.0;
}

void writeEmployeeWage(Writer& w, Rng& rng, const Employee& e)
{
    const double base = basePay(e);
    // The elements of a braced list are evaluated left to right, so the draws happen in a fixed
    // order. Adding, removing or moving a draw changes all data generated after it for the same
    // seed. The last amount is at least 5000, so an employee always has that allowance.
    const double allowances[] = {positionAllowance(e), rng.chance(0.5) ? 15000.0 : 0.0, rng.chance(0.3) ? 20000.0 : 0.0,
                                 double(rng.between(5, 30) * 1000)};
    double allowanceTotal = 0;
    for (double a : allowances)
        allowanceTotal += a;
    // A raise of 1.0 to 3.5 percent, in steps of 0.1: a base of 325000 with a draw of 20 gives
    // 6500.
    const double raise = roundTo(base * rng.between(10, 35) / 1000.0, 100);
    const double baseUp = roundTo(base * 0.005, 100);

    w.insert("C従前賃金", {{"社員Code", e.code},
                           {"基本給", base},
                           {"職務手当", 0.0},
                           {"役職手当", allowances[0]},
                           {"家族手当", allowances[1]},
                           {"住宅手当", allowances[2]},
                           {"通勤手当", allowances[3]},
                           {"支給合計", base + allowanceTotal}});
    w.insert("C新賃金体系", {{"社員Code", e.code},
                             {"社員区分", e.category},
                             {"等級", e.grade},
                             {"号俸", rng.between(1, 30)},
                             {"基本給", base},
                             {"手当合計", allowanceTotal},
                             {"支給合計", base + allowanceTotal}});
    // Thirty and twenty percent are rounded, and the third share is the remainder, so the three
    // always add up to the base: 97500 + 65000 + 162500 = 325000.
    const double ageShare = roundTo(base * 0.3, 100), serviceShare = roundTo(base * 0.2, 100);
    w.insert("C新賃金体系基本給", {{"社員Code", e.code},
                                   {"年齢給", ageShare},
                                   {"勤続給", serviceShare},
                                   {"職能給", base - ageShare - serviceShare},
                                   {"基本給", base}});
    w.insert("C改定シミュレーションテーブル", {{"シミュレーションNo", 1},
                                               {"社員Code", e.code},
                                               {"氏名", e.name},
                                               {"現行基本給", base},
                                               {"昇給額", raise},
                                               {"改定後基本給", base + raise},
                                               {"昇給率", raise / base}});
    // This row combines both increases, 325000 + 6500 + 1600 = 333100, while the tables below
    // apply either the base-up or the raise alone.
    w.insert("C改定テーブル", {{"社員Code", e.code},
                               {"氏名", e.name},
                               {"改定年月日", kRevision},
                               {"現行基本給", base},
                               {"昇給額", raise},
                               {"ベア額", baseUp},
                               {"改定後基本給", base + raise + baseUp}});
    w.insert("C改定ベア新賃金体系基本給", {{"社員Code", e.code},
                                           {"改定年月日", kRevision},
                                           {"ベア率", 0.005},
                                           {"ベア額", baseUp},
                                           {"改定後基本給", base + baseUp}});
    w.insert("C改定昇給修正基本給",
             {{"社員Code", e.code}, {"改定年月日", kRevision}, {"昇給額", raise}, {"修正後基本給", base + raise}});
    w.insert("C改定昇給新賃金体系基本給",
             {{"社員Code", e.code}, {"改定年月日", kRevision}, {"昇給額", raise}, {"改定後基本給", base + raise}});
    // The bound 4 is the length of both allowances and kAllowances; a new allowance has to be
    // added to both and here.
    for (int i = 0; i < 4; ++i) {
        // An allowance not granted leaves no row at all, rather than a row with amount 0.
        if (allowances[i] == 0)
            continue;
        const Allowance& a = kAllowances[i];
        w.insert("C新賃金体系手当", {{"社員Code", e.code},
                                     {"手当Code", a.code},
                                     {"手当名", QString::fromUtf8(a.name)},
                                     {"金額", allowances[i]}});
        // Allowances do not change in the revision: the increase is 0 and the new amount equals
        // the present one, here and in the next table.
        w.insert("C改定ベア新賃金体系手当", {{"社員Code", e.code},
                                             {"改定年月日", kRevision},
                                             {"手当Code", a.code},
                                             {"ベア額", 0.0},
                                             {"改定後金額", allowances[i]}});
        w.insert("C改定昇給新賃金体系手当", {{"社員Code", e.code},
                                             {"改定年月日", kRevision},
                                             {"手当Code", a.code},
                                             {"昇給額", 0.0},
                                             {"改定後金額", allowances[i]}});
    }
    // About one employee in ten gets a correction, dated 1 to 300 days before the revision. The
    // corrected amount stays in this row; the rows above keep the uncorrected base.
    if (rng.chance(0.1)) {
        const double corrected = base + rng.between(1, 10) * 1000.0;
        w.insert("C修正基本給", {{"社員Code", e.code},
                                 {"修正年月日", kRevision.addDays(-rng.between(1, 300))},
                                 {"修正前基本給", base},
                                 {"修正後基本給", corrected},
                                 {"修正理由", "等級見直しによる調整"}});
    }
}

// A matrix row per employee category and grade, and rows keyed by each code
// of the free masters in use.
void writePayMatrices(Writer& w)
{
    for (const QString& category : categories(w)) {
        for (int grade = 1; grade <= 10; ++grade) {
            // The same formula as basePay without its position part, so grade 5 gives 250000.
            // Change the two together.
            w.insert("C基本給マトリックス", {{"基本給Code", "01"},
                                             {"適用年月日", kRevision},
                                             {"社員区分", category},
                                             {"等級", QString::number(grade)},
                                             {"金額", 160000.0 + grade * 18000.0}});
        }
        for (const Allowance& a : kAllowances)
            w.insert("C手当マトリックス",
                     {{"手当Code", a.code}, {"適用年月日", kRevision}, {"社員区分", category}, {"金額", 10000.0}});
    }
    for (int n = 1; n <= 5; ++n) {
        const QString column = QString("自由%1").arg(n);
        for (const QString& code : freeMasterCodes(w, n)) {
            // Code "02" keeps these rows apart from the grade rows under "01". Only the column of
            // the n-th free master is filled, the others stay NULL. The amount follows the code:
            // "03" gives 3000 here and 6000 in the allowance matrix.
            w.insert("C基本給マトリックス", {{"基本給Code", "02"},
                                             {"適用年月日", kRevision},
                                             {"社員区分", "01"},
                                             {column, code},
                                             {"金額", code.toInt() * 1000.0}});
            w.insert("C手当マトリックス", {{"手当Code", "04"},
                                           {"適用年月日", kRevision},
                                           {"社員区分", "01"},
                                           {column, code},
                                           {"金額", code.toInt() * 2000.0}});
        }
    }
    int group = 0;
    for (const QString& category : categories(w)) {
        // Groups are numbered from "01" in the order of the category codes, one group per
        // category, each with all four allowances.
        const QString groupCode = code2(++group);
        w.insert("C新賃金体系Group", {{"GroupCode", groupCode},
                                      {"社員区分Code", category},
                                      {"Group名", QString("賃金グループ%1").arg(group)},
                                      {"基本給体系", "職能給"}});
        for (const Allowance& a : kAllowances)
            w.insert("C新賃金体系Group手当", {{"GroupCode", groupCode},
                                              {"社員区分Code", category},
                                              {"手当Code", a.code},
                                              {"手当名", QString::fromUtf8(a.name)}});
    }
}

void writeEmployeeBonus(Writer& w, Rng& rng, const Employee& e)
{
    const double base = basePay(e);
    // std::pair deduces const char* for the table names, so both pairs have one type and can form
    // the list despite names of different length.
    for (const auto& [table, paid] :
         {std::pair{"S実行個人別計算決定", kSummerBonus}, std::pair{"S実行個人別計算", kWinterBonus}}) {
        // A factor from 0.80 to 1.20 on two months of base pay: 650000 at 1.10 pays 715000.
        const double factor = rng.between(80, 120) / 100.0;
        w.insert(table, {{"社員Code", e.code},
                         {"支給年月日", paid},
                         {"基本額", base * 2},
                         {"評価係数", factor},
                         {"支給額", roundTo(base * 2 * factor, 100)}});
    }
    for (const auto& [table, paid] :
         {std::pair{"S実行総額配分決定", kSummerBonus}, std::pair{"S実行総額配分", kWinterBonus}}) {
        // Points are drawn independently of the factor above, at 1000 per point: 85 points give
        // 85000.
        const int points = rng.between(60, 140);
        w.insert(table,
                 {{"社員Code", e.code}, {"支給年月日", paid}, {"配分点", double(points)}, {"配分額", points * 1000.0}});
    }
    // The employee's category code serves as the 配分基準Code.
    w.insert("S配分基準対応社員", {{"社員Code", e.code}, {"支給年月日", kWinterBonus}, {"配分基準Code", e.category}});
}

// One draw per master code, made before any employee is written, so adding a code to a master
// shifts the random values of all employees after it.
void writeCoefficients(Writer& w, Rng& rng)
{
    for (int n = 1; n <= 5; ++n) {
        for (const QString& code : freeMasterCodes(w, n))
            w.insert(QString("S係数自由%1").arg(n).toStdString(), {{"支給年月日", kWinterBonus},
                                                                   {"係数区分", "01"},
                                                                   {QString("自由%1").arg(n), code},
                                                                   {"係数", rng.between(90, 110) / 100.0}});
    }
    for (const QString& category : categories(w))
        w.insert("S係数社員区分", {{"支給年月日", kWinterBonus},
                                   {"係数区分", "01"},
                                   {"社員区分", category},
                                   {"係数", rng.between(50, 100) / 100.0}});
}

} // namespace

void writeWageBonus(Writer& w, Rng& rng, const Options&, const PersonnelFacts& facts)
{
    // Asks the writer which files exist instead of reading the options. A file left out also skips
    // its draws, so the other file's random values differ from those of a full company with the
    // same seed.
    const bool wage = w.has(schema::DbFile::Wage), bonus = w.has(schema::DbFile::Bonus);
    if (wage)
        writePayMatrices(w);
    if (bonus)
        writeCoefficients(w, rng);
    for (const Employee& e : facts.employees) {
        // Retired employees get no rows and use no draws.
        if (e.retired)
            continue;
        if (wage)
            writeEmployeeWage(w, rng, e);
        if (bonus)
            writeEmployeeBonus(w, rng, e);
    }
}

} // namespace sample
