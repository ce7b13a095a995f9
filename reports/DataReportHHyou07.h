#pragma once
// The report layout of the adjustment-group check list: each adjustment
// category of a reference date with its adjustment groups.

#include "platform/report/Layout.h"

namespace reports {

// DataReportHHyou07 as designed; a run sets its captions and binds its fields.
report::Layout dataReportHHyou07Layout();

} // namespace reports
