#pragma once
// The links of an evaluation file: the table that lists them, their connect
// strings, and the refresh that re-points them at a company's files.

#include <QString>
#include <QStringList>

namespace db {

// The table in the evaluation file that holds its links: one row per linked
// table with its name and connect string ";DATABASE=<path>;PWD=wisperunb;".
inline constexpr const char* kLinkTable = "MSysLinks";
inline constexpr const char* kPassword = "wisperunb";
QString linkConnectString(const QString& targetPath);
// The path in a connect string of the form above ("" when it has none).
QString connectStringPath(const QString& connect);

// Link maintenance on an evaluation file, a pass per link group.
struct LinkRefreshResult {
    bool ok = true;
    QString errorText; // "<table> : <description>" after a failure, else ""
};
// Points every link of the file at `target` when its connect string starts with
// ";DATABASE=" or "MS Access;", and refreshes the links whose names are in
// `group`: a refresh checks that the target file holds that table and stores
// the new connect string. Stops at the first group table that fails; links
// refreshed before it keep their new target. Links outside the group keep
// their old connect string. Throws DbError when the file itself cannot be used.
LinkRefreshResult refreshLinks(const QString& evaluationFile, const QString& target, const QStringList& group);

} // namespace db
