#pragma once
// The transfer history (異動テーブル) of one employee as its form reads and
// writes it: the rows newest first, the date-effective master lists, and the
// checks of the transfer date and the grade.

#include "common/Refusal.h"
#include "personnel/record/EmployeeRows.h"
#include "personnel/record/InputSwitchStore.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace personnel {

// The 13 columns of 異動テーブル in the form's order.
enum IdouColumn {
    kIdouCode,
    kIdouDate,
    kIdouReason,
    kIdouCategory,
    kIdouDepartment,
    kIdouSection,
    kIdouPosition,
    kIdouJobType,
    kIdouCourse,
    kIdouGrade,
    kIdouPayStep,
    kIdouRatingWord,
    kIdouComment,
    kIdouColumnCount
};
QString idouColumn(int column);

// The seven list fields DataCombo1(0) to (6) show columns 2 to 8.
inline constexpr int kIdouListCount = 7;
inline constexpr int kIdouSectionList = 3;
inline constexpr int kIdouDepartmentList = 2;
inline constexpr int kIdouCourseList = 6;
// The master and its name column of a list field.
QString idouListMaster(int list);
QString idouListName(int list);

class IdouStore {
public:
    IdouStore(db::CompanyConnection& conn, const QString& employeeCode) : m_conn(conn), m_code(employeeCode) {}

    const QString& employeeCode() const { return m_code; }

    // 所属小, コース, コメント, 等級 of 入力可・不可テーブル (one row).
    InputSwitches switches();
    // The whole list of a field's master (Code and name).
    db::Recordset wholeList(int list);
    // The entries of a master that may be used on `date` (設定年月日 on or
    // before it); not for the reason list, which has no dates.
    db::Recordset listOn(int list, const QDate& date);
    // The sections of a department: all of them, or those usable on `date`.
    db::Recordset sectionsOf(const QString& department);
    db::Recordset sectionsOn(const QString& department, const QDate& date);
    bool courseMasterEmpty();

    // The employee's rows, newest first.
    db::Recordset rows();
    bool dateTaken(const QDate& date);

    // The row at `row` of rows(), as an edit of it compares it when it is
    // written.
    storedrow::Row rowAsRead(const db::Recordset& rows, int row);

    // Values by IdouColumn from 異動日 on (the employee's code is the form's);
    // 号俸 and 評語 are not written here. One transaction each; an update or
    // a deletion of a row another user changed or deleted since `read` is
    // refused, and so is an addition to an employee another user deleted,
    // and a 社員区分 chosen anew that its master no longer has.
    MaybeRefusal insert(const QVariantList& values);
    MaybeRefusal update(const storedrow::Row& read, const QVariantList& values);
    MaybeRefusal remove(const storedrow::Row& read);

private:
    EmployeeRows writes();
    MaybeRefusal goneCategory(const QVariantList& values, const storedrow::Row* read);

    db::CompanyConnection& m_conn;
    QString m_code;
};

// The state the transfer-date check reads.
struct TransferInputState {
    bool checked = false; // rows there are, or a row being added
    bool editing = false;
    bool adding = false;
    QDate dateAtEditStart;
};

// The check of the transfer date: required, a date, not before the hire
// date (`hired`, skipped when invalid), and not a date another row of the
// employee already has. Returns the refusal, if any.
MaybeRefusal transferDateRefused(IdouStore& store, const QString& text, const QDate& hired,
                                 const TransferInputState& state);
// The check of the grade: required, a number from 1 to 20. An accepted grade
// is rewritten without leading zeros. Returns the refusal, if any.
MaybeRefusal gradeRefused(QString& text);

} // namespace personnel
