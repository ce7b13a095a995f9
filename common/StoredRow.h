#pragma once
// Optimistic locking of the stored rows the forms edit. Two clerks may have
// one company open at once: 編集 reads the row again as it is stored (a
// storedrow::Row, the values of its columns, its key among them), and 更新
// writes it only if the stored row still holds every one of those values. The
// comparison is the condition of the write itself (UPDATE … WHERE each column
// IS the value read), so no other program's change can come between the two;
// a row that another user changed or deleted since 編集 is left as that user
// left it, and the write is refused with changedRefusal, the one message every
// form shows for it.

#include "common/Refusal.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

namespace storedrow {

// A row as it was read: `columns` of `table` and what they held. The key
// columns are among them, so the values name the row.
struct Row {
    QString table;
    QStringList columns;
    db::Params values;

    QVariant value(const QString& column) const { return values.value(columns.indexOf(column)); }
};

// The row at `row` of `rows`, whose first columns are `columns` of `table`,
// in that order (a query may name them otherwise: "自由1 as 名称").
Row fromRecordset(const QString& table, const QStringList& columns, const db::Recordset& rows, int row);

// Writes `values` into `columns` of the row `read` names if it still holds
// every value read; false when another user changed or deleted it meanwhile,
// and then nothing is written. Runs in the caller's transaction, which
// everything else the write carries belongs to. Throws DbError when the
// values read name more than one row.
bool updateIfUnchanged(db::CompanyConnection& conn, const Row& read, const QStringList& columns,
                       const db::Params& values);
// Deletes the row `read` names if it still holds every value read; false when
// another user changed or deleted it meanwhile, and then nothing is deleted.
// Runs in the caller's transaction, which what the deletion carries to other
// tables belongs to. Throws DbError when the values read name more than one
// row.
bool deleteIfUnchanged(db::CompanyConnection& conn, const Row& read);

// What the user does after such a refusal: 編集 again, which reads the row
// anew, or, in a form without 編集, close it and open it again.
enum class AfterRefusal { EditAgain, Reopen };

// What a write refused by updateIfUnchanged tells the user; the input stays.
Refusal changedRefusal(AfterRefusal next = AfterRefusal::EditAgain);
// What 編集 tells the user when the row it would open is no longer stored.
Refusal goneRefusal();
// What a deletion refused by deleteIfUnchanged tells the user, once the form
// shows the rows read again.
Refusal deletionRefusal();
// Whether the code `code` chosen for the row's column `column` is one its
// master table `master` no longer holds: another user changed or deleted it
// there meanwhile, and the row would name nothing. No code, and the code the
// row held as read (`read`, none for a new row), which stays as it was,
// master or not, are never gone. Runs in the caller's transaction, under the
// write lock its write takes, so that the other user's change comes wholly
// before or after it.
bool choiceGone(db::CompanyConnection& conn, const QString& master, const QString& column, const QString& code,
                const Row* read);
// What a write tells the user when the code `code` chosen for the item
// `item` is no longer in its master: another user changed or deleted it
// there meanwhile. The input stays.
Refusal goneChoiceRefusal(const QString& item, const QString& code);

} // namespace storedrow
