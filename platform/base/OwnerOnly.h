#pragma once
// Company files hold families, disabilities and wages, so every file the
// program writes with personal data (databases, backup copies, compaction
// work files, report PDFs, workbooks) and every folder it creates for them are
// kept readable by their owner alone: files 0600, folders 0700, whatever the
// umask. Where the clerks of a group share the company in a folder set up for
// the group (its files take the folder's group), the files made there in the
// place of the company's files, or as copies of them, keep what the company's
// files give that group (sharedGroupRights).

#include <QString>

#include <sys/types.h>

namespace owneronly {

// Creates `path` as an empty owner-only file. False when it exists already or
// cannot be created.
bool createFile(const QString& path);

// Makes an existing file owner-only (0600), or a folder (0700). False when the
// mode cannot be set.
bool apply(const QString& path);

// Makes `path` ready to be written by a writer that keeps the mode of the
// file it truncates: creates it empty and owner-only when missing, else makes
// it owner-only. False when it can be neither.
bool prepareFile(const QString& path);

// Creates `path` with its missing parent folders, each owner-only, and makes
// the folder itself owner-only. Folders that were there already keep their
// mode, but for `path` itself. False when it cannot be created or a mode
// cannot be set.
bool makeFolder(const QString& path);

// makeFolder, where the folders made and `path` itself give their group
// `groupRights` (sharedGroupRights) besides. A `path` another clerk of the
// group made, whose mode only its owner may set, is taken as it stands where
// it is closed to others and this user may write into it.
bool makeSharedFolder(const QString& path, mode_t groupRights);

// The rights a file or folder made in `folder` in the place of, or as a copy
// of, `original` gives its group: those `original` gives its group where
// `folder` is shared with that group (the group may write into it, and what
// is made in it takes its group: the setgid bit), else none.
mode_t sharedGroupRights(const QString& folder, const QString& original);

// Makes an existing file or folder owner-only, with the group's `groupRights`
// (sharedGroupRights) besides. False when the mode cannot be set.
bool applyShared(const QString& path, mode_t groupRights);

} // namespace owneronly
