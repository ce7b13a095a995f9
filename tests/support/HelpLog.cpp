/*
 * Takes the help viewer's place while it lives, keeping each request in order; the destructor
 * withdraws the viewer and resets the folder.
 */
#include "tests/support/HelpLog.h"

#include <QDir>
#include <QFile>

namespace testsupport {

HelpLog::HelpLog()
{
    ui::help::setFolder(m_folder.path());
    ui::help::setViewer(this);
}

HelpLog::~HelpLog()
{
    ui::help::setViewer(nullptr);
    ui::help::resetFolder();
}

void HelpLog::provide(const QString& file)
{
    QFile f(QDir(m_folder.path()).filePath(file));
    // Opening for writing is enough to create the file.
    f.open(QIODevice::WriteOnly);
}

bool HelpLog::open(const ui::help::Request& request)
{
    m_opened.append(request);
    return true;
}

} // namespace testsupport
