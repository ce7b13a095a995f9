#pragma once
// The retirement of one employee: the row of 履歴書テーブル it reads and the one
// update that records the retirement.

#include "platform/db/Db.h"

#include <QDate>
#include <QString>

namespace personnel {

struct RetirementRow {
    QVariant retirementDate; // 退職日 as stored
    bool retired = false;    // 退職フラグ
    QString code;
    QString name;
};

class TaisyokuStore {
public:
    explicit TaisyokuStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // The employee's row; throws db::DbError when there is none.
    RetirementRow load(const QString& code);
    // Marks the employee retired on `date`, in one update.
    void record(const QString& code, const QDate& date);

private:
    db::CompanyConnection& m_conn;
};

} // namespace personnel
