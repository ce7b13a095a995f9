#pragma once
// List 07: which ways of combining the decided results of the designated
// dates each evaluatee's results allow, and whether the evaluatee's own
// combining method is one of them.
//
// The verdict over the designated dates (set from the first on without a
// gap), each date's result being the evaluatee's first decided row there:
// every method ("01", "02", "03") when each date has a row with a sheet and
// either there is one date or every row is confirmed (status "2") on the same
// sheet; total or none ("02", "03") when the confirmed rows' sheets differ but
// share the total scale; none only ("03") otherwise, and also when the
// reference date designates no dates at all. A designation row whose first
// date is empty gives no verdict. The judgement is "○" when the method is one
// the verdict allows, "×" when not, "" for a code other than "01" to "03".

#include "evaluation/checklists/CheckListFills.h"

namespace checklists {

// The lines of list 07 in code order: one per evaluatee of the category with
// an assignment at the date and type, as 社員Code, 氏名, 結合方法 (the method's
// name), 判定 (the judgement) and 備考 (the verdict's text), or 【未登録】 when the
// assignment names no method or one without a name (the flagged variant's
// lines, the only ones it reads). An assignment without a method, or with a
// code the method table lacks, is listed as 【未登録】 too: a method missing
// is what the list is there to find, and left out it would go unseen. The
// designated dates are read here.
LinesQuery combiningList(db::CompanyConnection& conn, const ListChoice& choice, Variant variant);

} // namespace checklists
