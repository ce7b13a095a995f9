#pragma once
// A written .xlsx read back: its parts as XML text and the cells of its first
// sheet.

#include <QDate>
#include <QMap>
#include <QString>

namespace testsupport {

// The text of one member of the workbook ("xl/worksheets/sheet1.xml"); ""
// when the workbook has no such member. Fails the current test when unzip
// does not finish.
QString xlsxPart(const QString& xlsx, const QString& member);

// The cells of the first sheet by reference ("A1"): shared strings as their
// text, numbers as written.
QMap<QString, QString> xlsxCells(const QString& xlsx);

// Excel's serial number of a day, as a cell holds it.
QString excelSerial(const QDate& date);

} // namespace testsupport
