#include "company/FileReplace.h"

#include "platform/base/SavedFile.h"

#include <QFileInfo>

namespace company {

int replaceFile(const QString& work, const QString& path)
{
    // The new file is on disk before it takes the old one's name, and the
    // folder's entry after.
    if (const int error = savedfile::replaceWith(work, path))
        return error;
    return savedfile::syncFolder(QFileInfo(path).absolutePath());
}

} // namespace company
