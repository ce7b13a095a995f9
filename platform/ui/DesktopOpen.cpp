#include "platform/ui/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace ui {

namespace {

constexpr int kQueryWaitMs = 5000;

// The desktop's answers of this run. Asking takes seconds on some desktops,
// so each type is asked about once a run, the first time ahead of the file's
// opening where it can be, and the answer holds until the program ends.
struct DesktopAnswers {
    QHash<QString, bool> answered;              // MIME type: whether the desktop names an application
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
    QObject::connect(query, &QProcess::finished, query,
                     [query, mimeType, done](int exitCode, QProcess::ExitStatus status) {
                         answers().answered.insert(mimeType, status == QProcess::NormalExit && exitCode == 0 &&
                                                                 !query->readAllStandardOutput().trimmed().isEmpty());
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

// Whether the desktop names an application for the type. The opener starts
// whether or not one is named, and then nothing shows, so this is asked
// first; an answer asked for ahead is waited for only as long as it still
// takes.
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
