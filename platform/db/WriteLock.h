#pragma once
// The write lock of one file of the company, taken within a transaction.

#include "platform/db/CompanyConnection.h"

#include <QString>

namespace db {

// Takes, within the transaction, the write lock of the file that keeps
// `table` (in the attached file `schema`, or found by its name alone), with
// the wait of inWritingTransaction: for work that reads another file of the
// company before it writes there, once the transaction has begun (a table's
// columns looked up before a change is carried into it). A file that lacks
// the table is told as 「テーブル '…' が見つかりません。」.
void lockForWriting(CompanyConnection& conn, const QString& table, const QString& schema = {});

} // namespace db
