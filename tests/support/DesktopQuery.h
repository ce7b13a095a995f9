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

#include <optional>
#include <utility>

namespace testsupport {

// While it lives, PATH is one folder, folder(), whose "xdg-mime" answers a
// query for the default application of `mimeType` with `answer` ("" names
// none) after `delay` (a sleep's argument), and notes each query; no other
// program is found on PATH (a help viewer of the machine's, say) but those
// added. The desktop's data folders are "home" (XDG_DATA_HOME) and "share"
// in folder(), ahead of the machine's (XDG_DATA_DIRS), which hold the file
// types' database. The program forgets the earlier desktop's answers.
class DesktopQuery {
public:
    DesktopQuery(const QString& mimeType, const QByteArray& answer, const QByteArray& delay = "0");
    ~DesktopQuery();
    DesktopQuery(const DesktopQuery&) = delete;
    DesktopQuery& operator=(const DesktopQuery&) = delete;

    QString folder() const;
    // Writes a desktop entry of the text at `path` in folder(), e.g.
    // "share/applications/calc.desktop".
    void addEntry(const QString& path, const QByteArray& text);
    // Puts a program of the name on PATH; one not `executable` is a file of
    // the name that cannot run.
    void addProgram(const QString& name, bool executable = true);
    // How many times the desktop was asked, once it answered.
    int asked() const;

private:
    // Sets the variable while the query lives.
    void set(const char* name, const QByteArray& value);

    QTemporaryDir m_dir;
    QList<std::pair<const char*, std::optional<QByteArray>>> m_variables; // as they were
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
