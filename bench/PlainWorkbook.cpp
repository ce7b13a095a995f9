/*
 * Streams a recordset into a single worksheet, top to bottom: optional title, headers, then one
 * sheet row per record. A date column is parsed from its stored text, and other cells follow the
 * type of the value. The file is not complete on disk until the workbook is closed.
 */
#include "bench/PlainWorkbook.h"

#include <xlsxwriter.h>

namespace bench {

void writePlainSheet(const QString& path, const PlainSheet& sheet, const db::Recordset& rows)
{
    lxw_workbook_options options{};
    // Rows must then be written in ascending order, since libxlsxwriter drops a cell for a row
    // already flushed.
    options.constant_memory = LXW_TRUE; // as the program writes a sheet: each row on disk once written
    lxw_workbook* book = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy\"年\"m\"月\"d\"日\"");
    if (!sheet.title.isEmpty())
        worksheet_write_string(ws, 0, 0, sheet.title.toUtf8().constData(), nullptr);
    for (int c = 0; c < sheet.headers.size(); ++c)
        worksheet_write_string(ws, sheet.headerRow, c, sheet.headers[c].toUtf8().constData(), nullptr);
    const int columns = rows.fieldCount();
    std::vector<bool> dated(size_t(columns), false);
    for (int c : sheet.dateColumns)
        dated[size_t(c)] = true;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QVector<QVariant>& row = rows.row(r);
        // With headerRow 2, record 0 lands on zero-based row 3, Excel's row 4.
        const int at = sheet.headerRow + 1 + r;
        for (int c = 0; c < columns; ++c) {
            const QVariant& value = row[c];
            if (value.isNull())
                continue;
            if (dated[size_t(c)]) {
                const QDate d = db::dates::parse(value.toString());
                // Text that doesn't parse falls through to the type test below, so it is kept as
                // it reads.
                if (d.isValid()) {
                    lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0.0};
                    worksheet_write_datetime(ws, at, c, &when, date);
                    continue;
                }
            }
            const int type = value.typeId();
            if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double)
                worksheet_write_number(ws, at, c, value.toDouble(), nullptr);
            else
                worksheet_write_string(ws, at, c, value.toString().toUtf8().constData(), nullptr);
        }
    }
    workbook_close(book);
}

} // namespace bench
