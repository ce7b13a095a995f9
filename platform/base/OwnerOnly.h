#pragma once
// Company files hold families, disabilities and wages, so the files the
// program writes for a company (databases, backup copies, compaction work
// files) and their folders are kept readable by their owner alone: files
// 0600, folders 0700.

#include <QString>

namespace owneronly {

// Creates `path` as an empty owner-only file. False when it exists already or
// cannot be created.
bool createFile(const QString& path);

// Makes an existing file owner-only (0600), or a folder (0700). False when the
// mode cannot be set.
bool apply(const QString& path);

// Creates `path` with its missing parent folders and makes the folder itself
// owner-only. False when it cannot be created or its mode cannot be set.
bool makeFolder(const QString& path);

} // namespace owneronly
