#include "platform/base/FileMark.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filemark {

namespace {

// Past the end of any SQLite database (at most 2^48 bytes), and away from the
// bytes SQLite locks.
constexpr off_t kMarkByte = off_t(1) << 62;

// The region of the mark on `fd`, for a lock of `type`.
struct flock markRegion(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kMarkByte;
    range.l_len = 1;
    return range;
}

// A mark on `fd`: 0, kTakenElsewhere or the system's error number.
int lock(int fd, Mark::Kind kind)
{
    struct flock range = markRegion(kind == Mark::Sole ? F_WRLCK : F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0)
        return 0;
    return errno == EAGAIN || errno == EACCES ? Mark::kTakenElsewhere : errno;
}

// Whether `fd` is still the file that `path` names: work that replaces the
// file may have renamed another over it between the opening and the lock.
bool namesTheSameFile(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

Mark::~Mark()
{
    release();
}

Mark::Mark(Mark&& other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

Mark& Mark::operator=(Mark&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void Mark::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool Mark::heldElsewhere(const QString& path)
{
    // A folder opens only for reading, which takes no sole mark: the system
    // is asked instead whether one could be taken.
    Mark opened;
    opened.m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (opened.m_fd < 0)
        return false;
    struct flock range = markRegion(F_WRLCK);
    return ::fcntl(opened.m_fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

int Mark::take(const QString& path, Kind kind, Mark& mark)
{
    mark.release();
    const QByteArray name = QFile::encodeName(path);
    // A file replaced while it was being marked is marked anew; a file
    // replaced again and again is taken for one in use.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Mark opened;
        opened.m_fd = ::open(name.constData(), (kind == Sole ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        if (opened.m_fd < 0)
            return errno;
        if (const int error = lock(opened.m_fd, kind))
            return error;
        if (namesTheSameFile(opened.m_fd, name)) {
            mark = std::move(opened);
            return 0;
        }
    }
    return kTakenElsewhere;
}

} // namespace filemark
