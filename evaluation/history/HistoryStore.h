#pragma once
// The evaluation history's rules and SQL, apart from any widget: the lists the
// time-series form offers, the checks of its fields and of a run, the
// snapshot at the current reference date, and the work table HHyou13 filled
// with one row per employee (the time series, or the rating-scale check).
// Checks return a Refusal for the form to show; nothing here shows anything.

#include "common/Refusal.h"
#include "evaluation/history/HistoryRun.h"
#include "platform/db/Db.h"

#include <QDate>

#include <array>
#include <optional>
#include <variant>

namespace history {

// The field a refused run sends the focus to.
enum class Focus { None, Grade, Position };

struct RunRefusal {
    Refusal refusal;
    Focus focus = Focus::None;
};

// ---- Lists of the form ------------------------------------------------------

// Registered reference dates on or before the date, oldest first (基準日 first).
db::Recordset referenceDates(db::CompanyConnection& conn, const QDate& upTo);
// Positions set on or before the date: Code, 役職.
db::Recordset positions(db::CompanyConnection& conn, const QDate& upTo);
// Shown evaluation sheets: Code, 評価シート名.
db::Recordset sheets(db::CompanyConnection& conn);
// Elements of a sheet: Code, 評価要素名.
db::Recordset elements(db::CompanyConnection& conn, const QString& sheetCode);

// Rebuilds the reference-date snapshot at the date, ages and years of
// service counted at the date too, in one transaction. An employee without a
// birth or hire date keeps that age or service empty.
void rebuildSnapshot(db::CompanyConnection& conn, const QDate& date);

// Rebuilds the snapshot at `date` and lists the employees of the grade (its
// number, with or without leading zeros, "03" being 3) or of the position code
// there: 社員Code, 氏名, position code, 等級, by code.
db::Recordset employees(db::CompanyConnection& conn, const QDate& date, Selection selection, const QString& value);

// The chosen dates that the date lists refilled up to a new current date
// still offer, and the note that names the ones taken out, being later than
// it (none when every chosen date stays).
struct KeptDates {
    std::array<QDate, kSlots> dates; // invalid where no date was chosen or it was taken out
    MaybeRefusal note;
};
KeptDates keepDatesUpTo(const std::array<QDate, kSlots>& chosen, const QDate& currentDate);

// ---- Field checks -----------------------------------------------------------

// 基準日【現在】: required, a date.
MaybeRefusal checkCurrentDate(const QString& typed);
// A chosen date equal to one of the other slots.
MaybeRefusal checkDuplicate(const std::array<QDate, kSlots>& dates, int slot);
// A chosen date that still has evaluatees without a final rating.
MaybeRefusal checkUnconfirmed(db::CompanyConnection& conn, const QDate& date);

// ---- A run ------------------------------------------------------------------

// The checks of the form's fields, in their order, before anything is read.
std::optional<RunRefusal> checkConditions(const Conditions& conditions);

// Rebuilds the snapshot at the current date, reads the kind of each filled
// slot and checks again that the picked employee still stands in the grade or
// position there. A refusal changes nothing but the snapshot. The run's grade
// is the number typed, leading zeros dropped, as the transfers hold it.
std::variant<Run, RunRefusal> prepareRun(db::CompanyConnection& conn, const Conditions& conditions);

// Empties HHyou13 and fills it with the run's time series: per employee the
// first date in the grade or position, the whole years since, the score (and
// in the total mode the rating word) at each chosen date, and the average.
// One transaction (the caller's, when one is open).
void fillTimeSeries(db::CompanyConnection& conn, const Run& run);

// Empties HHyou13 and fills it with the run's rating-scale check: per
// employee the rating-word type at each chosen date and "○" when no two of
// them differ, else "×". One transaction (the caller's, when one is open).
void fillScaleCheck(db::CompanyConnection& conn, const Run& run);

// The rows of HHyou13 in employee-code order, as every output reads them.
db::Recordset historyRows(db::CompanyConnection& conn);

// The line under the title that repeats the run's conditions, with the
// current date in `dateFormat` ("yyyy/MM/dd" in the reports).
QString conditionLine(const Conditions& conditions, const QString& dateFormat);

// "現等級初任日" or "現役職初任日".
QString firstDateHeading(Selection selection);

} // namespace history
