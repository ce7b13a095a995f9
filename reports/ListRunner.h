#pragma once
// Lists on a report: the run empties the list's work tables and fills them in
// one transaction, reads the rows with the report query, binds them to a
// freshly built layout and shows the preview. A list whose query selects its
// rows straight from the company's tables names no work table and no fill.
//
// A list is described once, as a ListDefinition, and run from its button:
//
//     reports::ListDefinition list;
//     list.tables = {"HHyou07"};       // emptied on each run; several: {"HHyou11", "HHyou11sub"}
//     list.fill = [date](db::CompanyConnection& conn) {
//         conn.execute(QStringLiteral("INSERT INTO HHyou07 (…) SELECT … WHERE 基準日 = ?"),
//                      {db::dates::iso(date)});
//         return reports::Filled::Rows;
//     };
//     list.query = QStringLiteral("select * from HHyou07 Order by ") + db::numericCodeOrder(QStringLiteral("Code"));
//     list.layout = reports::dataReportHHyou07Layout;
//     list.heading = {.title = QStringLiteral("チェック一覧"), .subtitle = QStringLiteral("◆…◆")};
//     list.columns = {{"Text1", "Label1", "調整区分", "調整区分"}, {"Text2", "Label2", "Code", "Code"}};
//     list.noDataLabel = QStringLiteral("Label9");         // "該当者はいません。"
//     list.adjust = [](report::Document& d) { d.setVisible(QStringLiteral("Text5"), false); };
//     reports::runList(this, shell::companyConnection(), list);
//
// A column is {detail field, heading label, heading caption, column[, format]}
// (report::Column in platform/report/Document.h). Keep the definition in a
// plain function beside the form (e.g. `reports::ListDefinition
// checkList04(const CheckListChoice&)`) that takes what the list reads from
// the context, so tests build it without the form.
//
// Tests (and stores that only need the rows) call fillWorkTables() or
// buildList() without widgets. runList() hands its document to
// report::preview(), so in tests a testsupport::PreviewCapture
// (tests/support/PreviewCapture.h) receives it, with the text of its PDF.

#include "platform/db/Db.h"
#include "platform/report/Document.h"

#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class QWidget;

namespace reports {

// The message of a list that has nothing to show (information icon).
inline const QString kNoDataText = QStringLiteral("データがありません。");
inline const QString kNoDataTitle = QStringLiteral("データなし");

// What the fill step found. Nothing ends the run with the no-data message
// (kNoDataText) and no report; the work table keeps what the step wrote
// (empty when it wrote nothing).
enum class Filled { Rows, Nothing };

// Writes the list's rows into its work tables. It runs inside the run's one
// transaction (do not begin or commit); throwing rolls the whole step back,
// emptying included, and the error ends the run.
using FillStep = std::function<Filled(db::CompanyConnection&)>;

// What the run does when the report query returns no row.
enum class WhenEmpty {
    ShowReport,    // the report opens with its headers (and noDataLabel, when named)
    NoDataMessage, // kNoDataText is shown instead of the report
};

struct ListDefinition {
    // The tables the list builds its rows in, in the evaluation file: the
    // report's and any the fill step works in, standing tables of the company
    // emptied at the start of each run and left holding its rows (none: the
    // query reads the rows).
    QStringList tables;
    FillStep fill;
    QString query;                          // reads the report's rows, e.g. "select * from HHyou07 Order by ID"
    db::Params params = {};                 // bound to the query's "?" placeholders
    std::function<report::Layout()> layout; // builds the layout as designed, anew for every run
    report::Heading heading;                // title (also the preview's caption), subtitle, company line
    QVector<report::Column> columns;        // detail fields, their columns and headings
    QString noDataLabel = {};               // a hidden label made visible when the query returns no row
    WhenEmpty whenEmpty = WhenEmpty::ShowReport;
    // Any other setting of the run (hidden columns, moved fields), applied
    // last; may throw report::ReportError or db::DbError.
    std::function<void(report::Document&)> adjust = {};
};

// Empties the work tables and runs the fill step, in one transaction. Throws
// db::DbError (rolled back). Also for work tables that feed something other
// than a report (a workbook, a chart).
Filled fillWorkTables(db::CompanyConnection& conn, const QStringList& tables, const FillStep& fill);
// The same for a list's tables and fill step.
Filled fillWorkTables(db::CompanyConnection& conn, const ListDefinition& list);

// The document of the work tables' rows as they stand: the query's rows on a
// fresh layout, heading, columns, the no-data label when there is no row,
// then `adjust`. Throws db::DbError or report::ReportError.
report::Document listDocument(db::CompanyConnection& conn, const ListDefinition& list);

// Fill and document in one, without widgets: nullopt when the run would
// show the no-data message instead of a report (the document holds a
// snapshot of the rows).
std::optional<report::Document> buildList(db::CompanyConnection& conn, const ListDefinition& list);

enum class ListOutcome { Shown, NoData, Failed };

// The whole run from a button: the list is built in a worker while the
// windows wait (ui::runInWorker: hourglass, a progress window when it lasts),
// then the normal pointer and either the modal preview over `owner`
// (returning when it is closed) or the no-data message. A database or report error shows
// its description (OK button, no title) and ends the run: the fill is rolled
// back and no report opens.
ListOutcome runList(QWidget* owner, db::CompanyConnection& conn, const ListDefinition& list);

} // namespace reports
