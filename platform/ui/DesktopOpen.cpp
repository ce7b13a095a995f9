#include "platform/ui/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ui {

namespace {

constexpr int kQueryWaitMs = 5000;

// The desktop's answers of this run. Asking takes seconds on some desktops,
// so each type is asked about once a run, the first time ahead of the file's
// opening where it can be, and the answer holds until the program ends.
struct DesktopAnswers {
    QHash<QString, bool> answered;              // MIME type: whether the desktop names an installed application
    QHash<QString, QPointer<QProcess>> pending; // questions not answered yet
};

DesktopAnswers& answers()
{
    static DesktopAnswers known;
    return known;
}

QString mimeTypeOf(const QString& fileName)
{
    return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
}

// The file of the desktop entry `id` ("vendor-app.desktop") in `folder` or
// below it, where each dash of the id may stand for a subfolder
// ("vendor/app.desktop").
QString entryIn(const QDir& folder, const QString& id)
{
    if (const QString file = folder.filePath(id); QFileInfo(file).isFile())
        return file;
    for (qsizetype dash = id.indexOf(u'-', 1); dash > 0; dash = id.indexOf(u'-', dash + 1)) {
        const QDir vendor(folder.filePath(id.left(dash)));
        if (!vendor.exists())
            continue;
        if (const QString file = entryIn(vendor, id.mid(dash + 1)); !file.isEmpty())
            return file;
    }
    return {};
}

// The desktop entry of the application `id`: the first found in the
// "applications" folders of the user's data folder and the system's.
QString entryFile(const QString& id)
{
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        if (const QString file = entryIn(QDir(folder), id); !file.isEmpty())
            return file;
    return {};
}

// The program that must be there for the entry's application to run: its
// TryExec where it has one, otherwise the first word of its Exec. Only the
// [Desktop Entry] group describes the application; the groups after it
// describe its actions.
QString entryProgram(const QString& entry)
{
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (const qsizetype equals = line.indexOf(u'='); inEntry && equals > 0 && !line.startsWith(u'#'))
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    if (const QString tryExec = keys.value(QStringLiteral("TryExec")); !tryExec.isEmpty())
        return tryExec;
    return QProcess::splitCommand(keys.value(QStringLiteral("Exec"))).value(0);
}

// Whether the application the desktop named is installed: a default the
// desktop keeps after its program was removed still names it, and its
// opener then fails unseen.
bool isInstalled(const QString& application)
{
    const QString program = entryProgram(entryFile(application));
    return !program.isEmpty() && !QStandardPaths::findExecutable(program).isEmpty();
}

// Starts asking the desktop for the default application of the type, unless
// the answer is known or on its way; the answer comes with the process's end.
void ask(const QString& mimeType)
{
    DesktopAnswers& known = answers();
    if (known.answered.contains(mimeType) || known.pending.value(mimeType))
        return;
    auto* query = new QProcess(QCoreApplication::instance());
    known.pending.insert(mimeType, query);
    const auto done = [query, mimeType] {
        answers().pending.remove(mimeType);
        query->deleteLater();
    };
    QObject::connect(
        query, &QProcess::finished, query, [query, mimeType, done](int exitCode, QProcess::ExitStatus status) {
            answers().answered.insert(
                mimeType, status == QProcess::NormalExit && exitCode == 0 &&
                              isInstalled(QString::fromLocal8Bit(query->readAllStandardOutput()).trimmed()));
            done();
        });
    QObject::connect(query, &QProcess::errorOccurred, query, [mimeType, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        answers().answered.insert(mimeType, false);
        done();
    });
    query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
}

// Whether the desktop names an installed application for the type. The
// opener starts whether or not one is, and then nothing shows, so this is
// asked first; an answer asked for ahead is waited for only as long as it
// still takes.
bool desktopHasApplicationFor(const QString& mimeType)
{
    const bool answered = answers().answered.contains(mimeType);
    ask(mimeType);
    if (answered)
        return answers().answered.value(mimeType);
    if (const QPointer<QProcess> query = answers().pending.value(mimeType);
        query && !query->waitForFinished(kQueryWaitMs)) {
        query->kill();
        query->waitForFinished(kQueryWaitMs);
    }
    return answers().answered.value(mimeType);
}

} // namespace

void askDesktopAhead(const QString& fileName)
{
    ask(mimeTypeOf(fileName));
}

void forgetDesktopAnswers()
{
    DesktopAnswers& known = answers();
    for (const QPointer<QProcess>& query : std::as_const(known.pending)) {
        if (!query)
            continue;
        query->disconnect();
        query->kill();
        query->waitForFinished(kQueryWaitMs);
        query->deleteLater();
    }
    known = {};
}

bool openWithDesktop(const QString& path)
{
    if (!QFile::exists(path) || !desktopHasApplicationFor(mimeTypeOf(path)))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace ui
