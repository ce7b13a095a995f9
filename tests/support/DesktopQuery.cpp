/*
 * Replaces the desktop around the program by environment variables and a shell script. The
 * constructor writes the script and redirects the variables, saving their old values, and the
 * destructor restores them; both drop the answers the program has remembered. OpenedFiles works
 * apart from this, catching file URLs inside Qt.
 */
#include "tests/support/DesktopQuery.h"

#include "platform/ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testsupport {

DesktopQuery::DesktopQuery(const QString& mimeType, const QByteArray& answer, const QByteArray& delay)
{
    // The script sleeps, notes the file type in "asked", then fails unless it was called as "query
    // default" with the expected type. The note follows the sleep, so asked() does not count a
    // query still waiting.
    QFile file(m_dir.filePath(QStringLiteral("xdg-mime")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Programs by their full path: PATH holds none.
    file.write("#!/bin/sh\n/bin/sleep " + delay + "\necho \"$3\" >> '" +
               QFile::encodeName(m_dir.filePath(QStringLiteral("asked"))) + "'\n[ \"$1 $2 $3\" = \"query default " +
               mimeType.toUtf8() + "\" ] || exit 1\necho '" + answer + "'\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    set("PATH", QFile::encodeName(m_dir.path()));
    set("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
    // The machine's data folders stay after the query's own, for the file
    // types' database they hold.
    set("XDG_DATA_DIRS",
        QFile::encodeName(m_dir.filePath(QStringLiteral("share"))) + ':' +
            qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")).toUtf8());
    ui::forgetDesktopAnswers();
}

DesktopQuery::~DesktopQuery()
{
    // Variables that were unset are removed again rather than left empty.
    for (const auto& [name, value] : std::as_const(m_variables))
        value ? qputenv(name, *value) : qunsetenv(name);
    ui::forgetDesktopAnswers();
}

void DesktopQuery::set(const char* name, const QByteArray& value)
{
    // The name is kept as a pointer, so it must outlive this object, as a string literal does.
    m_variables.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    qputenv(name, value);
}

QString DesktopQuery::folder() const
{
    return m_dir.path();
}

void DesktopQuery::addEntry(const QString& path, const QByteArray& text)
{
    const QString file = m_dir.filePath(path);
    // Creates the missing folders on the way, such as "share/applications".
    EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile entry(file);
    EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(text);
}

void DesktopQuery::addProgram(const QString& name, bool executable)
{
    QFile program(m_dir.filePath(name));
    EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner |
                           (executable ? QFile::ExeOwner : QFile::Permissions()));
}

int DesktopQuery::asked() const
{
    QFile file(m_dir.filePath(QStringLiteral("asked")));
    // The script creates the file at its first query; until then the count is 0.
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

OpenedFiles::OpenedFiles()
{
    // Qt calls the handler by its name, so open must remain a slot that takes a QUrl.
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
