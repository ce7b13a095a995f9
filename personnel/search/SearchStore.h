#pragma once
// The personnel search: which current employees match the conditions of the
// search form 検索条件 (frmJinjiSiborikomi), the master lists of its six
// combos for a reference date, the hand-over table 社員絞込 and the posting
// snapshot that the lists and sheets of the chosen employees print.

#include "platform/db/Db.h"
#include "schema/Postings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace personnel {

// The six posting masters of the combos, in the combos' order (schema/Postings.h).
inline constexpr int kMasterCount = int(schema::kPostingPartCount);
enum MasterIndex { EmployeeCategory, Department, Section, Position, JobType, Course };

// The master's table and its name column ("社員区分マスタ", "社員区分"), which
// is also the posting's code column.
QString masterTable(int index);
QString masterNameColumn(int index);

struct SearchConditions {
    QString employeeCode;                          // when not empty every other condition is ignored
    QString reading;                               // a prefix of フリガナ in any kana form, taken literally
    QString sexCode;                               // "1" (－), "2" (男), "3" (女) or empty
    std::array<QString, kMasterCount> masterCodes; // empty: no condition
    QDate referenceDate;
    std::optional<int> ageFrom, ageTo, serviceFrom, serviceTo;
};

// Which statement lists the employees, and which snapshot it reads:
// Code and AllCurrent read none, Posting the postings with ages (IdoChuusyutsuMax2),
// Age the ages alone (IdoChuusyutsuNen).
enum class SearchShape { Code, AllCurrent, Posting, Age };

struct SearchStatement {
    SearchShape shape = SearchShape::AllCurrent;
    QString sql;
    db::Params params;
};

// The list statement for the conditions. Its first column is 社員Code and one
// column is 氏名; rows are current employees (退職フラグ off) in numeric code
// order, hired on or before the reference date unless searched by code.
SearchStatement searchStatement(const SearchConditions& conditions);

// How the chosen employees are handed on: all of the list or the one chosen.
enum class ListScope { AllListed, OneEmployee };

class SearchStore {
public:
    explicit SearchStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // Rebuilds the snapshot the shape reads, for the reference date, then lists.
    db::Recordset list(const SearchConditions& conditions);

    // A combo's rows (Code and the name) in numeric code order, every one.
    db::Recordset masterList(int index);
    // The rows a combo offers at `date`: those set up on or before it (every
    // one when the date is invalid); for the sections, those of `department`.
    db::Recordset masterListAt(int index, const QDate& date, const QString& department);

    // Empties 社員絞込 and writes the codes into it in their order, atomically.
    void fillNarrowedEmployees(const QStringList& codes);

    // The postings at `date` with their names that the ledger, the retirement
    // plan list and the employee sheet print: for every employee of 社員絞込
    // (AllListed), or for `code` (OneEmployee).
    void buildPostings(ListScope scope, const QDate& date, const QString& code);

private:
    db::CompanyConnection& m_conn;
};

} // namespace personnel
