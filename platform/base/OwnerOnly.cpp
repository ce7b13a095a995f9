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
    return applyShared(path, 0);
}

mode_t sharedGroupRights(const QString& folder, const QString& original)
{
    struct stat place {};
    struct stat source {};
    if (::stat(QFile::encodeName(folder).constData(), &place) != 0 ||
        ::stat(QFile::encodeName(original).constData(), &source) != 0)
        return 0;
    const bool shared = (place.st_mode & S_ISGID) && (place.st_mode & S_IWGRP) && place.st_gid == source.st_gid;
    return shared ? source.st_mode & S_IRWXG : 0;
}

bool applyShared(const QString& path, mode_t groupRights)
{
    const bool folder = QFileInfo(path).isDir();
    mode_t mode = (folder ? S_IRWXU : (S_IRUSR | S_IWUSR)) | (groupRights & S_IRWXG);
    // A shared folder keeps handing its group on to what is made in it.
    if (folder && (mode & S_IRWXG))
        mode |= S_ISGID;
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool prepareFile(const QString& path)
{
    return QFileInfo::exists(path) ? apply(path) : createFile(path);
}

bool makeFolder(const QString& path)
{
    return makeSharedFolder(path, 0);
}

namespace {

// Whether `path` is a folder of another user, closed to others, that this
// user may write into.
bool usableFolderOfAnother(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid != ::geteuid() &&
           (info.st_mode & S_IRWXO) == 0 && ::access(name.constData(), W_OK | X_OK) == 0;
}

} // namespace

bool makeSharedFolder(const QString& path, mode_t groupRights)
{
    // The folders to create, from the outermost missing one inwards.
    QStringList missing;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && !QFileInfo(folder).isDir())
            return false;
        if (!applyShared(folder, groupRights))
            return false;
    }
    return QFileInfo(path).isDir() && (applyShared(path, groupRights) || usableFolderOfAnother(path));
}

} // namespace owneronly
