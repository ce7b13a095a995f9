#pragma once
// The evaluatee search of the result graphs: the snapshot of the reference
// date narrowed to the evaluatees of one sheet, and the lists drawn from it.

#include "common/Refusal.h"
#include "platform/db/Db.h"
#include "schema/Postings.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace graphs {

// The conditions of one list. A typed employee code overrides every other
// condition and finds the employee whether or not he is on the sheet.
struct SearchConditions {
    QString employeeCode;
    QString reading;                                      // a prefix of フリガナ in any kana form, taken literally
    std::optional<QString> sex;                           // "1" "－", "2" 男, "3" 女
    std::array<QString, schema::kPostingPartCount> codes; // 社員区分 to コース ("" = any)
};

class EvaluateeSearchStore {
public:
    EvaluateeSearchStore(db::CompanyConnection& conn, const QString& sheet, const QDate& referenceDate,
                         const QDate& ageDate, const QDate& serviceDate);

    // Rebuilds the snapshot of the reference date and IdoChuusyutsuMax3 with
    // the sheet's evaluatees at that date, in one transaction: a failure
    // leaves every table as it was.
    void buildSnapshot();
    // 社員Code and 氏名 of the employees that meet the conditions, employed
    // at the reference date (retired on it or later counts), by number.
    db::Recordset list(const SearchConditions& conditions);

    // The masters of the six combos, with the codes set up on or before the
    // reference date (sections: of `department` only). Columns Code and name.
    db::Recordset masterList(int combo, const QString& department = {});

    // Whether every evaluation order switched on for the sheet has an
    // evaluator for the evaluatee; the refusal to show when not.
    MaybeRefusal evaluatorsComplete(const QString& evaluatee, const QString& typeKey);

private:
    db::CompanyConnection& m_conn;
    QString m_sheet;
    QDate m_date;
    QDate m_ageDate;
    QDate m_serviceDate;
};

} // namespace graphs
