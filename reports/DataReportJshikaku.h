#pragma once
// The qualification list layout DataReportJshikaku: one line per
// qualification held. Its captions and bindings are set by each run.

#include "platform/report/Layout.h"

namespace reports {

report::Layout dataReportJshikakuLayout();

} // namespace reports
