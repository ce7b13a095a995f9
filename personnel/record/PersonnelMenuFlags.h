#pragma once
// What the personnel menus tell the forms they open: the purpose flags of the
// personnel search and the retiree search, and the all-employees opening of
// the record form.

namespace personnel {

// The nine purposes of the personnel search.
enum class SearchPurpose {
    RecordEdit, LedgerReport, EmployeeExcel, FamilyReport, FamilyExcel, QualificationReport, QualificationExcel,
    RetirementPlanList, Retirement
};
// Sets the purpose's flag and clears the other eight and ShowAllEmployeesMode;
// the two retiree flags are left as they are.
void setSearchPurpose(SearchPurpose purpose);

enum class RetireePurpose { RetireeList, Reinstatement };
// Sets one retiree flag and clears the other; nothing else changes.
void setRetireePurpose(RetireePurpose purpose);

// The record form opens on every current employee; no other flag changes.
void setShowAllEmployees();

} // namespace personnel
