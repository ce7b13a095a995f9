/*
 * Writes the rows standing in HHyou13 to a one-sheet workbook, so fillTimeSeries must have run for
 * the same run before. Title, conditions, dates and headings take rows 0 to 3, and the employees
 * follow from row 4. Every write returns a success flag that is gathered up to the close, so one
 * failed cell does not stop the others.
 */
#include "evaluation/history/HistoryWorkbook.h"

#include "platform/base/Format.h"
#include "platform/workbook/Workbook.h"

namespace history {

namespace {

// The characters 年, 月 and 日 are quoted as literals of a cell's number format; conditionLine gets
// the same pattern for its text.
const QString kLongDate = QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");

workbook::CellFormat withFormat(const QString& numberFormat)
{
    workbook::CellFormat format;
    format.numberFormat = numberFormat;
    return format;
}

// A cell of HHyou13 that holds a number as formatted text ("1,234.50") is
// written as that number; any other text ("評価なし", a rating word) as text.
bool writeCell(workbook::Workbook& book, int row, int col, const QVariant& value, const QString& numberFormat)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return true;
    bool number = false;
    // Works on a copy, since remove() changes the string in place and the text is still needed
    // below: "1,234.50" is parsed as 1234.50.
    const double n = QString(text).remove(u',').toDouble(&number);
    // An empty format marks a text column: a rating word that looks like a number, such as "5",
    // stays text.
    if (number && !numberFormat.isEmpty())
        return book.writeNumber(row, col, n, withFormat(numberFormat));
    return book.writeString(row, col, text);
}

bool writeDateCell(workbook::Workbook& book, int row, int col, const QDate& date)
{
    // An invalid date leaves the cell blank and counts as success.
    return !date.isValid() || book.writeDate(row, col, date, withFormat(kLongDate));
}

bool writeHeadings(workbook::Workbook& book, const Run& run)
{
    bool ok = book.writeString(0, 0, kWorkbookName);
    ok = book.writeString(1, 0, conditionLine(run.conditions, kLongDate)) && ok;
    const QStringList fixed{QStringLiteral("社員Code"), QStringLiteral("氏名"),
                            firstDateHeading(run.conditions.selection), QStringLiteral("滞留年")};
    for (int c = 0; c < fixed.size(); ++c)
        ok = book.writeString(3, c, fixed[c]) && ok;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!run.filled(slot))
            continue;
        // Each slot owns two columns: slot 0 has 4 and 5, slot 2 has 8 and 9. An empty slot keeps
        // its columns free, so the average stays at 16.
        ok = writeDateCell(book, 2, 4 + 2 * slot, run.conditions.dates[slot]) && ok;
        ok = book.writeString(3, 4 + 2 * slot, QStringLiteral("評価点")) && ok;
        ok = book.writeString(3, 5 + 2 * slot, QStringLiteral("評語")) && ok;
    }
    return book.writeString(3, 16, QStringLiteral("平均点")) && ok;
}

bool writeRow(workbook::Workbook& book, int row, const db::Recordset& rows, int r, const Run& run)
{
    const QString scoreFormat = QStringLiteral("#,##0.00");
    // Sheet column c is read from column c + 1 of the row: slot 2 puts 9 and 10 into 8 and 9, and
    // the average comes from 17.
    bool ok = book.writeString(row, 0, rows.value(r, 1).toString());
    ok = book.writeString(row, 1, rows.value(r, 2).toString()) && ok;
    ok = writeDateCell(book, row, 2, db::dates::parse(rows.value(r, 3).toString())) && ok;
    ok = writeCell(book, row, 3, rows.value(r, 4), QStringLiteral("0")) && ok;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!run.filled(slot))
            continue;
        ok = writeCell(book, row, 4 + 2 * slot, rows.value(r, 5 + 2 * slot), scoreFormat) && ok;
        ok = writeCell(book, row, 5 + 2 * slot, rows.value(r, 6 + 2 * slot), QString()) && ok;
    }
    return writeCell(book, row, 16, rows.value(r, 17), scoreFormat) && ok;
}

} // namespace

bool writeTimeSeriesWorkbook(db::CompanyConnection& conn, const Run& run, const QString& path, QString* error)
{
    const db::Recordset rows = historyRows(conn);
    workbook::Workbook book(path);
    bool ok = book.addSheet(kWorkbookName) && writeHeadings(book, run);
    // The write stands left of && so that it is still carried out after an earlier failure.
    for (int r = 0; r < rows.recordCount(); ++r)
        ok = writeRow(book, 4 + r, rows, r, run) && ok;
    // close() reports every earlier failure as well as one of the file itself.
    ok = book.close() && ok;
    if (!ok && error)
        *error = book.error();
    return ok;
}

} // namespace history
