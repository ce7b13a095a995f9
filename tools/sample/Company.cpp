#include "platform/base/OwnerOnly.h"
#include "schema/LinkGroups.h"
#include "tools/sample/Sample.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace sample {

namespace {

// One row of the evaluation file's link list per table of the three groups.
void writeLinks(Writer& w, const db::CompanyFileSet& files)
{
    for (const schema::LinkGroup* group : schema::linkGroups()) {
        const QString connect = db::linkConnectString(QFileInfo(filePath(files, group->target)).absoluteFilePath());
        for (const std::string& table : group->tables)
            w.insert(db::kLinkTable, {{"Name", QString::fromStdString(table)}, {"Connect", connect}});
    }
}

// Each company is named after its folder, so that two sample companies open
// side by side tell themselves apart in the status bar and on the reports.
QString companyNameOf(const QString& key)
{
    const QString name = QStringLiteral("株式会社") + key;
    for (const schema::ColumnDef& column : schema::findTable("会社テーブル")->columns)
        if (column.name == "会社名")
            return name.left(column.size);
    return name;
}

} // namespace

QString makeCompany(const QString& dataFolder, const QString& key, const Options& options)
{
    if (key.isEmpty() || key == "." || key == ".." || key.contains('/'))
        throw std::invalid_argument("not a company folder name: " + key.toStdString());
    QDir data(dataFolder);
    if (!data.mkpath("."))
        throw std::runtime_error("cannot create " + dataFolder.toStdString());
    const QString folder = QFileInfo(data.filePath(key)).absoluteFilePath();
    QDir company(folder);
    if (company.exists() && !company.removeRecursively())
        throw std::runtime_error("cannot remove " + folder.toStdString());
    // The folder and its files are owner-only, as every company's are.
    if (!owneronly::makeFolder(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());

    db::CompanyFileSet files;
    files.folderPath = folder;
    files.folderName = key;

    Writer w(files, options);
    Rng rng(options.seed);
    PersonnelFacts facts;
    writePersonnel(w, rng, options, companyNameOf(key), facts);
    writeDictionaries(w, rng, options);
    writeEvaluation(w, rng, options, facts);
    writeCheckListCases(w);
    writeAdjustment(w);
    writeMultiRaters(w);
    writeHistory(w, options);
    writeWageBonus(w, rng, options, facts);
    writeLinks(w, files);
    w.commitAll();
    return folder;
}

} // namespace sample
