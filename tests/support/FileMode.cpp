/*
 * Reads permission bits with stat and lists what in a folder tree strays from owner-only access.
 */
#include "tests/support/FileMode.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace testsupport {

mode_t fileMode(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // The mask drops the file type: 0100600 becomes 0600.
    return info.st_mode & 07777;
}

QStringList notOwnerOnly(const QString& folder)
{
    QStringList wrong;
    QStringList paths{folder};
    // Without Hidden, dot files would go unchecked.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString& path : paths) {
        const mode_t expected = QFileInfo(path).isDir() ? 0700 : 0600;
        // Written in octal, so a file of mode 0644 ends in " 644".
        if (fileMode(path) != expected)
            wrong << path + QStringLiteral(" %1").arg(fileMode(path), 0, 8);
    }
    return wrong;
}

} // namespace testsupport
