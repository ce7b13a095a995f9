#pragma once
// The last step of work that rewrites a company file through a side file (a
// backup copy, a compacted database): the side file takes the file's name in
// one rename, so that the file is either the old one or the complete new one.

#include <QString>

namespace company {

// Forces `work` to disk, renames it to `path` (replacing what is there) and
// forces the folder's entry to disk. 0, or the system's error number when the
// file could not be synced or renamed (`work` then stays where it is and
// `path` is as it was), or when the disk failed as the folder's entry was
// forced to it (`path` is then the new file, which a power cut may undo).
int replaceFile(const QString& work, const QString& path);

} // namespace company
