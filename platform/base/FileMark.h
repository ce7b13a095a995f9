#pragma once
// Marks that tell every copy of the program (another program folder whose Data
// is the same folder, on this computer or another) that a company file is in
// use. A copy that has a company open holds a shared mark on each of its
// database files while it is open; work that replaces a file wholesale takes
// the file's sole mark first and leaves a file another copy marks as it was,
// since that copy would go on writing into the file it replaced.
//
// A folder can carry a shared mark too (work that fills a folder marks it, so
// that another copy leaves it alone), which heldElsewhere tells of.
//
// A mark is a lock of the open file description (F_OFD_SETLK) on one byte far
// past the end of any database file. SQLite's own locks are POSIX locks on
// bytes near 1 GiB: the mark neither blocks them nor is released when SQLite
// closes one of its descriptors of the file. flock() is not used: on network
// file systems it becomes a lock of the whole file, which would block the
// other copy's SQLite.

#include <QString>

namespace filemark {

class Mark {
public:
    enum Kind {
        InUse, // shared: any number of copies may hold it
        Sole   // excludes every other mark
    };

    // The error `take` returns when another holds a mark that excludes this one.
    static constexpr int kTakenElsewhere = -1;

    Mark() = default;
    ~Mark();
    Mark(Mark&& other) noexcept;
    Mark& operator=(Mark&& other) noexcept;
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

    // Takes the mark on the file `path` names now, without waiting, and
    // holds it in `mark` (whatever it held is let go). 0 when taken;
    // kTakenElsewhere; else the system's error number of opening or locking
    // the file (a sole mark needs the file open for writing).
    static int take(const QString& path, Kind kind, Mark& mark);

    // Whether another holds a mark of either kind on the file or folder `path`
    // names now (a mark this Mark holds counts as another's too). False when
    // the file cannot be looked at.
    static bool heldElsewhere(const QString& path);

    void release();

private:
    int m_fd = -1;
};

} // namespace filemark
