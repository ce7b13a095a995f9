#include "platform/base/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace owneronly {

bool createFile(const QString& path)
{
    // The mode is given at creation, so the file is never readable by others.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // The umask may have taken bits away that the owner needs.
    const bool owned = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    return owned;
}

bool apply(const QString& path)
{
    const mode_t mode = QFileInfo(path).isDir() ? S_IRWXU : (S_IRUSR | S_IWUSR);
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool prepareFile(const QString& path)
{
    return QFileInfo::exists(path) ? apply(path) : createFile(path);
}

bool makeFolder(const QString& path)
{
    // The folders to create, from the outermost missing one inwards.
    QStringList missing;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && !QFileInfo(folder).isDir())
            return false;
        if (!apply(folder))
            return false;
    }
    return QFileInfo(path).isDir() && apply(path);
}

} // namespace owneronly
