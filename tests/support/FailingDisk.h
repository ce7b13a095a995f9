#pragma once
// A disk that fails on demand: while a FailingDisk lives, every database file
// SQLite opens (temporary files too) goes through it, and once fail() is
// called every write (and sync) answers the given SQLite result code, as a
// broken disk does; once leaveRoom() is called it fills up as a real disk
// does: a write that would grow the files past the room left answers
// SQLITE_FULL, while overwriting, truncating and deleting still work. A file
// named by openReadOnly() opens read-only, as the system opens a file the user
// may not write, even for root.

#include <QString>

#include <sqlite3.h>

namespace testsupport {

class FailingDisk {
public:
    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // From now on writes answer `code` (SQLITE_IOERR_WRITE, SQLITE_FULL, ...).
    void fail(int code);
    void heal();

    // From now on the files may grow by `bytes` in all; cutting a file or
    // deleting one gives its room back.
    void leaveRoom(sqlite3_int64 bytes);

    // From now on the database file `path` opens read-only.
    void openReadOnly(const QString& path);
};

} // namespace testsupport
