#pragma once
// The permission bits of a file or folder, for checking who may read it.

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace testsupport {
// The mode's permission bits (e.g. 0600); 0 when the path cannot be read.
mode_t fileMode(const QString& path);
// Every file and folder below `folder` (itself included) whose mode is not
// 0600 for a file or 0700 for a folder, as "path mode" lines.
QStringList notOwnerOnly(const QString& folder);
} // namespace testsupport
