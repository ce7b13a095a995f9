#pragma once
// The two lists of registered reference dates that the main menu prints:
// "設計" (the evaluation design's dates) and "入力・調整・結合" (the dates of the
// input/adjustment and of the combining of results).

#include "platform/db/Db.h"
#include "platform/report/Document.h"

namespace reports {

enum class ReferenceDateList { Design, InputAdjustCombine };

// The layout DataReportHData as designed, before a list adjusts it.
report::Layout dataReportHDataLayout();

// The document of one list on the open company, with `companyName` (the text
// of the status bar's first panel) as its company line.
report::Document referenceDateListDocument(db::CompanyConnection& conn, ReferenceDateList list,
                                           const QString& companyName);

} // namespace reports
