#pragma once
// The help launcher: opens a help file of the program folder ("Mhelp.chm",
// "Jhelp.chm", "Hhelp.chm") at a context id with a CHM viewer, or without one
// with the desktop's application for the file, and closes every viewer it
// started. Which family is open is the business of the callers; this layer
// only opens and closes.

#include <QString>

#include <optional>

namespace ui::help {

struct Request {
    QString file;                 // bare file name, e.g. "Jhelp.chm"
    QString path;                 // full path in the help folder
    std::optional<int> contextId; // none: the file's default topic
};

// Shows help files; the desktop viewer unless a test installs its own.
class Viewer {
public:
    virtual ~Viewer() = default;
    virtual bool open(const Request& request) = 0; // false when nothing could show it
    virtual void closeAll() = 0;
};

// The folder of the help files: the program folder unless set (tests).
QString folder();
void setFolder(const QString& folder);
void resetFolder();

// Opens the file at the context id (or its default topic). A missing file or
// one no viewer can show is reported through ui::message and nothing else
// happens.
void open(const QString& file, std::optional<int> contextId = std::nullopt);
// Closes every help window the program has opened.
void closeAll();
// Without a CHM viewer on PATH, asks the desktop in the background which
// application shows help files, so that the first help shown finds the
// answer ready.
void askDesktopAhead();

// Replaces the desktop viewer (tests); nullptr goes back to it.
void setViewer(Viewer* viewer);

} // namespace ui::help
