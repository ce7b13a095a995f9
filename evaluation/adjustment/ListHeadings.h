#pragma once
// The lists of the adjustment stage as they are printed: each on its layout
// (reports/), with the title, subtitle, fields and captions that depend on
// what the list shows. The stores build the rows and hand the list here.

#include "reports/ListRunner.h"

namespace adjustment {

// The three views of the evaluator error check.
enum class ErrorView { Evaluators, Evaluatees, Elements };

// The confirmation check list (DataReportHHyou09); the provisional rating
// prints only when asked for.
void setUpHHyou09(reports::ListDefinition& list, const QString& heading, bool showProvisional);

// The rank shares (DataReportHHyou10); the set distribution prints only when
// asked for.
void setUpHHyou10(reports::ListDefinition& list, const QString& heading, bool showSetDistribution);

// The evaluator error list (DataReportHHyou11): the heading, fields and
// captions of one view. A list built without a tolerance says so in its
// subtitle when it lists anybody.
void setUpHHyou11(reports::ListDefinition& list, ErrorView view, const QString& evaluatorName, bool withoutTolerance);

} // namespace adjustment
