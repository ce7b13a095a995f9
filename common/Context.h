#pragma once
// The current context: what one form tells the forms it opens. A form that
// sets a value does so just before it opens the next form; a form that reads
// one reads it once, when it is built, and hands it to its store. Values are
// kept typed (dates as QDate, one-of-N choices as enums) and formatted only
// where they are shown.

#include <QDate>
#include <QString>

#include <optional>

namespace context {

// Which road of the evaluation menu runs.
enum class Road { None, Design, InputAdjust, ResultUse };

// Which list the check list form builds.
enum class CheckList { List01 = 1, List02, List03, List04, List05, List06, List07 };

// What the personnel search forms do with their list: the nine purposes of
// the personnel search, then the two of the retiree search.
enum class SearchPurpose {
    RecordEdit,
    LedgerReport,
    EmployeeExcel,
    FamilyReport,
    FamilyExcel,
    QualificationReport,
    QualificationExcel,
    RetirementPlanList,
    Retirement,
    RetireeList,
    Reinstatement
};

// By which button the confirmation list was reached ("確定処理" or "修正").
enum class ConfirmationMode { None, Normal, Correction };

// The evaluation in progress.
struct EvaluationContext {
    QDate referenceDate, ageDate, serviceDate;
    QString typeKey; // the value stored in every 評価種別 column
    QString typeCode, typeName;
    QString sheetCode, sheetName;
    QString evaluateeCode, evaluateeName;
    QString adjustmentCategoryCode, adjustmentCategoryName;
    QString adjustmentGroupCode, adjustmentGroupName;
    QString ratingWordType, totalRatingWordType;
    std::optional<int> grade;
    ConfirmationMode confirmationMode{};
    bool restrictedDistribution = false;
};

// Which rows the personnel record form opens on.
enum class RecordOpening {
    OneEmployee,  // the employee of employeeCode
    Narrowed,     // the employees the search listed
    AllEmployees, // every current employee
};

// The employee whose record sub-forms open.
struct PersonnelContext {
    QString employeeCode, employeeName;
    QDate hireDate;
    RecordOpening recordOpening = RecordOpening::OneEmployee;
};

struct Context {
    Road road = Road::None;
    std::optional<CheckList> checkList;
    std::optional<SearchPurpose> searchPurpose;
    EvaluationContext evaluation;
    PersonnelContext personnel;
    QString helpFamily; // the help family open last: "", help::kMenu, help::kJin or help::kHyo
};

// The one context of the program. Tests reset it with `current() = {}`.
Context& current();

} // namespace context
