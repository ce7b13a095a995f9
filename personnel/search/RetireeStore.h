#pragma once
// The retiree search 退職者検索 (frmJinjiSiborikomi2): retired employees by
// their retirement date, the postings their list prints, and reinstatement.

#include "personnel/search/SearchStore.h"

#include <optional>

namespace personnel {

class RetireeStore {
public:
    explicit RetireeStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // 社員Code, 氏名, 退職フラグ of the retirees whose 退職日 lies from `from`
    // (open when invalid) to `to`, both included, in numeric code order.
    db::Recordset list(const QDate& from, const QDate& to);

    // The postings at `date` with their names that the retiree list prints:
    // for every employee of 社員絞込 (AllListed), or for `code` (OneEmployee).
    void buildPostings(ListScope scope, const QDate& date, const QString& code);

    // The name of the employee while still retired; nothing once reinstated.
    std::optional<QString> retiredName(const QString& code);

    // Clears the retirement flag and date of a retired employee. False when
    // the employee was no longer retired.
    bool reinstate(const QString& code);

private:
    db::CompanyConnection& m_conn;
};

} // namespace personnel
