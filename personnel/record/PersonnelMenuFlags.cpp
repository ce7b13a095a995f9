#include "personnel/record/PersonnelMenuFlags.h"

#include "common/Context.h"

namespace personnel {

void setSearchPurpose(SearchPurpose purpose)
{
    context::ShowAllEmployeesMode = false;
    context::RecordEditMode = purpose == SearchPurpose::RecordEdit;
    context::LedgerReportMode = purpose == SearchPurpose::LedgerReport;
    context::EmployeeExcelMode = purpose == SearchPurpose::EmployeeExcel;
    context::FamilyReportMode = purpose == SearchPurpose::FamilyReport;
    context::FamilyExcelMode = purpose == SearchPurpose::FamilyExcel;
    context::QualificationReportMode = purpose == SearchPurpose::QualificationReport;
    context::QualificationExcelMode = purpose == SearchPurpose::QualificationExcel;
    context::RetirementPlanListMode = purpose == SearchPurpose::RetirementPlanList;
    context::RetirementMode = purpose == SearchPurpose::Retirement;
}

void setRetireePurpose(RetireePurpose purpose)
{
    context::RetireeListMode = purpose == RetireePurpose::RetireeList;
    context::ReinstatementMode = purpose == RetireePurpose::Reinstatement;
}

void setShowAllEmployees()
{
    context::ShowAllEmployeesMode = true;
}

} // namespace personnel
