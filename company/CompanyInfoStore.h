#pragma once
// The company's one record in 会社テーブル: its name, address, contacts and the
// display names of the five free masters ("未設定" for a free master not in use).

#include "common/Refusal.h"
#include "common/StoredRow.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace company {

// The twelve fields in the order of the record's columns.
inline constexpr int kCompanyFieldCount = 12;
inline constexpr int kFirstFreeMasterField = 7; // 自由マスタ1; 8 to 11 are 2 to 5

inline const QString kUnsetFreeMaster = QStringLiteral("未設定");

// A refused record: the first field whose check refuses, which takes the
// focus, and the refusal.
struct FieldRefusal {
    int field;
    Refusal refusal;
};

class CompanyInfoStore {
public:
    explicit CompanyInfoStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // The record as it is stored, its twelve columns (none when the table has
    // no row), which save compares.
    std::optional<storedrow::Row> read();
    // The twelve texts of a record read ("" for Null; all "" for none).
    static QStringList texts(const std::optional<storedrow::Row>& record);

    // Writes the twelve texts over the record `read` (a first row when it read
    // none) in one transaction, if the record is still stored as read; the
    // refusal, and nothing written, when another user changed it (or wrote a
    // first row) meanwhile.
    MaybeRefusal save(const std::optional<storedrow::Row>& read, const QStringList& values);

    // Whether 自由マスタ<n> (1 to 5) holds any code.
    bool freeMasterInUse(int n);

    // The check of one field's text on Enter: inputTextRefusal with the
    // field's limit, may-be-empty flag and label.
    static MaybeRefusal fieldRefusal(int field, const QString& text);

    // The check of leaving field `field` with `text`, the field's stored text
    // being `stored`: fieldRefusal, but for a free-master field switched off
    // (emptied, or "未設定" typed over its name) the master's rule: refused
    // while the master holds codes, else `text` becomes "未設定".
    MaybeRefusal leaveRefusal(int field, QString& text, const QString& stored);

    // The check of the record before it is written: every field's leave check
    // in the form's order, as if the user had left each one, since a field
    // never entered was never checked; `stored` holds the texts read. Empty
    // free-master fields that may be switched off become "未設定" in `values`.
    // The first refusal, or none.
    std::optional<FieldRefusal> recordRefusal(QStringList& values, const QStringList& stored);

private:
    db::CompanyConnection& m_conn;
};

} // namespace company
