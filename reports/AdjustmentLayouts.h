#pragma once
// The layouts of the confirmation reports of the evaluation adjustment: the
// confirmation check list (HHyou09), the rank shares (HHyou10), and the frame
// they share with the evaluator error list (reports/DataReportHHyou11.h).

#include "platform/report/Layout.h"

namespace reports {

// Title (Label4), subtitle (Label6), the hidden no-data label (Label9) and the
// page number between dashes (Label5).
report::Layout adjustmentReportLayout(const QString& name, const QString& noData);

report::Layout dataReportHHyou09Layout();
report::Layout dataReportHHyou10Layout();

} // namespace reports
