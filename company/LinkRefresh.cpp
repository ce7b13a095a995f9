/*
 * Refreshes the evaluation file's links in a fixed series of passes. linkPasses pairs each target
 * file with the tables of its group, and refreshCompanyLinks takes the pairs one by one through
 * refreshLinkedTables until one fails.
 */
#include "company/LinkRefresh.h"

#include "schema/LinkGroups.h"

namespace company {

namespace {

QStringList groupTables(const schema::LinkGroup& group)
{
    QStringList tables;
    for (const std::string& name : group.tables)
        tables << QString::fromStdString(name);
    return tables;
}

} // namespace

QVector<LinkPass> linkPasses(const db::CompanyFileSet& files)
{
    return {{files.competency(), groupTables(schema::competencyLinkGroup())},
            {files.viewpoint(), groupTables(schema::viewpointLinkGroup())},
            {files.basic(), groupTables(schema::basicLinkGroup())}};
}

bool refreshLinkedTables(const QString& evaluationFile, const LinkPass& pass, QString& LinkErrorText)
{
    const db::LinkRefreshResult result = db::refreshLinks(evaluationFile, pass.target, pass.group);
    // Cleared on success too, so the caller's string never keeps an older error.
    LinkErrorText = result.ok ? QString() : result.errorText;
    return result.ok;
}

db::LinkRefreshResult refreshCompanyLinks(const db::CompanyFileSet& files)
{
    for (const LinkPass& pass : linkPasses(files)) {
        QString errorText;
        // Earlier passes are not taken back: if the viewpoint pass fails, the competency links
        // stay refreshed and the basic pass does not run.
        if (!refreshLinkedTables(files.evaluation(), pass, errorText))
            return {false, errorText};
    }
    return {};
}

} // namespace company
