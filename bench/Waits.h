#pragma once
// The waits of a user: every list and report the program opens, and every
// export it writes, each timed from the click as the handler runs it beside
// a plain baseline of the same result.
//
// A list gives two cases: its first page (from the click to the preview
// window shown with the list's first page painted, beside the same rows read
// by plain SQL and their first page's texts painted into a plain window),
// and its PDF (every page written from the preview, beside the same texts
// written plainly through QPdfWriter). An export gives one case: from the
// click to the workbook written, beside the same cells read by plain SQL and
// written by libxlsxwriter directly. Both baselines save their file as every
// saved file must be, whole or absent: synced to the disk, then renamed into
// place, as the program does. Each names the handler whose click it
// times (Case::site); tests/waits checks that every handler that opens a
// list, a report or an export has its cases.
//
//   bench::addList({"チェック一覧 01", "evaluation/checklists/frmHCheckhyouSub.cpp:frmHCheckhyouSub::run",
//                   prepare, open, plainRows});

#include "bench/Bench.h"

#include <QStringList>

class QPainter;

namespace bench {

struct ListWait {
    QString name;
    QString site; // "<source file>:<function>" of the handler
    // Untimed, before each run of either side: the state the click finds
    // (the snapshot of the date, the list of the search form).
    std::function<void(db::CompanyConnection&)> prepare;
    // What the click runs, up to the preview it opens (report::preview).
    std::function<void(db::CompanyConnection&)> open;
    // The rows the list shows, by the best plain SQL; a column named ID (a
    // work table's counter) is left out of the comparison.
    std::function<db::Recordset(db::CompanyConnection&)> plainRows;
    // What the plain first page paints besides the rows' texts (a chart's
    // picture), if anything.
    std::function<void(QPainter&)> plainPicture = {};
};

// Registers the list's first page and PDF cases.
void addList(ListWait wait);

struct ExportWait {
    QString name;
    QString site;
    std::function<void(db::CompanyConnection&)> prepare;
    // What the click runs, writing its workbook into `folder` (in place of
    // the company's folder); returns the path written.
    std::function<QString(db::CompanyConnection&, const QString& folder)> write;
    // The same cells by plain SQL, written at `path` by libxlsxwriter.
    std::function<void(db::CompanyConnection&, const QString& path)> plainWrite;
};

// Registers the export's case.
void addExport(ExportWait wait);

// The texts of every cell of a workbook's sheets, each with its number
// format, and the number of its pictures, as a checksum: two workbooks of the
// same cells compare equal whatever wrote them.
QString workbookCells(const QString& path);

// Registers every form of the program (once), for the cases that drive forms.
void registerProgramForms();

} // namespace bench
