#pragma once
// The company's one record in 会社テーブル: its name, address, contacts and the
// display names of the five free masters ("未設定" for a free master not in use).

#include "common/Refusal.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

namespace company {

// The twelve fields in the order of the record's columns.
inline constexpr int kCompanyFieldCount = 12;
inline constexpr int kFirstFreeMasterField = 7; // 自由マスタ1; 8 to 11 are 2 to 5

inline const QString kUnsetFreeMaster = QStringLiteral("未設定");

class CompanyInfoStore {
public:
    explicit CompanyInfoStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // The twelve texts of the first row ("" for Null); all "" when no row.
    QStringList load();

    // Writes the twelve texts into the first row (a first row when none).
    void save(const QStringList& values);

    // Whether 自由マスタ<n> (1 to 5) holds any code.
    bool freeMasterInUse(int n);

    // What leaving an empty free-master field (7 to 11) does.
    enum class EmptyFreeMaster { Refuse, BecomesUnset };
    EmptyFreeMaster emptyFreeMaster(int field);

    // The check of one field on Enter and on leaving it: inputTextRefusal with
    // the field's limit, may-be-empty flag and label.
    static MaybeRefusal fieldRefusal(int field, const QString& text);

private:
    db::CompanyConnection& m_conn;
};

} // namespace company
