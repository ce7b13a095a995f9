#pragma once
// Opening a company after the user confirmed it: panel 3 takes the folder name,
// the links of the evaluation file are refreshed in three passes, the one
// connection opens, Kaisyamei holds the folder name and the evaluation file has
// its indexes.

#include "company/IndexBuilding.h"

#include <QString>

namespace company {

struct OpenOutcome {
    enum Kind {
        Opened,
        LinkFailed, // message holds "<table> : <description>"; the program ends
        Failed      // message holds the error's description
    };
    Kind kind = Opened;
    QString message;
};

class CompanyOpener {
public:
    // Opens the company of Data/<folderName> on shell::companyConnection().
    // On any failure the connection is closed again and no company is open.
    // Without a runner the index building tells nobody. Any thread may open
    // while the program's thread waits (the panels hear of it by signals).
    static OpenOutcome open(const QString& folderName, const IndexBuildRunner& runBuild = {});

    // Creates Kaisyamei when the evaluation file lacks it and makes its one
    // row hold the folder name (left alone when it holds it already).
    static void ensureKaisyamei(const QString& folderName);

    // Adds the evaluation file's secondary indexes that it lacks and drops the
    // retired ones, all in one transaction (buildIndexes), through `runBuild`
    // when there is an index to make; then gives the memory of the building
    // back to the system.
    static void ensureIndexes(const IndexBuildRunner& runBuild = {});
};

} // namespace company
