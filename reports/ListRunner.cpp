/*
 * Runs a list from its definition: fillWorkTables empties and refills the work tables in one
 * transaction, listDocument queries the rows into a document, buildList chains the two, and
 * runList adds the worker, the no-data message and the preview. The fill must be complete before
 * the query runs, as the query reads what the fill wrote.
 */
#include "reports/ListRunner.h"

#include "formkit/Guarded.h"
#include "platform/report/Preview.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

namespace reports {

namespace {

// Makes an SQL identifier of a table name: a"b becomes "a""b".
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

Filled fillWorkTables(db::CompanyConnection& conn, const QStringList& tables, const FillStep& fill)
{
    // Without a fill step the result stays Rows, so the query alone decides whether there is data.
    Filled filled = Filled::Rows;
    db::inTransaction(conn, [&] {
        for (const QString& table : tables)
            conn.execute(QStringLiteral("DELETE FROM ") + quoted(table));
        if (fill)
            filled = fill(conn);
    });
    return filled;
}

Filled fillWorkTables(db::CompanyConnection& conn, const ListDefinition& list)
{
    return fillWorkTables(conn, list.tables, list.fill);
}

report::Document listDocument(db::CompanyConnection& conn, const ListDefinition& list)
{
    report::Document document(list.layout(), conn.spooledQuery(list.query, list.params));
    document.setHeading(list.heading);
    document.bindColumns(list.columns);
    if (!list.noDataLabel.isEmpty() && document.rows().recordCount() == 0)
        document.setVisible(list.noDataLabel, true);
    // Runs last, so it can override the heading, the bindings and the label visibility set above.
    if (list.adjust)
        list.adjust(document);
    return document;
}

std::optional<report::Document> buildList(db::CompanyConnection& conn, const ListDefinition& list)
{
    // The transaction has ended by now, so rows written by a step that returned Nothing stay in
    // the tables.
    if (fillWorkTables(conn, list) == Filled::Nothing)
        return std::nullopt;
    report::Document document = listDocument(conn, list);
    if (list.whenEmpty == WhenEmpty::NoDataMessage && document.rows().recordCount() == 0)
        return std::nullopt;
    return document;
}

ListOutcome runList(QWidget* owner, db::CompanyConnection& conn, const ListDefinition& list)
{
    // Stays Failed when an exception leaves the lambda before either assignment below.
    ListOutcome outcome = ListOutcome::Failed;
    guarded(
        owner,
        [&] {
            std::optional<report::Document> document =
                ui::runInWorker(owner, ui::kListWait, [&] { return buildList(conn, list); });
            if (!document) {
                ui::message(kNoDataText, kNoDataTitle, ui::Icon::Information, ui::Buttons::Ok, owner);
                outcome = ListOutcome::NoData;
                return;
            }
            report::preview(*document, owner);
            outcome = ListOutcome::Shown;
        },
        OnError::ShowDescription, Pointer::Unchanged);
    return outcome;
}

} // namespace reports
