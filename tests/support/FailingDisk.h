#pragma once
// A disk that fails on demand: while a FailingDisk lives, every database file
// SQLite opens goes through it, and once fail() is called every write (and
// sync) answers the given SQLite result code, as a broken or full disk does.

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
    void heal() { fail(SQLITE_OK); }
};

} // namespace testsupport
