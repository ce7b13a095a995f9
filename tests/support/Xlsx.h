#pragma once
// A written .xlsx read back: its parts as XML text, the cells of its first
// sheet, and its column widths against the values they hold.

#include <QDate>
#include <QMap>
#include <QString>

namespace testsupport {

// The text of one member of the workbook ("xl/worksheets/sheet1.xml"); ""
// when the workbook has no such member. Fails the current test when unzip
// does not finish.
QString xlsxPart(const QString& xlsx, const QString& member);

// The cells of the first sheet by reference ("A1"): texts as a spreadsheet
// shows them, numbers as written.
QMap<QString, QString> xlsxCells(const QString& xlsx);

// The widths the first sheet sets for its columns, by 0-based column.
QMap<int, double> xlsxColumnWidths(const QString& xlsx);

// Of each column of the first sheet that holds dates or numbers, the widest
// one as its cell's number format shows it, by 0-based column.
QMap<int, QString> xlsxWidestShownNumbers(const QString& xlsx);

// Of each column of the first sheet, the widest text whose cell to the right
// holds a value too, so that it cannot run on over it, by 0-based column.
QMap<int, QString> xlsxWidestCutTexts(const QString& xlsx);

// Fails the current test for a column narrower than its widest date or
// number shows, or than its widest text cut off by its neighbour (up to the
// widest a text widens a column to; a full-width character takes two), or
// much wider than both, and for a column whose texts all run on over empty
// cells and whose width is set.
void expectColumnsFitTheirValues(const QString& xlsx);

// Excel's serial number of a day, as a cell holds it.
QString excelSerial(const QDate& date);

} // namespace testsupport
