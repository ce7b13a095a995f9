#pragma once
// Writing rows to a one-sheet .xlsx workbook: a recordset or rows under a
// header row (and an optional title above), a file name that never replaces
// an earlier export, and the opening of the written file with the desktop's
// spreadsheet application, which tests replace.

#include "platform/db/Db.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace sheets {

struct Sheet {
    QString name;       // the sheet's tab
    QString title = {}; // written in A1 when set
    int headerRow = 0;  // 0-based row of the headers; the rows follow it
    QStringList headers;
    // Cell c of a row goes to column c. Spooled, so that a sheet of every
    // employee is read from its rows' file as it is written, not held.
    db::SpooledRows rows;
    QList<int> dateColumns = {}; // 0-based; stored dates show as yyyy年m月d日
};

// "<folder>/<stem>.xlsx", or with " (2)", " (3)" ... before the suffix when
// that file exists.
QString uniquePath(const QString& folder, const QString& stem);

// uniquePath for "<name>_<yyyy年M月d日>" on `date`: the file of an export
// made that day.
QString datedPath(const QString& folder, const QString& name, const QDate& date);

// Writes the workbook. False, with the reason in *error, when it could not be
// written.
bool writeSheet(const Sheet& sheet, const QString& path, QString* error);

// The export of a sheet: `read` reads it and it is written into `folder`
// (the company's) as "<sheet name>_<yyyy年M月d日>.xlsx" (datedPath, so that no
// earlier export is overwritten), both in a worker while the windows wait
// over `owner` (ui::runInWorker: hourglass, a progress window when it
// lasts); then finishExport. Returns the path written, or "". Rethrows what
// `read` threw (a db::DbError), nothing written.
QString exportSheet(QWidget* owner, const std::function<Sheet()>& read, const QString& folder, const QDate& date);
// The same for a sheet already read.
QString exportSheet(const Sheet& sheet, const QString& folder, const QDate& date);

// Opens a written file with the desktop's application (or the opener tests
// set); false when nothing opened it.
bool openSheet(const QString& path);

// Ends an export to `path`: a file that could not be written is reported with
// `error`; a written one is opened, and when the desktop cannot open it the
// message says so and names the file. Every export that hands its file to the
// desktop ends here.
void finishExport(const QString& path, bool written, const QString& error);

// Asks the desktop in the background which application opens the sheets, at
// the program's start (and as each export starts, should the first answer be
// missing), once a run, so that no export waits for the answer once its file
// is written.
void askForSheetApplication();

// Replaces the opening of written sheets (tests); an empty opener restores
// the desktop's.
void setSheetOpener(std::function<bool(const QString&)> opener);

} // namespace sheets
