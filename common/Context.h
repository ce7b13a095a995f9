#pragma once
// The current context: program-wide values that one form sets before it opens
// the next, and the mode flags that tell a form which road it is on. They live
// for the whole run and are read by the forms of every subsystem.

#include <QString>
#include <array>

namespace context {

// The evaluation in progress.
inline QString CurrentReferenceDate;   // "yyyy/m/d"
inline QString AgeCalculationDate;     // "yyyy/m/d"
inline QString ServiceCalculationDate; // "yyyy/m/d"
inline QString CurrentEvaluationTypeKey; // the value stored in every 評価種別 column
inline QString CurrentEvaluationTypeCode;
inline QString CurrentEvaluationTypeName;
inline QString CurrentSheetCode;
inline QString CurrentSheetName;
inline QString CurrentEvaluateeCode;
inline QString CurrentEvaluateeName;
inline QString CurrentAdjustmentCategoryCode;
inline QString CurrentAdjustmentCategoryName;
inline QString CurrentRatingWordType;
inline QString CurrentTotalRatingWordType;
inline QString SelectedGrade;

// The personnel side and the shell.
inline QString CurrentEmployeeCode;
inline QString CurrentEmployeeName; // set with the code before a record sub-form opens
inline QString CurrentHireDate;
inline QString CurrentBirthDate;
inline QString CompanyFolderName;   // set by the compaction and the master forms
inline QString MainDatabaseName;    // <folder>評価db.mdb of the company opened last
inline QString CurrentHelpFamily;   // "", "menu", "jin" or "hyo"

// Which road of the evaluation menu runs.
inline bool DesignMode = false;
inline bool InputAdjustMode = false;
inline bool ResultUseMode = false;

// Which list the check list form builds; exactly one is set.
inline bool CheckList01Selected = false;
inline bool CheckList02Selected = false;
inline bool CheckList03Selected = false;
inline bool CheckList04Selected = false;
inline bool CheckList05Selected = false;
inline bool CheckList06Selected = false;
inline bool CheckList07Selected = false;

// How the evaluation sheet choice was entered, and what it leads to.
inline bool ResultGraphEntry = false;
inline bool ResultTableEntry = false;
inline std::array<bool, 4> SheetChoiceEntryFlags{};
inline bool SheetChoiceByGroup = false;
inline bool SheetChoiceByPerson = false;
inline bool SheetChoiceForEvaluatorCheck = false;

// How the personnel record form opens.
inline bool NarrowedSelectionMode = false;
inline bool ShowAllEmployeesMode = false;

// What the personnel search forms do with their list (PersonnelListPurpose).
inline bool RecordEditMode = false;
inline bool LedgerReportMode = false;
inline bool RetirementMode = false;
inline bool ReinstatementMode = false;
inline bool RetireeListMode = false;
inline bool RetirementPlanListMode = false;
inline bool EmployeeExcelMode = false;
inline bool FamilyReportMode = false;
inline bool FamilyExcelMode = false;
inline bool QualificationReportMode = false;
inline bool QualificationExcelMode = false;

} // namespace context
