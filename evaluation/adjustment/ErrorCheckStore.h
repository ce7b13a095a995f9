#pragma once
// The evaluator error check: its choice lists and its three lists (by
// evaluator, by evaluatee, by element), built into the work tables HHyou11sub
// (own ratings), HHyou11sub2 (all raters' ratings), HHyou11sub2_A (the
// all-raters set of the last evaluator of the evaluator list) and HHyou11 (the
// report rows), each list in one transaction.

#include "common/Refusal.h"
#include "evaluation/adjustment/ErrorStatistics.h"
#include "evaluation/adjustment/ListHeadings.h"
#include "platform/db/Db.h"
#include "reports/ListRunner.h"

#include <QDate>

#include <optional>
#include <variant>

namespace adjustment {

// What "一覧表" answers: a refusal (nothing changed), or the list to run
// (reports::runList); a list without a tolerance gets no leniency or
// strictness marks and, when it lists anybody, says so in its subtitle.
struct ErrorListRun {
    MaybeRefusal refusal;
    bool withoutTolerance = false;
    reports::ListDefinition list = {};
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

    // The checks of "一覧表", then the list of the view. The evaluator's name
    // goes into the subtitle of the two views that choose one.
    ErrorListRun evaluatorList(const QString& categoryCode);
    ErrorListRun evaluateeList(const QString& evaluatorCode, const QString& evaluatorName, const QString& categoryCode);
    ErrorListRun elementList(const QString& evaluatorCode, const QString& evaluatorName, const QString& scaleCode);

    struct Source; // what one view collects and how it judges

private:
    ErrorListRun listOf(const Source& source, const QString& evaluatorName);
    std::variant<Refusal, Bands> judgeable(const QString& assignmentFilter, const db::Params& params);
    std::variant<Refusal, Bands> judgeableCategory(const QString& categoryCode);
    std::optional<double> tolerance(const QString& table, const QString& scaleCode);

    db::CompanyConnection& m_conn;
    QDate m_date;
};

} // namespace adjustment
