#pragma once
// A database file damaged as a disk error damages one: a page overwritten
// with garbage while the file's header still says SQLite.

#include <QString>

namespace testsupport {

// Overwrites the first page of `table` in the database file `file`.
void overwriteFirstPageOf(const QString& file, const QString& table);

} // namespace testsupport
