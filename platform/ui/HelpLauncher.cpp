/*
 * Opens help files in an external viewer and ends the viewer processes it started. A file name is
 * resolved in the help folder, checked for existence and handed to the installed viewer or, with
 * none set, to the desktop viewer, which keeps one process per path. The folder override and both
 * viewers live in function-local statics shared by all calls.
 */
#include "platform/ui/HelpLauncher.h"

#include "platform/ui/DesktopOpen.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace ui::help {
namespace {

const QString kTitle = QStringLiteral("ヘルプ");

const QString kXchm = QStringLiteral("xchm");
const QString kKchmviewer = QStringLiteral("kchmviewer");

// Starts a CHM viewer found on PATH, one process per help file: a new topic
// of a file that is already shown replaces its window. Without such a viewer
// the desktop's application for the file opens it, where the desktop names
// one (its opener starts anyway, and then nothing shows); those windows are
// not ours to close.
class DesktopViewer : public Viewer {
public:
    bool open(const Request& request) override
    {
        // The earlier viewer of this file goes first, so its window is gone even if the new start
        // fails.
        close(request.path);
        if (const QString xchm = QStandardPaths::findExecutable(kXchm); !xchm.isEmpty())
            return start(request.path, xchm, xchmArguments(request));
        // Only xchm is passed the context id; here the path is the sole argument.
        if (const QString kchm = QStandardPaths::findExecutable(kKchmviewer); !kchm.isEmpty())
            return start(request.path, kchm, {request.path});
        return openWithDesktop(request.path);
    }

    void closeAll() override
    {
        // keys() returns a copy, so close() can take entries out of the map during the loop.
        for (const QString& path : m_viewers.keys())
            close(path);
    }

private:
    static QStringList xchmArguments(const Request& request)
    {
        if (request.contextId)
            return {QStringLiteral("--contextid=%1").arg(*request.contextId), request.path};
        return {request.path};
    }

    bool start(const QString& path, const QString& program, const QStringList& arguments)
    {
        auto* process = new QProcess(QCoreApplication::instance());
        process->start(program, arguments);
        if (!process->waitForStarted()) {
            delete process;
            return false;
        }
        // Once finished, the process object is deleted from the event loop, which nulls the
        // QPointer in the map; the entry itself stays until close() or the next start for that
        // path.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        m_viewers.insert(path, process);
        return true;
    }

    void close(const QString& path)
    {
        QPointer<QProcess> process = m_viewers.take(path);
        if (!process || process->state() == QProcess::NotRunning)
            return;
        // Blocks for up to two seconds to let the viewer end by itself before it is killed.
        process->terminate();
        if (!process->waitForFinished(2000))
            process->kill();
    }

    QMap<QString, QPointer<QProcess>> m_viewers;
};

DesktopViewer& desktopViewer()
{
    static DesktopViewer viewer;
    return viewer;
}

Viewer*& installedViewer()
{
    static Viewer* viewer = nullptr;
    return viewer;
}

Viewer& viewer()
{
    Viewer* installed = installedViewer();
    return installed ? *installed : desktopViewer();
}

std::optional<QString>& folderOverride()
{
    static std::optional<QString> folder;
    return folder;
}

} // namespace

QString folder()
{
    return folderOverride().value_or(QCoreApplication::applicationDirPath());
}

void setFolder(const QString& folder)
{
    folderOverride() = folder;
}

void resetFolder()
{
    folderOverride().reset();
}

void open(const QString& file, std::optional<int> contextId)
{
    const QString path = QDir(folder()).filePath(file);
    if (!QFileInfo(path).isFile()) {
        message(QStringLiteral("ヘルプファイル「%1」が見つかりません。").arg(file), kTitle, Icon::Exclamation);
        return;
    }
    if (!viewer().open(Request{file, path, contextId}))
        message(
            QStringLiteral(
                "ヘルプファイル「%1」を開けません。\nヘルプを表示するプログラムがインストールされているか確かめてください。")
                .arg(file),
            kTitle, Icon::Exclamation);
}

void askDesktopAhead()
{
    // Either viewer is preferred to the desktop, whose answer matters only when both are missing.
    // The call needs its ui:: because the plain name finds this function.
    if (QStandardPaths::findExecutable(kXchm).isEmpty() && QStandardPaths::findExecutable(kKchmviewer).isEmpty())
        ui::askDesktopAhead(QStringLiteral("help.chm")); // the type of every help file
}

void closeAll()
{
    viewer().closeAll();
}

void setViewer(Viewer* viewer)
{
    // The pointer is not owned, so the viewer must outlive its use here. Windows opened by the
    // previous viewer stay open, and closeAll() no longer reaches them.
    installedViewer() = viewer;
}

} // namespace ui::help
