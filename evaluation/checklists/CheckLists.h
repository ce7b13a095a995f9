#pragma once
// The fourteen check lists on the list runner: each list is its statements
// (lists 02 to 04 fill a work table and group its lines per evaluatee; the
// report of the others reads their lines straight from their SELECT) and its
// layout data.

#include "common/Context.h"
#include "common/Refusal.h"
#include "evaluation/checklists/CheckListChoice.h"
#include "platform/db/Db.h"
#include "reports/ListRunner.h"

#include <optional>
#include <variant>

namespace checklists {

using context::CheckList;

// The texts the form shows, for the report subtitles.
struct ListTexts {
    QString first;                  // the first choice (employee category, or the element scale of list 06)
    QString second;                 // the second choice (sheet, or the total scale of list 06)
    QString typeName;               // the evaluation type
    QString adjustmentCategoryName; // list 06
};

// The list's definition for the list runner, with the order switches of the
// chosen sheet read before anything is emptied; or why it cannot run: a
// sheet without order switches at the date while it has evaluatees (lists
// 02 to 04; nothing is changed). List 04 without any evaluatee fills
// nothing, so the run shows "データがありません。".
std::variant<Refusal, reports::ListDefinition> checkListDefinition(db::CompanyConnection& conn, CheckList list,
                                                                   Variant variant, const ListChoice& choice,
                                                                   const ListTexts& texts);

} // namespace checklists
