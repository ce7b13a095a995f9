#include "company/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace company {

namespace {

// Forces a file (or a folder's entries) to disk; false when it cannot.
bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool replaceFile(const QString& work, const QString& path)
{
    // The new file must be on disk before it takes the old one's name.
    if (!syncToDisk(work) || std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    syncToDisk(QFileInfo(path).absolutePath());
    return true;
}

} // namespace company
