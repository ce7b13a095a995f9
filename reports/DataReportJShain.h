#pragma once
// The employee list layout DataReportJShain: a ruled box of six columns and
// two lines per employee (code and sex, reading and name, birth date and the
// hiring or retirement date, category and position, department and job type,
// section and course). Its captions and bindings are set by each run.

#include "platform/report/Layout.h"

namespace reports {

report::Layout dataReportJShainLayout();

} // namespace reports
