/*
 * Combines the rows of the list statements with header texts and the zero-based positions of the
 * date columns into sheets. Headers meet columns by position alone, so a change to a select list
 * must be repeated in the headers and in dateColumns. The statements read 社員絞込, and the employee
 * sheet also IdoChuusyutsuMax2, which must be filled beforehand.
 */
#include "personnel/search/PersonnelSheets.h"

#include "common/CompanyRecord.h"

namespace personnel {

namespace {

QStringList fromUtf8(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

db::SpooledRows rowsOf(db::CompanyConnection& conn, const ListQuery& query)
{
    return conn.spooledQuery(query.sql, query.params);
}

} // namespace

SheetData employeeSheet(db::CompanyConnection& conn, ListScope scope, const QString& code)
{
    // Sixteen headers for columns 0 to 15, then five free items at 16 to 20 and nine more at 21 to
    // 29.
    QStringList headers =
        fromUtf8({"社員Code", "氏名", "フリガナ", "性別", "婚姻区分", "世帯主区分", "生年月日", "入社日", "郵便番号",
                  "住所１", "住所２", "tel", "fax", "最終学歴", "出身地", "採用区分"});
    const db::SpooledRows rows = rowsOf(conn, employeeSheetQuery(scope, code));
    const QVariantList freeNames = companyrecord::freeItemNames(conn);
    // value() yields an empty text past the end of the list, so five headers are added in any case
    // and the later ones keep their places.
    for (int n = 0; n < 5; ++n)
        headers << freeNames.value(n).toString();
    headers << fromUtf8({"社員区分名", "所属大名", "所属小名", "役職名", "職種名", "コース名", "等級", "号俸", "評語"});
    return {.name = QStringLiteral("社員情報"), .headers = headers, .rows = rows, .dateColumns = {6, 7}};
}

SheetData familySheet(db::CompanyConnection& conn, ListScope scope, const QString& code)
{
    // Just the header differs by scope; the column holds the family member's reading in both.
    const char* reading = scope == ListScope::AllListed ? "家族フリガナ" : "フリガナ";
    return {.name = QStringLiteral("家族情報"),
            .headers =
                fromUtf8({"社員Code", "氏名", reading, "家族氏名", "続柄", "性別", "生年月日", "扶養", "同居", "障害"}),
            .rows = rowsOf(conn, familyListQuery(scope, code)),
            .dateColumns = {6}};
}

SheetData qualificationSheet(db::CompanyConnection& conn, ListScope scope, const QString& code)
{
    return {.name = QStringLiteral("資格・免許保有状況"),
            .headers = fromUtf8({"社員Code", "氏名", "資格・免許", "業務必要性", "取得年月日"}),
            .rows = rowsOf(conn, qualificationListQuery(scope, code)),
            .dateColumns = {4}};
}

} // namespace personnel
