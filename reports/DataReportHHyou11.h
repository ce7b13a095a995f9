#pragma once
// The evaluator error list: each HHyou11 row on two lines (the evaluator's
// figures above, everybody's below) with the four marks to the right. Its
// captions depend on the view and are set by the run.

#include "platform/report/Layout.h"

namespace reports {

report::Layout dataReportHHyou11Layout();

} // namespace reports
