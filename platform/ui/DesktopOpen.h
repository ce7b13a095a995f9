#pragma once
// Opening a file with the desktop's default application (an exported workbook,
// a help file without a viewer of our own). The desktop's opener starts
// whether or not the desktop has an application for the file, and then
// nothing shows and nothing is said; so the desktop is asked first which
// application opens files of the type (xdg-mime), and that application's
// desktop entry and program are looked for, as a default outlives the
// program's removal; once a run for each type, ahead where it can be, as
// asking takes seconds on some desktops.

#include <QString>

namespace ui {

// Opens an existing file with the desktop's default application. False when
// the desktop names no application for the file's type (or cannot be asked),
// names one whose desktop entry or program is not there, or the application
// could not be started; nothing else happens then. The desktop is asked once
// a run for each type, and its answer kept.
bool openWithDesktop(const QString& path);

// Asks the desktop in the background which application opens files of the
// type of `fileName` (by its extension), so that openWithDesktop finds the
// answer ready.
void askDesktopAhead(const QString& fileName);
// Forgets what the desktop answered (tests, whose desktop changes).
void forgetDesktopAnswers();

} // namespace ui
