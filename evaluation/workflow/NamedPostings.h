#pragma once
// IdoChuusyutsuMax3: the postings of the reference-date snapshot
// (IdoChuusyutsuMax2) of one group of evaluatees, each with its evaluation
// sheet and the names the lists print. Columns by position: 0 to 18 those of
// IdoChuusyutsuMax2, 19 評価シート, 20 a spare column, 21 氏名.
//
// The confirmation lists take the evaluatees of one adjustment category; the
// evaluatee search takes those assigned to one sheet. Both read the table the
// last build left. The snapshot must already be built for the same date.

#include "platform/db/Db.h"

#include <QDate>
#include <QString>

namespace workflow {

// Where the evaluatees and their sheets come from.
enum class PostingsSource {
    // The decided totals (H評価入力計得点＿決定) of the adjustment category
    // `code` at the date, of every evaluation type.
    AdjustmentCategory,
    // The sheet assignments (H評価シート対応社員) of the sheet `code` at the
    // date, of every evaluation type.
    Sheet,
};

struct NamedPostingsRequest {
    QDate referenceDate;
    PostingsSource source = PostingsSource::AdjustmentCategory;
    QString code; // the adjustment category's or the sheet's code
};

// Empties IdoChuusyutsuMax3 and refills it with one row per evaluatee and
// sheet of the source who has a snapshot row (evaluatees without one are left
// out, so a list joined to it finds no row for them). Positions 0 to 18 are
// copied from the snapshot; 所属大名 and 役職名, when the snapshot holds no
// name, are those of the master row in force at the date; 氏名 is that of the
// personnel record. A code without a master row or a person without a record
// leaves the name empty (NULL). Runs in one transaction of its own (or the caller's): a failing
// build leaves the table as it was. Throws db::DbError when a statement fails.
void buildNamedPostings(db::CompanyConnection& conn, const NamedPostingsRequest& request);

} // namespace workflow
