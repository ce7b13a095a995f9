#pragma once
// List 07: which ways of combining the decided results of the designated
// dates each evaluatee's results allow, and whether the evaluatee's own
// combining method is one of them.

#include "evaluation/checklists/CheckListChoice.h"
#include "platform/db/Db.h"

#include <optional>
#include <vector>

namespace checklists {

// A: every method ("01", "02", "03"); B: total or none ("02", "03"); C: none
// only ("03").
enum class Verdict { A, B, C };

// The evaluatee's decided result at one designated date.
struct DecidedAt {
    bool found = false; // a decided row exists
    QString sheet;      // its sheet
    QString status;     // its status ("2" once confirmed)
    QString totalScale; // the sheet's total scale ("" when the sheet is unknown)
};

// The verdict over the designated dates set from the first on without a gap
// (`decided` holds one entry per such date); none without any date.
std::optional<Verdict> combiningVerdict(const std::vector<DecidedAt>& decided);

// "○" when the method code is possible under the verdict, "×" when not, ""
// for a code other than "01" to "03".
QString judgement(const QString& methodCode, Verdict verdict);

// The text printed for the verdict.
QString verdictText(Verdict verdict);

// Fills HHyou05A (its list-07 columns) with one line per evaluatee of the
// category with an assignment at the date and type: the method's name, the
// judgement and the verdict's text, or 【未登録】 when the assignment names no
// method or one without a name.
void fillCombiningList(db::CompanyConnection& conn, const ListChoice& choice, Variant variant);

} // namespace checklists
