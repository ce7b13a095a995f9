#pragma once
// The fourteen check lists on one run skeleton: check what the list needs,
// empty (or create) its work table, fill it in one transaction, group the
// lines, and hand the report over its rows, set up on a fresh layout. Each
// list is its work table, its mark, its fill statements and its layout data.

#include "common/Context.h"
#include "common/Refusal.h"
#include "evaluation/checklists/CheckListChoice.h"
#include "platform/db/Db.h"
#include "platform/report/Document.h"

#include <optional>
#include <variant>

namespace checklists {

using context::CheckList;

// The texts the form shows, for the report subtitles.
struct ListTexts {
    QString first;          // the first choice (employee category, or the element scale of list 06)
    QString second;         // the second choice (sheet, or the total scale of list 06)
    QString typeName;       // the evaluation type
    QString adjustmentCategoryName; // list 06
};

// A list ready to show; a work table created for the run is dropped by
// finishList() once the preview has closed.
struct PreparedList {
    report::Document document;
    QString dropAfter;
};

// Builds the list's lines and its report, or returns why it cannot: a sheet
// without order switches at the date (lists 02 to 04, nothing changed), or no
// evaluatee at all (list 04, "データがありません。"). Database errors are
// thrown after the transaction has been rolled back.
std::variant<Refusal, PreparedList> prepareList(db::CompanyConnection& conn, CheckList list, Variant variant,
                                                const ListChoice& choice, const ListTexts& texts);

void finishList(db::CompanyConnection& conn, const PreparedList& list);

} // namespace checklists
