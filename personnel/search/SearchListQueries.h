#pragma once
// The statements of the lists made from the search forms: the employee list
// (ledger, retirement plan, retiree list), the family and qualification lists
// and the employee sheet. Each selects the employees of 社員絞込 (AllListed,
// ordered by code as a number) or the one chosen employee (OneEmployee).

#include "personnel/search/SearchStore.h"

namespace personnel {

struct ListQuery {
    QString sql;
    db::Params params;
};

// Which employees a list takes: the current ones, or the retirees.
enum class Standing { Current, Retired };

// The date the employee list shows below the birth date.
enum class ListDate { Hire, Retirement };

// 社員Code, 氏名, フリガナ, 性別 (name), 生年月日, 入社日 or 退職日, and the six
// posting names of IdoChuusyutsuMax2.
ListQuery employeeListQuery(ListScope scope, const QString& code, ListDate date, Standing standing);

// 社員Code, 氏名 (the employee), フリガナ, 家族氏名, 続柄, 性別, 生年月日, 扶養,
// 同居, 障害 of each family member whose five codes are in their masters.
ListQuery familyListQuery(ListScope scope, const QString& code);

// 社員Code, 氏名, 資格・免許, 業務必要性, 取得年月日 of each qualification whose
// two codes are in their masters.
ListQuery qualificationListQuery(ListScope scope, const QString& code);

// The 30 columns of the employee sheet: the personnel record with the names
// of its codes, the five free items and the posting names, 等級, 号俸, 評語.
ListQuery employeeSheetQuery(ListScope scope, const QString& code);

} // namespace personnel
