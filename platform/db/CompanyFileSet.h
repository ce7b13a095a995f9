#pragma once
// The database files of one company folder.

#include <QString>

namespace db {

// The files of one company: <folder>/<name><suffix>.
struct CompanyFileSet {
    QString folderPath; // full path of the company folder
    QString folderName; // the company's key, the folder's own name

    QString evaluation() const; // <name>評価db.mdb
    QString basic() const;      // <name>基本db.mdb
    QString competency() const; // <name>Compdb.mdb
    QString viewpoint() const;  // <name>Hydcdb.mdb
    QString wage() const;       // <name>賃金db.mdb (optional)
    QString bonus() const;      // <name>賞与db.mdb (optional)
    static CompanyFileSet inFolder(const QString& folderPath);
};

} // namespace db
