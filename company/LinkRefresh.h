#pragma once
// The link refresh run at every company opening: three passes over the links
// of the evaluation file, each re-pointing every link at the pass's target and
// refreshing the links of one group.

#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace company {

struct LinkPass {
    QString target;    // full path of the file the pass points the links at
    QStringList group; // the tables whose links the pass refreshes
};

// The passes in their order: the competency, viewpoint and basic groups.
QVector<LinkPass> linkPasses(const db::CompanyFileSet& files);

// One pass. False at the first group table whose refresh fails; then
// LinkErrorText holds "<table> : <description>", else "".
bool refreshLinkedTables(const QString& evaluationFile, const LinkPass& pass, QString& LinkErrorText);

// The three passes; stops at the first failed one.
db::LinkRefreshResult refreshCompanyLinks(const db::CompanyFileSet& files);

} // namespace company
