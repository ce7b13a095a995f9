#pragma once
// The reference-date snapshot: the company as it stood at one date, built from
// the personnel record (履歴書テーブル) and the transfer history (異動テーブル)
// into three work tables, which are the connection's own (tables of its temp
// schema under the evaluation file's names), so that another copy of the
// program on the same company builds its own at another date:
//
//   IdoChuusyutsuNen   age and years of service of each kept employee
//   IdoChuusyutsuMax   date of each employee's latest transfer on or before the date
//   IdoChuusyutsuMax2  the posting of that transfer (19 columns, by position:
//                      社員Code, MAXIdoubi, the six codes 社員区分 to コース,
//                      年齢, 勤続年数, 等級, 号俸, 評語, and the six names
//                      社員区分名 to コース名)
//
// Every builder of the system (the evaluation road, the personnel search, the
// graphs, the history) calls build() with its own request. A build empties the
// tables it rebuilds and refills them with a few set statements, all in one
// transaction: a failing build leaves the tables as they were.

#include "platform/db/Db.h"

#include <QDate>
#include <QString>

namespace snapshot {

// Which employees a build looks at.
enum class Coverage {
    AllEmployees,      // everybody in the personnel record
    NarrowedEmployees, // only those listed in 社員絞込 (the personnel search's list)
};

// Who gets an age row in IdoChuusyutsuNen.
enum class Kept {
    EmployedOnDate, // not retired, or retired on the reference date or later
    NotRetired,     // 退職フラグ not set, whatever the dates
};

// What a kept employee whose 生年月日 or 入社日 is not a date gets.
enum class MissingDates {
    Refuse,     // the build fails and names the employee
    LeaveEmpty, // the row is kept with that 年齢 or 勤続年数 empty
};

// What the posting rows of IdoChuusyutsuMax2 hold.
enum class PostingColumns {
    // Employees with both a transfer on or before the date and an age row in
    // IdoChuusyutsuNen: the codes, 年齢, 勤続年数, 等級, 号俸 and 評語.
    WithAges,
    // Every employee with a transfer on or before the date: the codes, 等級,
    // 号俸 and 評語; 年齢 and 勤続年数 stay empty.
    WithoutAges,
    // Every employee with a transfer on or before the date: the six codes only.
    CodesOnly,
};

// Which posting rows get the names of their six codes from the code masters.
// A name is that of the master row in force at the reference date: the one
// with the latest 設定年月日 on or before it (a section: within the posting's
// own department); a code whose rows all start later gets its earliest row.
enum class Names {
    None,        // the six name columns stay empty
    AllRows,     // every row
    OneEmployee, // the row of Request::nameEmployee only
};

struct Request {
    QDate referenceDate;
    QDate ageDate;     // ages are counted at this date (needed when ages are rebuilt)
    QDate serviceDate; // years of service are counted at this date (likewise)

    Coverage coverage = Coverage::AllEmployees;

    // IdoChuusyutsuNen: rebuilt, or kept as the last builder left it.
    bool rebuildAges = true;
    Kept kept = Kept::EmployedOnDate;
    MissingDates missingDates = MissingDates::Refuse;

    // IdoChuusyutsuMax and IdoChuusyutsuMax2: rebuilt, or kept as they are.
    bool rebuildPostings = true;
    PostingColumns columns = PostingColumns::WithAges;
    Names names = Names::None;
    QString nameEmployee; // 社員Code, for Names::OneEmployee
};

// The evaluation road's snapshot: every employee employed at `referenceDate`
// (retired on that date or later counts as employed) with a posting in force,
// ages at `ageDate`, years of service at `serviceDate`, names empty.
Request evaluationRequest(const QDate& referenceDate, const QDate& ageDate, const QDate& serviceDate);

// Rebuilds the tables the request names, in one transaction of its own (or in
// the caller's transaction when one is open). Throws db::DbError when a needed
// date is invalid, when a kept employee's 生年月日 or 入社日 is not a date, or
// when a statement fails; the tables are then unchanged.
void build(db::CompanyConnection& conn, const Request& request);

// An SQL expression for the name of the posting code in `table`.`codeColumn`
// (a column of the outer statement), binding two parameters (the reference
// date, twice): the `nameColumn` of the `master` row in force at the date,
// that is the one with the latest 設定年月日 on or before it (a row without one
// counts from the start), else the earliest row of the code; NULL when the
// master lacks the code. A section is looked up within `table`.所属大.
QString nameInForce(const QString& master, const QString& nameColumn, const QString& table, const QString& codeColumn);

// An SQL expression for the date stored in `column` as the work tables' date
// columns take it: the day of a date stored with its time (another
// program's), NULL for text that is no date.
QString datePartOrEmpty(const QString& column);

// Number of rows in IdoChuusyutsuMax2.
int postingCount(db::CompanyConnection& conn);

} // namespace snapshot
