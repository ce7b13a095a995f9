#include "reports/ListRunner.h"

#include "formkit/Guarded.h"
#include "platform/report/Preview.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

namespace reports {

namespace {

bool isRunOnly(const WorkTable& table)
{
    return !table.createSql.isEmpty();
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

void prepareTable(db::CompanyConnection& conn, const WorkTable& table)
{
    if (isRunOnly(table)) {
        conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(table.name));
        conn.execute(table.createSql);
    } else {
        conn.execute(QStringLiteral("DELETE FROM ") + quoted(table.name));
    }
}

} // namespace

Filled fillWorkTables(db::CompanyConnection& conn, const QVector<WorkTable>& tables, const FillStep& fill)
{
    Filled filled = Filled::Rows;
    db::inTransaction(conn, [&] {
        for (const WorkTable& table : tables)
            prepareTable(conn, table);
        if (fill)
            filled = fill(conn);
    });
    return filled;
}

Filled fillWorkTables(db::CompanyConnection& conn, const ListDefinition& list)
{
    return fillWorkTables(conn, list.tables, list.fill);
}

WorkTableScope::WorkTableScope(db::CompanyConnection& conn, const QVector<WorkTable>& tables)
    : m_conn(conn), m_tables(tables)
{
}

WorkTableScope::~WorkTableScope()
{
    for (const WorkTable& table : m_tables) {
        if (!isRunOnly(table))
            continue;
        try {
            m_conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(table.name));
        } catch (const db::DbError&) {
            // Left for the next run, which drops it before creating it again.
        }
    }
}

report::Document listDocument(db::CompanyConnection& conn, const ListDefinition& list)
{
    report::Document document(list.layout(), conn.spooledQuery(list.query, list.params));
    document.setHeading(list.heading);
    document.bindColumns(list.columns);
    if (!list.noDataLabel.isEmpty() && document.rows().recordCount() == 0)
        document.setVisible(list.noDataLabel, true);
    if (list.adjust)
        list.adjust(document);
    return document;
}

std::optional<report::Document> buildList(db::CompanyConnection& conn, const ListDefinition& list)
{
    WorkTableScope scope(conn, list.tables);
    if (fillWorkTables(conn, list) == Filled::Nothing)
        return std::nullopt;
    report::Document document = listDocument(conn, list);
    if (list.whenEmpty == WhenEmpty::NoDataMessage && document.rows().recordCount() == 0)
        return std::nullopt;
    return document;
}

ListOutcome runList(QWidget* owner, db::CompanyConnection& conn, const ListDefinition& list)
{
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
