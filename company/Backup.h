#pragma once
// Backup of a company: its folder under Data is copied, with every file, into a
// target folder (the program's BackupDB or a folder the user chose), where it
// arrives under its own name. Files already at the target are replaced, files
// only the target holds stay (notes put beside the copy), but for database
// files and SQLite's journals: the copy's database files are the company's
// alone, each as it stood at one moment for them all (another copy of the
// program may be writing), and no journal goes with them. The copied folder and
// files are owner-only, but in a target the clerks of the company's group
// share, where they keep what the originals give the group.
//
// A backup is one set: restoring files of two backups together would give a
// company whose files disagree. The set is therefore copied into a hidden
// folder beside the earlier copy and takes its place in one step only once
// every file is copied and on the disk; a failure leaves the earlier copy as it
// was and removes the hidden folder. What a backup stopped part-way (the
// program killed, the computer off) left there is cleared by the next backup
// of the company: an earlier copy it had moved aside goes back to its place,
// its partial copy is removed.

#include "common/Refusal.h"

#include <QString>

#include <functional>

namespace company {

class Backup {
public:
    // The folder a backup goes to unless the user chooses another.
    static QString defaultTarget();

    // The refusal of `folder` as the target, saying why it cannot take a
    // backup (it is missing, or no file can be made in it), as a failed backup
    // says; none when it can.
    static MaybeRefusal targetRefusal(const QString& folder);

    // What a backup tells as it goes, for its progress window: the line of
    // the step it is at and how far the bar stands, at `done` of `count`.
    using Progress = std::function<void(const QString& line, int done, int count)>;

    // Copies Data/<folderName> to <target>/<folderName>. The target folder must
    // exist; nothing is created outside it. False when the copy cannot be
    // carried out, with why in `failure` when given. Tells `progress`, when
    // given, of each step: the database files' copying by the megabytes
    // copied, the check of each copy by its file, then the copying of the
    // folder's other files by their number; the bar counts the database
    // files' bytes twice, as they are copied and as their copies are checked.
    static bool copyCompany(const QString& folderName, const QString& target, QString* failure = nullptr,
                            const Progress& progress = {});

    // "OK" of the backup dialog with the chosen company ("" for none): asks,
    // closes the open company first when it is the one chosen, copies, and
    // reports a failure with why. True when the backup was made and the dialog
    // closes.
    static bool run(const QString& folderName, const QString& target);
};

} // namespace company
