/*
 * Derives each database path of a company from its folder alone, built anew at each call without
 * checking that the file exists.
 */
#include "platform/db/CompanyFileSet.h"

#include <QDir>
#include <QFileInfo>

namespace db {

namespace {

QString companyFile(const CompanyFileSet& f, const char* suffix)
{
    // Some suffixes hold Japanese characters, so the bytes are decoded as UTF-8.
    return f.folderPath + u'/' + f.folderName + QString::fromUtf8(suffix);
}

} // namespace

QString CompanyFileSet::evaluation() const
{
    return companyFile(*this, "評価db.mdb");
}
QString CompanyFileSet::basic() const
{
    return companyFile(*this, "基本db.mdb");
}
QString CompanyFileSet::competency() const
{
    return companyFile(*this, "Compdb.mdb");
}
QString CompanyFileSet::viewpoint() const
{
    return companyFile(*this, "Hydcdb.mdb");
}
QString CompanyFileSet::wage() const
{
    return companyFile(*this, "賃金db.mdb");
}
QString CompanyFileSet::bonus() const
{
    return companyFile(*this, "賞与db.mdb");
}

CompanyFileSet CompanyFileSet::inFolder(const QString& folderPath)
{
    CompanyFileSet files;
    // Cleaning drops a trailing slash, which would leave fileName() empty below: "/data/A1/"
    // becomes "/data/A1", named "A1".
    files.folderPath = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    files.folderName = QFileInfo(files.folderPath).fileName();
    return files;
}

} // namespace db
