#pragma once
// The company's input switches (入力可・不可テーブル): which optional items of
// the personnel records are in use. One row of 26 Yes/No columns.

#include "common/Refusal.h"
#include "common/StoredRow.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace personnel {

// The switches, indexed 0 to 25 in the order the settings form lists them.
inline constexpr int kSwitchCount = 26;
// The first free item (自由1); 自由2 to 自由5 follow it.
inline constexpr int kFirstFreeSwitch = 10;

// Switches read from the one row of 入力可・不可テーブル.
class InputSwitches {
public:
    InputSwitches() = default;
    // Reads the named columns ("氏名,フリガナ"). Throws when the table has no row.
    static InputSwitches read(db::CompanyConnection& conn, const QString& columns);

    // A switch with no value counts as on, and so does every switch before
    // any were read.
    bool on(const QString& column) const;
    bool on(int ordinal) const;

private:
    db::Recordset m_row;
};

class InputSwitchStore {
public:
    explicit InputSwitchStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // The display names of the five free masters (会社テーブル).
    QStringList freeMasterNames();
    // Switches off the switches `switchedOff` (their indexes: the free items
    // whose master is not in use) and reads the row as it is then
    // stored, its 26 switches, which save compares; one transaction. Throws
    // when the table has no row.
    storedrow::Row open(const QList<int>& switchedOff);
    // The 26 switches of the row read; a switch with no value counts as on.
    static QVector<bool> switches(const storedrow::Row& read);
    // Stores the 26 switches over the row `read` in one transaction, if it
    // is still stored as read; the refusal, and nothing written, when another
    // user changed or deleted it meanwhile.
    MaybeRefusal save(const storedrow::Row& read, const QVector<bool>& switches);

private:
    db::CompanyConnection& m_conn;
};

} // namespace personnel
