#pragma once
// The family members (家族テーブル) of one employee as their form reads and
// writes them, and the checks of the member's fields.

#include "common/Refusal.h"
#include "personnel/record/EmployeeRows.h"
#include "personnel/record/InputSwitchStore.h"
#include "platform/db/Db.h"

#include <QString>
#include <QVariantMap>

namespace personnel {

// The nine columns of 家族テーブル in the form's order.
enum KazokuColumn {
    kKazokuCode,
    kKazokuName,
    kKazokuKana,
    kKazokuRelation,
    kKazokuSex,
    kKazokuBirth,
    kKazokuDependant,
    kKazokuTogether,
    kKazokuDisability,
    kKazokuColumnCount
};
QString kazokuColumn(int column);

class KazokuStore {
public:
    KazokuStore(db::CompanyConnection& conn, const QString& employeeCode) : m_conn(conn), m_code(employeeCode) {}

    // 氏名, フリガナ, 性別, 生年月日, 同居, 障害 of 入力可・不可テーブル (one row).
    InputSwitches switches();
    db::Recordset relations();
    // The employee's members ordered by relationship: with their codes, and
    // with the masters' names for the grid (row for row the same members).
    db::Recordset rows();
    db::Recordset gridRows();
    bool relationTaken(const QString& relation);

    // The row at `row` of rows(), as an edit of it compares it when it is
    // written.
    storedrow::Row rowAsRead(const db::Recordset& rows, int row);

    // Writes the named columns (the employee's code is the form's). One
    // transaction each; an update or a deletion of a row another user
    // changed or deleted since `read` is refused, and so is an addition to an employee another user deleted.
    MaybeRefusal insert(const QVariantMap& values);
    MaybeRefusal update(const storedrow::Row& read, const QVariantMap& values);
    MaybeRefusal remove(const storedrow::Row& read);

private:
    EmployeeRows writes();

    db::CompanyConnection& m_conn;
    QString m_code;
};

// The state the member's checks read.
struct FamilyInputState {
    bool checked = false; // rows there are, or a member being added or edited
    bool editing = false;
    bool adding = false;
    QString relationAtEditStart;
};

// Name and reading: required while the item is switched on, at most 20 bytes
// and no quote. `label` is "･･･氏名" or "･･･フリガナ". Returns the refusal, if any.
MaybeRefusal familyNameRefused(const QString& text, bool switchOn, const FamilyInputState& state, const QString& label);
// Relationship: required; not one another member of the employee has.
// `relation` is the chosen code (null when none is chosen).
MaybeRefusal relationRefused(KazokuStore& store, const QVariant& relation, const FamilyInputState& state);
// Birth date (while switched on): required, a date, not after today.
MaybeRefusal familyBirthRefused(const QString& text, bool switchOn, const FamilyInputState& state);

} // namespace personnel
