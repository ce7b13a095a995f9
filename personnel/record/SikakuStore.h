#pragma once
// The qualifications and licences (資格・免許テーブル) of one employee as their
// form reads and writes them, and the checks of their fields.

#include "common/Refusal.h"
#include "personnel/record/EmployeeRows.h"
#include "personnel/record/InputSwitchStore.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace personnel {

// The four columns of 資格・免許テーブル in the form's order.
enum SikakuColumn { kSikakuCode, kSikakuQualification, kSikakuNecessity, kSikakuAcquired, kSikakuColumnCount };
QString sikakuColumn(int column);

class SikakuStore {
public:
    SikakuStore(db::CompanyConnection& conn, const QString& employeeCode) : m_conn(conn), m_code(employeeCode) {}

    // The employee's stored birth date (null when none or no such employee).
    QVariant birthDate();
    // 取得年月日 of 入力可・不可テーブル (one row).
    InputSwitches acquisitionSwitch();
    db::Recordset qualifications();
    // The employee's rows by qualification code: with their codes, and with
    // the masters' names for the grid (row for row the same).
    db::Recordset rows();
    db::Recordset gridRows();
    bool qualificationHeld(const QString& qualification);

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

struct QualificationInputState {
    bool checked = false; // rows there are, or a row being added or edited
    bool editing = false;
    bool adding = false;
    QString qualificationAtEditStart;
};

// The qualification: required; not one the employee already holds.
MaybeRefusal qualificationRefused(SikakuStore& store, const QVariant& qualification,
                                  const QualificationInputState& state);
// The acquisition date (while switched on): required, a date, not before the
// birth date (no comparison when `birth` is invalid).
MaybeRefusal acquisitionDateRefused(const QString& text, bool switchOn, const QDate& birth,
                                    const QualificationInputState& state);

} // namespace personnel
