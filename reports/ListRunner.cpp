#include "reports/ListRunner.h"

#include "platform/report/Preview.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"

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

Filled fillWorkTable(db::CompanyConnection& conn, const WorkTable& table, const FillStep& fill)
{
    Filled filled = Filled::Rows;
    db::inTransaction(conn, [&] {
        prepareTable(conn, table);
        if (fill)
            filled = fill(conn);
    });
    return filled;
}

Filled fillWorkTable(db::CompanyConnection& conn, const ListDefinition& list)
{
    return fillWorkTable(conn, list.table, list.fill);
}

WorkTableScope::WorkTableScope(db::CompanyConnection& conn, const WorkTable& table)
    : m_conn(conn)
    , m_table(table)
{
}

WorkTableScope::~WorkTableScope()
{
    if (!isRunOnly(m_table))
        return;
    try {
        m_conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(m_table.name));
    } catch (const db::DbError&) {
        // Left for the next run, which drops it before creating it again.
    }
}

report::Document listDocument(db::CompanyConnection& conn, const ListDefinition& list)
{
    report::Document document(list.layout(), conn.query(list.query, list.params));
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
    WorkTableScope scope(conn, list.table);
    if (fillWorkTable(conn, list) == Filled::Nothing)
        return std::nullopt;
    report::Document document = listDocument(conn, list);
    if (list.whenEmpty == WhenEmpty::NoDataMessage && document.rows().recordCount() == 0)
        return std::nullopt;
    return document;
}

ListOutcome runList(QWidget* owner, db::CompanyConnection& conn, const ListDefinition& list)
{
    try {
        std::optional<report::Document> document = [&] {
            ui::BusyCursor busy;
            return buildList(conn, list);
        }();
        if (!document) {
            ui::message(kNoDataText, kNoDataTitle, ui::Icon::Information, ui::Buttons::Ok, owner);
            return ListOutcome::NoData;
        }
        report::preview(*document, owner);
        return ListOutcome::Shown;
    } catch (const db::DbError& error) {
        ui::message(error.description(), {}, ui::Icon::None, ui::Buttons::Ok, owner);
    } catch (const report::ReportError& error) {
        ui::message(error.description(), {}, ui::Icon::None, ui::Buttons::Ok, owner);
    }
    return ListOutcome::Failed;
}

} // namespace reports
