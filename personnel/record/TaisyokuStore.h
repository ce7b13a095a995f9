#pragma once
// The retirement of one employee: the row of 履歴書テーブル it reads and the one
// update that records the retirement.

#include "common/Refusal.h"
#include "common/StoredRow.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>

namespace personnel {

struct RetirementRow {
    storedrow::Row read;     // the four columns below as stored, which record compares
    QVariant retirementDate; // 退職日 as stored
    bool retired = false;    // 退職フラグ
    QString code;
    QString name;
    QDate hired; // 入社日, invalid when none is stored
};

// The refusal of a retirement date as typed, none when it is taken: a text
// that is no date, or a date before the employee was hired (which would take
// him out of every snapshot from his hire on).
MaybeRefusal retirementDateRefused(const QString& text, const QDate& hired);

class TaisyokuStore {
public:
    explicit TaisyokuStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // The employee's row; throws db::DbError, naming the code, when there is
    // none.
    RetirementRow load(const QString& code);
    // Marks the employee of the row `read` retired on `date`, in one update,
    // if the row is still stored as read; the refusal, and nothing written,
    // when another user changed it (retired the employee, changed the date)
    // or deleted it meanwhile.
    MaybeRefusal record(const storedrow::Row& read, const QDate& date);

private:
    db::CompanyConnection& m_conn;
};

} // namespace personnel
