#pragma once
// The carry-forward of the evaluation set-up to a reference date d under an
// evaluation type key, step by step. Each step adds rows at d and never
// changes or deletes a row; it runs inside the caller's transaction.
//
// Where the rows come from:
// - the input/adjustment road (Source::latestBefore): each step finds its own
//   latest earlier date: per employee and table for the sheet assignments and
//   evaluator rows (of the key), per table and sheet for the per-sheet set-up,
//   per table for the switches and the adjustment categories (whose date
//   serves the adjustment groups too);
// - the combining of results (Source::fixedDate): every step copies from one
//   source date, the sheet assignments and evaluator rows of the type key the
//   source date was prepared under.

#include "platform/db/Db.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace preparation {

struct Source {
    std::optional<QDate> date; // the one source date; none: each step's latest earlier date
    QString key;               // the type key of the source rows of steps 1 and 2

    static Source latestBefore(const QString& key) { return {std::nullopt, key}; }
    static Source fixedDate(const QDate& date, const QString& key) { return {date, key}; }
};

// What a run tells before each step, and before each part of a step that
// lasts many seconds on a large company, so that the progress window's line
// and bar move meanwhile.
struct StepTold {
    QString step;      // the step's name, with the part's for a part
    int done = 0;      // the steps done
    int count = 0;     // the steps in all
    int partDone = 0;  // of the step under way, the parts done
    int partCount = 1; // and its parts in all
};
using StepProgress = std::function<void(const StepTold&)>;

class CarryForward {
public:
    CarryForward(db::CompanyConnection& conn, const QDate& date, const QString& key, Source source);

    // Steps 1 and 2: for every employee of the reference-date snapshot
    // (IdoChuusyutsuMax2), the sheet assignment and the evaluator rows of the
    // three score tables. A row whose identity already stands at d is not
    // added again.
    void sheetAssignments();
    void evaluatorRows();
    // Step 3: each sheet's evaluator groups, order switches and evaluator
    // weights, through the work table hojoX. A sheet whose rows of a table
    // already stand at d gets none of that table's rows again.
    void perSheetSetUp();
    // Step 4: the row of system switches, when d has none.
    void systemSwitches();
    // Step 5: the adjustment categories and groups, under the key; rows of the
    // key are preferred, else every row of the source date is taken.
    void adjustmentSetUp();

    // Steps 1 to kStepCount in order, telling `progress` before each; step 2
    // tells each score table's fill and write as a part.
    static constexpr int kStepCount = 5;
    void runAll(const StepProgress& progress = {});

private:
    // Tells the run's progress, when there is one, of part `partDone` of
    // `partCount` of the step under way.
    void tellPart(const QString& part, int partDone, int partCount) const;
    // Carries the evaluator rows of the `table`th score table through a
    // keyed work table.
    void evaluatorRowsOf(int table);
    // The values of the statements by their names: the fill's and the write's.
    db::NamedParams fillValues() const;
    db::NamedParams writeValues() const;
    void perSheetTable(const char* table, const char* sheetColumn);
    // "基準日 < ?4" (before d), or "基準日 = ?4" (the one source date).
    QString earlierFilter(const QString& placeholder = QStringLiteral("?4")) const;
    QVariant sourceDateParam() const;

    db::CompanyConnection& m_conn;
    QString m_date; // ISO
    QString m_key;
    Source m_source;
    StepProgress m_progress; // of runAll, while it runs
    StepTold m_step;         // the step under way in runAll
};

} // namespace preparation
