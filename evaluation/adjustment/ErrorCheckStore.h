#pragma once
// The evaluator error check: its choice lists and its three lists (by
// evaluator, by evaluatee, by element), built into the work tables HHyou11sub
// (own ratings), HHyou11sub2 (all raters' ratings), HHyou11sub2_A (the
// all-raters set of the last evaluator of the evaluator list) and HHyou11 (the
// report rows), each list in one transaction.

#include "common/Refusal.h"
#include "platform/db/Db.h"
#include "platform/report/Document.h"

#include <QDate>
#include <optional>

namespace adjustment {

enum class ErrorView { Evaluators, Evaluatees, Elements };

// What a list run answers: a refusal (nothing changed), or the list built;
// a list built without a tolerance has no leniency or strictness marks.
struct ErrorListRun {
    std::optional<Refusal> refusal;
    bool withoutTolerance = false;
};

class ErrorCheckStore {
public:
    ErrorCheckStore(db::CompanyConnection& conn, const QDate& referenceDate);

    // 社員Code, 氏名 of every employee of the snapshot employed at the date.
    db::Recordset evaluators();
    // Code, 調整区分 of the shown adjustment categories of the date.
    db::Recordset categories();
    // Code, 評語タイプ of the element rating scales.
    db::Recordset elementScales();

    // The checks of "一覧表" come first, then the list is built.
    ErrorListRun buildEvaluatorList(const QString& categoryCode);
    ErrorListRun buildEvaluateeList(const QString& evaluatorCode, const QString& categoryCode);
    ErrorListRun buildElementList(const QString& evaluatorCode, const QString& scaleCode);

    // The report of the list last built for the view.
    report::Document document(ErrorView view, const QString& evaluatorName, bool withoutTolerance);

private:
    struct Source;
    ErrorListRun build(const Source& source);
    std::optional<Refusal> missingSheet(const QString& scaleFilter, const db::Params& params);
    double tolerance(const QString& table, const QString& scaleCode);

    db::CompanyConnection& m_conn;
    QDate m_date;
};

} // namespace adjustment
