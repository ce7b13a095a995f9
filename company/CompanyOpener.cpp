/*
 * Opens a company as a chain of steps on the program's one shared connection. open is the entry:
 * it refreshes the links by file path, opens the connection and then calls ensureKaisyamei and
 * ensureIndexes, which both need that connection open. An exception from a step ends in open,
 * which abandons the opening and turns the error into an outcome, while a failed link refresh is
 * returned as an outcome of its own.
 */
#include "company/CompanyOpener.h"

#include "common/Shell.h"
#include "company/LinkRefresh.h"
#include "schema/Schema.h"

namespace company {

namespace {

// Compared with QString::size(), which counts UTF-16 units: a name of 30 passes, one of 31 throws
// and the opening is abandoned.
constexpr int kFolderNameLimit = 30; // characters of テキスト名称

void createKaisyamei(db::CompanyConnection& conn)
{
    const schema::TableDef* table = schema::findTable("Kaisyamei");
    conn.execute(QString::fromStdString(schema::createTableSql(*table)));
}

// Leaves no half-open company behind: the connection is closed, the status bar
// says no company is open and panel 3 shows the company opened last.
void abandonOpening(const QString& previousFolder)
{
    shell::closeOpenCompany();
    shell::setPanelText(shell::Panel::CompanyFolderPanel, previousFolder);
}

} // namespace

void CompanyOpener::ensureKaisyamei(const QString& folderName)
{
    db::CompanyConnection& conn = shell::companyConnection();
    if (!conn.database().tableExists(QStringLiteral("Kaisyamei")))
        createKaisyamei(conn);
    // The column holds at most 30 characters; a longer name is not stored.
    if (folderName.size() > kFolderNameLimit)
        throw db::DbError(QStringLiteral("会社フォルダ名「%1」が %2 文字を超えているため、Kaisyamei に書き込めません。")
                              .arg(folderName, QString::number(kFolderNameLimit)));
    const QString column = QStringLiteral("テキスト名称");
    db::Recordset rs = conn.openTable(QStringLiteral("Kaisyamei"));
    if (rs.recordCount() == 0) {
        rs.addNew({{column, folderName}});
        return;
    }
    rs.moveFirst();
    // A folder that was renamed or copied still carries its old name in the row, which is
    // corrected here.
    if (rs.text(column) != folderName)
        rs.update({{column, folderName}});
}

void CompanyOpener::ensureIndexes(const IndexBuildRunner& runBuild)
{
    db::CompanyConnection& conn = shell::companyConnection();
    const IndexWork work = pendingIndexWork(conn);
    if (work.isEmpty())
        return;
    // The build refers to the local work, so a runner must finish it before returning and must not
    // keep it for later.
    const IndexBuild build = [&work](const IndexProgress& progress) { buildIndexes(work, progress); };
    // When there are only retired indexes to drop, there is no count to show, so the runner is
    // passed over and the build gets an empty progress, which buildIndexes tests before calling.
    if (runBuild && !work.missing.empty())
        runBuild(int(work.missing.size()), build);
    else
        build({});
    conn.database().releaseMemory();
}

OpenOutcome CompanyOpener::open(const QString& folderName, const IndexBuildRunner& runBuild)
{
    // Taken before the panel is overwritten, since abandonOpening needs the old name to put back.
    const QString previousFolder = shell::panelText(shell::Panel::CompanyFolderPanel);
    shell::setPanelText(shell::Panel::CompanyFolderPanel, folderName);
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(shell::companyFolder(folderName));
    try {
        const db::LinkRefreshResult links = refreshCompanyLinks(files);
        if (!links.ok)
            return {OpenOutcome::LinkFailed, links.errorText};
        shell::companyConnection().open(files);
        ensureKaisyamei(folderName);
        ensureIndexes(runBuild);
        return {};
    } catch (const db::DbError& error) {
        abandonOpening(previousFolder);
        return {OpenOutcome::Failed, error.description()};
    } catch (const std::exception& error) {
        abandonOpening(previousFolder);
        return {OpenOutcome::Failed, QString::fromLocal8Bit(error.what())};
    }
}

} // namespace company
