#pragma once
// What the list layouts of the personnel records and the code masters share:
// the title and company lines of the report header and the page number of
// the footer.

#include "platform/report/Layout.h"

namespace reports {

// A layout with the report header (Label4 the title, bold 20.25 point,
// `titleWidth` wide; `companyLabel` the company line at the right) and the
// page footer (Label5 "- %p -").
report::Layout listFrame(const QString& name, int titleWidth, const QString& companyLabel = QStringLiteral("Label6"));

// The long date of the lists: "2000年4月1日".
inline const QString kLongDateFormat = QStringLiteral("yyyy\"年\"M\"月\"d\"日\"");

} // namespace reports
