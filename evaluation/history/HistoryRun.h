#pragma once
// What a time-series run of the evaluation history is made of: the
// conditions the form hands over and, once they are checked, the kind of each
// chosen date.

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace history {

inline constexpr int kSlots = 6;

// 【選択】: the employees of one grade or of one position.
enum class Selection { Grade, Position };
// 【社員特定】: every employee of the grade or position, or the one picked.
enum class Scope { AllEmployees, OneEmployee };
// 【点数表示】: the total score, or the score of one evaluation element.
enum class ScoreMode { Total, Element };
// Where a reference date's results stand: decided on the input and adjustment
// road (区分 "1"), or combined from earlier dates (区分 "2").
enum class DateKind { InputRoad, Combined };

// What the form hands to a run.
struct Conditions {
    QDate currentDate;               // 基準日【現在】
    std::array<QDate, kSlots> dates; // the chosen dates; invalid for an empty slot
    Selection selection = Selection::Grade;
    Scope scope = Scope::AllEmployees;
    ScoreMode mode = ScoreMode::Total;
    QString grade; // as typed
    QString positionCode;
    QString positionName;
    int listedEmployees = 0; // rows of the employee list (Scope::OneEmployee)
    QString employeeCode;    // the picked employee (Scope::OneEmployee)
    QString employeeName;
    QString sheetCode; // ScoreMode::Element
    QString elementCode;
    QString elementName;
};

// A run whose checks passed: its conditions and the kind of each filled slot.
struct Run {
    Conditions conditions;
    std::array<std::optional<DateKind>, kSlots> kinds;

    bool filled(int slot) const { return conditions.dates[slot].isValid(); }
};

} // namespace history
