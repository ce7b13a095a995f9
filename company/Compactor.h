#pragma once
// Compaction of a company's database files: each file is rebuilt into a work
// file beside it (its path + "wk"), which then replaces the file in one rename,
// so that a failure at any step leaves the original file as it was. The work
// file, and so the compacted file, is owner-only, but in a folder the clerks of
// a group share, where it keeps what the original gives the group.

#include <QString>
#include <QStringList>

#include <functional>

namespace company {

// The work file the database file `path` is rebuilt into, beside it.
inline QString compactionWorkFile(const QString& path)
{
    return path + QStringLiteral("wk");
}

struct CompactionOutcome {
    enum Kind {
        Compacted,
        WorkFileLeft, // a work file of an earlier run is in the way and cannot be removed
        Failed
    };
    QString path;
    Kind kind = Compacted;
    QString reason; // why it failed, in the user's words

    QString workFile() const { return compactionWorkFile(path); }
};

class Compactor {
public:
    // The company's database files that exist, in the order they are
    // compacted: 基本db, 賃金db, 評価db, 賞与db, Hydcdb, Compdb.
    static QStringList companyFiles(const QString& folderName);

    // How far the compaction of a file is, in thousandths: its rebuilt file's
    // size against the pages the file holds in use, told as it grows. The
    // rebuilt file comes out about as large; the last thousandth is left for
    // its replacing the file.
    using Progress = std::function<void(int permille)>;
    static constexpr int kPermille = 1000;

    // Compacts one file. A file that a connection has open, in this copy of
    // the program or another, fails as in use and stays as it was.
    static CompactionOutcome compactFile(const QString& path, const Progress& progress = {});

    // "最適化" of the compaction dialog with the chosen company ("" for none):
    // asks, closes the open company first when it is the one chosen, compacts
    // every file in order, each under a progress window, with a message for
    // each; a failed file does not stop the others. True when the dialog closes; a
    // folder without database files is told and leaves it open.
    static bool compactCompanyFiles(const QString& folderName);
};

} // namespace company
