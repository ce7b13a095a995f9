#pragma once
// The maintained code masters: the five free masters 自由マスタ1 to 自由マスタ5 and
// the employee-category master 社員区分マスタ. What their forms read and write,
// and the checks of their fields, without widgets.

#include "common/EditState.h"
#include "common/Refusal.h"
#include "common/StoredRow.h"
#include "masters/MasterDef.h"
#include "platform/db/Db.h"

#include <QString>

namespace masters {

MasterDef freeMaster(int n); // n = 1 to 5
MasterDef employeeCategoryMaster();

// The name column's fixed alias in the rows the forms show: the heading comes
// from the item name, which never enters the SQL text.
inline const QString kNameAlias = QStringLiteral("名称");

using ::EditState;

// A master entry as the form holds it: the date as stored (ISO text).
struct MasterEntry {
    QString code;
    QString name;
    QString date;
};

class MasterStore {
public:
    MasterStore(db::CompanyConnection& conn, MasterDef def);

    const MasterDef& def() const { return m_def; }

    // The free item's name from 会社テーブル ("" when Null); throws DbError when
    // the company record has no row. The category's name is fixed.
    QString itemName();

    // Code, 名称 (and 設定年月日) of every entry in the numeric order of Code.
    db::Recordset rows();

    // An empty text is refused with "未入力は許されません。･･･" + label ("入力エラー").
    static MaybeRefusal refusesEmpty(const QString& text, const QString& label);
    // Code rules; may bring a one-digit code to two digits. The refusal
    // ("入力エラー") of a code that breaks them.
    MaybeRefusal refusesCode(QString& code, EditState state, const QString& codeBeforeEdit);
    // inputTextRefusal with 16 bytes, not empty, and "･･･" + label.
    static MaybeRefusal refusesName(const QString& name, const QString& label);
    // Empty or not a date: refused with its message ("入力エラー").
    static MaybeRefusal refusesDate(const QString& text);

    bool codeExists(const QString& code);
    bool codeInUse(const QString& code);
    // What 削除 of a code an employee holds tells the user.
    Refusal usageRefusal() const;

    // The entry at `row` of rows(), as an edit of it compares it when it is
    // written.
    storedrow::Row rowAsRead(const db::Recordset& rows, int row) const;

    // Each write is one transaction and throws DbError after its rollback.
    void add(const MasterEntry& entry);
    // Writes the edited entry `read` if it is still stored as read; a changed
    // code is carried into every file of the company that holds it. The
    // refusal, and nothing written, when another user changed or deleted the
    // entry meanwhile.
    MaybeRefusal update(const storedrow::Row& read, const MasterEntry& entry);
    // Deletes the entry `read` and the code's rows elsewhere if the entry is
    // still stored as read and no employee holds the code. The refusal, and
    // nothing deleted, when another user changed or deleted the entry or gave
    // the code to an employee meanwhile.
    MaybeRefusal remove(const storedrow::Row& read);

private:
    QStringList entryColumns() const;
    db::Params entryValues(const MasterEntry& entry) const;

    db::CompanyConnection& m_conn;
    MasterDef m_def;
};

} // namespace masters
