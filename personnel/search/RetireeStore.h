#pragma once
// The retiree search 退職者検索 (frmJinjiSiborikomi2): retired employees by
// their retirement date, the postings their list prints, and reinstatement.

#include "common/Refusal.h"
#include "common/StoredRow.h"
#include "personnel/search/SearchStore.h"

#include <optional>

namespace personnel {

// An employee's row as the reinstatement reads it.
struct RetireeRow {
    storedrow::Row read; // 社員Code, 氏名, 退職日, 退職フラグ as stored, which reinstate compares
    QString name;
    bool retired = false;
};

class RetireeStore {
public:
    explicit RetireeStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // 社員Code, 氏名, 退職フラグ of the retirees whose 退職日 lies from `from`
    // (open when invalid) to `to`, both included, in numeric code order.
    db::Recordset list(const QDate& from, const QDate& to);

    // The postings at `date` with their names that the retiree list prints:
    // for every employee of 社員絞込 (AllListed), or for `code` (OneEmployee).
    void buildPostings(ListScope scope, const QDate& date, const QString& code);

    // The employee's row; nothing when it is no longer stored.
    std::optional<RetireeRow> employee(const QString& code);

    // Clears the retirement flag and date of the retiree `read` in one
    // transaction, if the row is still stored as read. Else nothing is
    // written and the refusal tells why: alreadyReinstated when another user
    // reinstated the employee meanwhile, notReinstated when another user
    // changed the row otherwise (retired the employee anew) or deleted it.
    MaybeRefusal reinstate(const storedrow::Row& read);

    // "復活処理済です。": the employee is no longer retired.
    static Refusal alreadyReinstated();
    // The employee's row is no longer what the clerk chose from the list.
    static Refusal notReinstated();

private:
    db::CompanyConnection& m_conn;
};

} // namespace personnel
