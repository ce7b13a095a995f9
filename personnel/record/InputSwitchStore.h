#pragma once
// The company's input switches (入力可・不可テーブル): which optional items of
// the personnel records are in use. One row of 26 Yes/No columns.

#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace personnel {

inline constexpr int kSwitchCount = 26;
// The switch columns in the order the settings form lists them.
QString switchColumn(int index);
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

    // The 26 switches; a switch with no value counts as on. Throws when the
    // table has no row.
    QVector<bool> load();
    // The display names of the five free masters (会社テーブル).
    QStringList freeMasterNames();
    // Stores the 26 switches into the one row.
    void save(const QVector<bool>& switches);

private:
    db::CompanyConnection& m_conn;
};

} // namespace personnel
