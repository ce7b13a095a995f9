#pragma once
// A written .xlsx read back before it replaces anything: libxlsxwriter
// ignores failed writes of its own temporary files, so a disk that fills up
// as it writes can leave parts short, or with blocks missing, in a workbook
// it reports as written.

#include <QString>
#include <QVector>

namespace workbook {

// Whether the .xlsx at `file` is whole: a zip whose every part inflates to
// the size and checksum its directory records, each XML part ends with its
// root element's end tag, and sheet i (xl/worksheets/sheet<i+1>.xml) holds
// rowsOfSheets[i] rows. The parts are read in small pieces, so a sheet of
// any length takes little memory.
bool readsBackWhole(const QString& file, const QVector<qint64>& rowsOfSheets);

} // namespace workbook
