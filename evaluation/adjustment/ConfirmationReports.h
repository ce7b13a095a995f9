#pragma once
// The layouts of the reports of the adjustment stage: the confirmation check
// list (HHyou09), the rank shares (HHyou10), and their common frame.

#include "platform/report/Layout.h"

namespace adjustment {

// Title (Label4), subtitle (Label6), the hidden no-data label (Label9) and the
// page number between dashes (Label5).
report::Layout adjustmentReportLayout(const QString& name, const QString& noData);

report::Layout dataReportHHyou09Layout();
report::Layout dataReportHHyou10Layout();

} // namespace adjustment
