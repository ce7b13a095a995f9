#pragma once
// A one-sheet workbook written by libxlsxwriter directly: the baseline of the
// exports, which write the same cells through the program's workbook layer.

#include "platform/db/Db.h"

#include <QList>
#include <QStringList>

namespace bench {

struct PlainSheet {
    QString name;
    QString title = {}; // A1 when set
    int headerRow = 0;
    QStringList headers;
    QList<int> dateColumns = {}; // stored ISO dates, shown as yyyy"年"m"月"d"日"
};

// Writes the headers and the rows under them, row by row: numbers as
// numbers, text as text, a date column's dates as dates, Null as no cell.
void writePlainSheet(const QString& path, const PlainSheet& sheet, const db::Recordset& rows);

} // namespace bench
