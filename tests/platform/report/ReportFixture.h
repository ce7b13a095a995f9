#pragma once
// A code master list for the report tests: its layout as designed, and a
// fixture with a table of rows that fills it, saves it and reads the PDF's
// pages back; the buttons and data labels of a preview by their names.

#include "platform/db/Db.h"
#include "platform/report/Preview.h"
#include "tests/support/Application.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QPrintDialog;
class QPushButton;

namespace reporttest {

// The frame of a code master list: title and company line once, the
// headings and their rule on every page, one line per code, the page number.
report::Layout masterList();

class ReportTest : public testsupport::WidgetTest {
protected:
    QTemporaryDir dir;
    db::Database database{dir.filePath(QStringLiteral("rows.db")), true};

    // The print system is taken to have a printer, as on a clerk's desk.
    void SetUp() override;
    void TearDown() override;
    // Rows with the codes 1 to `count`; the second has no date.
    void addRows(int count);
    // The master list as a run fills it: the rows, the bindings and the
    // captions; its text set in the face designed as `face`.
    report::Document masterDocument(const QString& face = QString::fromUtf8(report::kGothicFace));
    // The text of each page of the document's saved PDF.
    QStringList savedPages(const report::Document& document);
};

// The button of the preview named `name`.
QPushButton* previewButton(const report::PreviewDialog& dialog, const QString& name);
// The text of the preview's data label described as `role`.
QString previewData(const report::PreviewDialog& dialog, const QString& role);
// Prints the preview to a PDF file through the print dialog: its "Print to
// File (PDF)" chosen with the file name given and what `choose` chooses of
// its options, then accepted. Returns the file name the dialog proposed.
QString printToFile(report::PreviewDialog& preview, const QString& path,
                    const std::function<void(QPrintDialog*)>& choose = {});

// The page numbers ("- n -") of a PDF's pages, in the file's order.
QList<int> pageNumbers(const QString& path);

// The print dialog's choice of pages and copies.
struct Choice {
    const char* range; // "printAll", "printRange", "printCurrentPage" or "pagesRadioButton"
    int from = 0;
    int to = 0;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
    const char* pages = nullptr; // typed in "Pages"
    int pageSet = 0;             // all, odd or even pages, as the dialog offers them
};

// Fills the print dialog in with `choice`. "Pages" and the odd or even
// pages, which the dialog offers for a printer of the print system alone,
// are offered for a file too.
void choose(QPrintDialog* dialog, const Choice& choice);

} // namespace reporttest
