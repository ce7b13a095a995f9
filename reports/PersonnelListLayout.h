#pragma once
// What the family and qualification list layouts share: the title and
// company lines of the report header and the page number of the footer.

#include "platform/report/Layout.h"

namespace reports {

// A layout 9000 twips wide with the report header (Label4 the title, bold
// 20.25 point, `titleWidth` wide; Label6 the company line) and the page
// footer (Label5 "- %p -").
report::Layout personnelListLayout(const QString& name, int titleWidth);

inline const QString kLongDateFormat = QStringLiteral("yyyy\"年\"M\"月\"d\"日\"");

} // namespace reports
