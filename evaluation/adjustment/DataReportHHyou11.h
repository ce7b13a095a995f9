#pragma once
// The evaluator error list: each HHyou11 row on two lines (the evaluator's
// figures above, everybody's below) with the four marks to the right.

#include "evaluation/adjustment/ErrorCheckStore.h"
#include "platform/report/Document.h"

namespace adjustment {

report::Layout dataReportHHyou11Layout();

// Binds the fields, captions, title and subtitle of one view. A list built
// without a tolerance says so in its subtitle.
void setUpHHyou11(report::Document& document, ErrorView view, const QString& evaluatorName, bool withoutTolerance);

} // namespace adjustment
