#pragma once
// The family list layout DataReportJkazoku: two lines per family member
// under two lines of headings. Its captions and bindings are set by each run.

#include "platform/report/Layout.h"

namespace reports {

report::Layout dataReportJkazokuLayout();

} // namespace reports
