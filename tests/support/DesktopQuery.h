#pragma once
// The desktop's side of opening a file with its application, for tests: a
// stand-in for "xdg-mime", which the program asks for the default application
// of a file type, and the files the program hands to the desktop to open.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace testsupport {

// While it lives, PATH is one folder whose "xdg-mime" answers a query for the
// default application of `mimeType` with `answer` ("" names none) after
// `delay` (a sleep's argument), and notes each query; no other program is
// found on PATH (a help viewer of the machine's, say). The program forgets
// the earlier desktop's answers.
class DesktopQuery {
public:
    DesktopQuery(const QString& mimeType, const QByteArray& answer, const QByteArray& delay = "0");
    ~DesktopQuery();
    DesktopQuery(const DesktopQuery&) = delete;
    DesktopQuery& operator=(const DesktopQuery&) = delete;

    // How many times the desktop was asked, once it answered.
    int asked() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// While it lives, the files the program hands to the desktop to open are
// noted here instead of opened.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles();
    ~OpenedFiles() override;

    QStringList files() const;

public Q_SLOTS:
    void open(const QUrl& url);

private:
    QList<QUrl> m_opened;
};

} // namespace testsupport
