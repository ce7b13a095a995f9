#pragma once
// A code master list for the report tests: its layout as designed, and a
// fixture with a table of rows that fills it, saves it and reads the PDF's
// pages back; the buttons and data labels of a preview by their names.

#include "platform/db/Db.h"
#include "platform/report/Preview.h"
#include "tests/support/Application.h"

#include <QStringList>
#include <QTemporaryDir>

class QPushButton;

namespace reporttest {

// The frame of a code master list: title and company line once, the
// headings and their rule on every page, one line per code, the page number.
report::Layout masterList();

class ReportTest : public testsupport::WidgetTest {
protected:
    QTemporaryDir dir;
    db::Database database{dir.filePath(QStringLiteral("rows.db")), true};

    void SetUp() override;
    // Rows with the codes 1 to `count`; the second has no date.
    void addRows(int count);
    // The master list as a run fills it: the rows, the bindings and the captions.
    report::Document masterDocument();
    // The text of each page of the document's saved PDF.
    QStringList savedPages(const report::Document& document);
};

// The button of the preview named `name`.
QPushButton* previewButton(const report::PreviewDialog& dialog, const QString& name);
// The text of the preview's data label described as `role`.
QString previewData(const report::PreviewDialog& dialog, const QString& role);

} // namespace reporttest
