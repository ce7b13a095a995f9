/*
 * Builds the SQL and parameters of the lists and sheets without running them. Each function writes
 * a select with its joins, ends it with the join to 社員絞込, and lets scoped() add the condition and
 * order. The printed lists find the result columns by name and the sheets by position, so both
 * names and order are relied on elsewhere. 社員絞込 must be filled before a statement runs, as must
 * IdoChuusyutsuMax2 for the two employee statements.
 */
#include "personnel/search/SearchListQueries.h"

#include "common/Retirement.h"

namespace personnel {

namespace {

// Six columns shared by the employee list and the employee sheet; the sheet's headers repeat this
// order.
const QString kPostingNames =
    QStringLiteral("IdoChuusyutsuMax2.社員区分名, IdoChuusyutsuMax2.所属大名, IdoChuusyutsuMax2.所属小名,"
                   " IdoChuusyutsuMax2.役職名, IdoChuusyutsuMax2.職種名, IdoChuusyutsuMax2.コース名");

// Joined in both scopes, and the select lists take 社員Code from it. A single chosen employee thus
// also has to be in 社員絞込, or the result is empty.
const QString kNarrowed = QStringLiteral(" INNER JOIN 社員絞込 ON 社員絞込.社員Code = 履歴書テーブル.社員Code");

// The condition and order that end every list statement.
ListQuery scoped(const QString& head, ListScope scope, const QString& code, Standing standing = Standing::Current)
{
    // The flag column is qualified with its table because the statements join several tables.
    const QString person = QStringLiteral("履歴書テーブル");
    const QString flag =
        standing == Standing::Retired ? retirement::retired(person) : retirement::stillEmployed(person);
    if (scope == ListScope::OneEmployee)
        return {head + QStringLiteral(" WHERE 履歴書テーブル.社員Code = ? AND ") + flag, {code}};
    // CLng sorts codes as numbers, 9 before 10, where text order would put 10 first. Rows of the
    // same employee, such as several family members, have no fixed order among themselves.
    return {head + QStringLiteral(" WHERE ") + flag + QStringLiteral(" ORDER BY CLng(社員絞込.社員Code)"), {}};
}

} // namespace

// `date` and `standing` are independent: Retirement with Current shows 退職日 for people still
// employed. The inner joins leave out an employee without a row in 性別マスタ or IdoChuusyutsuMax2, so
// the postings have to be built first.
ListQuery employeeListQuery(ListScope scope, const QString& code, ListDate date, Standing standing)
{
    const QString dateColumn = date == ListDate::Hire ? QStringLiteral("入社日") : QStringLiteral("退職日");
    return scoped(
        QStringLiteral("SELECT 社員絞込.社員Code, 履歴書テーブル.氏名, 履歴書テーブル.フリガナ, 性別マスタ.性別,"
                       " 履歴書テーブル.生年月日, 履歴書テーブル.%1, %2"
                       " FROM 履歴書テーブル"
                       " INNER JOIN 性別マスタ ON 性別マスタ.Code = 履歴書テーブル.性別"
                       " INNER JOIN IdoChuusyutsuMax2 ON IdoChuusyutsuMax2.社員Code = 履歴書テーブル.社員Code")
                .arg(dateColumn, kPostingNames) +
            kNarrowed,
        scope, code, standing);
}

// Starts from 家族テーブル, giving one row per family member and none for an employee without family.
// 履歴書テーブル is joined for the employee's name and the retirement flag; with the default standing,
// families of retirees are left out. The alias 家族氏名 keeps the member's name apart from the
// employee's 氏名, which the printed list needs to bind both.
ListQuery familyListQuery(ListScope scope, const QString& code)
{
    return scoped(
        QStringLiteral("SELECT 社員絞込.社員Code, 履歴書テーブル.氏名, 家族テーブル.フリガナ,"
                       " 家族テーブル.氏名 AS 家族氏名, 続柄マスタ.続柄, 性別マスタ.性別, 家族テーブル.生年月日,"
                       " 扶養マスタ.扶養, 同居マスタ.同居, 障害マスタ.障害"
                       " FROM 家族テーブル"
                       " INNER JOIN 障害マスタ ON 障害マスタ.Code = 家族テーブル.障害"
                       " INNER JOIN 続柄マスタ ON 続柄マスタ.Code = 家族テーブル.続柄"
                       " INNER JOIN 同居マスタ ON 同居マスタ.Code = 家族テーブル.同居"
                       " INNER JOIN 扶養マスタ ON 扶養マスタ.Code = 家族テーブル.扶養"
                       " INNER JOIN 性別マスタ ON 性別マスタ.Code = 家族テーブル.性別"
                       " INNER JOIN 履歴書テーブル ON 履歴書テーブル.社員Code = 家族テーブル.社員Code") +
            kNarrowed,
        scope, code);
}

// One row per qualification held, again for current employees only. The code columns of 資格・免許テーブル
// are replaced by the names from their masters.
ListQuery qualificationListQuery(ListScope scope, const QString& code)
{
    return scoped(
        QStringLiteral("SELECT 社員絞込.社員Code, 履歴書テーブル.氏名, 資格・免許マスタ.資格・免許,"
                       " 業務必要性マスタ.業務必要性, 資格・免許テーブル.取得年月日"
                       " FROM 資格・免許テーブル"
                       " INNER JOIN 業務必要性マスタ ON 業務必要性マスタ.Code = 資格・免許テーブル.業務必要性"
                       " INNER JOIN 資格・免許マスタ ON 資格・免許マスタ.Code = 資格・免許テーブル.資格・免許"
                       " INNER JOIN 履歴書テーブル ON 履歴書テーブル.社員Code = 資格・免許テーブル.社員Code") +
            kNarrowed,
        scope, code);
}

// The select list must stay in step with the headers of employeeSheet(): positions 0 to 15 are the
// personnel record, 16 to 20 the free items, 21 to 26 the posting names put in for %1, and 27 to
// 29 等級, 号俸 and 評語. An employee without a row in IdoChuusyutsuMax2 is left out.
ListQuery employeeSheetQuery(ListScope scope, const QString& code)
{
    // Sex, marital and householder entries without a master row leave the
    // employee out; the other codes leave only their name empty.
    return scoped(
        QStringLiteral("SELECT 社員絞込.社員Code, 履歴書テーブル.氏名, 履歴書テーブル.フリガナ, 性別マスタ.性別,"
                       " 婚姻区分マスタ.婚姻区分, 世帯主区分マスタ.世帯主区分, 履歴書テーブル.生年月日,"
                       " 履歴書テーブル.入社日, 履歴書テーブル.郵便番号, 履歴書テーブル.住所1,"
                       " 履歴書テーブル.住所2, 履歴書テーブル.電話番号, 履歴書テーブル.fax番号,"
                       " 最終学歴マスタ.最終学歴, 出身地マスタ.出身地, 採用区分マスタ.採用区分,"
                       " 自由マスタ1.自由1, 自由マスタ2.自由2, 自由マスタ3.自由3, 自由マスタ4.自由4,"
                       " 自由マスタ5.自由5, %1, IdoChuusyutsuMax2.等級, IdoChuusyutsuMax2.号俸,"
                       " IdoChuusyutsuMax2.評語"
                       " FROM 履歴書テーブル"
                       " INNER JOIN IdoChuusyutsuMax2 ON IdoChuusyutsuMax2.社員Code = 履歴書テーブル.社員Code"
                       " INNER JOIN 婚姻区分マスタ ON 婚姻区分マスタ.Code = 履歴書テーブル.婚姻区分"
                       " INNER JOIN 世帯主区分マスタ ON 世帯主区分マスタ.Code = 履歴書テーブル.世帯主区分"
                       " INNER JOIN 性別マスタ ON 性別マスタ.Code = 履歴書テーブル.性別"
                       " LEFT JOIN 最終学歴マスタ ON 最終学歴マスタ.Code = 履歴書テーブル.最終学歴"
                       " LEFT JOIN 出身地マスタ ON 出身地マスタ.Code = 履歴書テーブル.出身地"
                       " LEFT JOIN 採用区分マスタ ON 採用区分マスタ.Code = 履歴書テーブル.採用区分"
                       " LEFT JOIN 自由マスタ1 ON 自由マスタ1.Code = 履歴書テーブル.自由1"
                       " LEFT JOIN 自由マスタ2 ON 自由マスタ2.Code = 履歴書テーブル.自由2"
                       " LEFT JOIN 自由マスタ3 ON 自由マスタ3.Code = 履歴書テーブル.自由3"
                       " LEFT JOIN 自由マスタ4 ON 自由マスタ4.Code = 履歴書テーブル.自由4"
                       " LEFT JOIN 自由マスタ5 ON 自由マスタ5.Code = 履歴書テーブル.自由5")
                .arg(kPostingNames) +
            kNarrowed,
        scope, code);
}

} // namespace personnel
