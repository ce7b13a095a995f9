#pragma once
// The layouts of the confirmation check list (HHyou09) and the rank shares
// (HHyou10).

#include "platform/report/Layout.h"

namespace adjustment {

report::Layout dataReportHHyou09Layout();
report::Layout dataReportHHyou10Layout();

} // namespace adjustment
