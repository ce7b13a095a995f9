#include "company/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace company {

namespace {

// Forces a file (or a folder's entries) to disk: 0, or the error number.
int syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return synced;
}

} // namespace

int replaceFile(const QString& work, const QString& path)
{
    // The new file must be on disk before it takes the old one's name.
    if (const int error = syncToDisk(work))
        return error;
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0)
        return errno;
    syncToDisk(QFileInfo(path).absolutePath());
    return 0;
}

} // namespace company
