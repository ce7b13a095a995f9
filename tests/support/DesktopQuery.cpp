#include "tests/support/DesktopQuery.h"

#include "platform/ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

DesktopQuery::DesktopQuery(const QString& mimeType, const QByteArray& answer, const QByteArray& delay)
    : m_path(qgetenv("PATH"))
{
    QFile file(m_dir.filePath(QStringLiteral("xdg-mime")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Programs by their full path: PATH holds none.
    file.write("#!/bin/sh\n/bin/sleep " + delay + "\necho \"$3\" >> '" +
               QFile::encodeName(m_dir.filePath(QStringLiteral("asked"))) + "'\n[ \"$1 $2 $3\" = \"query default " +
               mimeType.toUtf8() + "\" ] || exit 1\necho '" + answer + "'\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_dir.path()));
    ui::forgetDesktopAnswers();
}

DesktopQuery::~DesktopQuery()
{
    qputenv("PATH", m_path);
    ui::forgetDesktopAnswers();
}

int DesktopQuery::asked() const
{
    QFile file(m_dir.filePath(QStringLiteral("asked")));
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

OpenedFiles::OpenedFiles()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

OpenedFiles::~OpenedFiles()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

QStringList OpenedFiles::files() const
{
    QStringList files;
    for (const QUrl& url : m_opened)
        files << url.toLocalFile();
    return files;
}

void OpenedFiles::open(const QUrl& url)
{
    m_opened.append(url);
}

} // namespace testsupport
