#pragma once
// The evaluator error list: each HHyou11 row on two lines (the evaluator's
// figures above, everybody's below) with the four marks to the right.

#include "evaluation/adjustment/ErrorCheckStore.h"
#include "reports/ListRunner.h"

namespace adjustment {

report::Layout dataReportHHyou11Layout();

// The heading, fields and captions of one view. A list built without a
// tolerance says so in its subtitle when it lists anybody.
void setUpHHyou11(reports::ListDefinition& list, ErrorView view, const QString& evaluatorName, bool withoutTolerance);

} // namespace adjustment
