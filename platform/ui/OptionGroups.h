#pragma once
// Option buttons (QRadioButton) as the desktop has them.
// - A screen reader speaks an option with its group's caption, which it
//   takes from the option's "labelled by" relation. Qt relates an option only
//   to a titled frame (QGroupBox) that holds it; an option whose caption
//   stands beside its frame ("性別:"), or that stands in no frame, is
//   captioned with captionOptions.
// - An arrow key moves to the next option of an exclusive group and chooses
//   it, also while no option of the group is chosen (Qt then only moves).
//   Down and Up go on to the next option and back also in a row of options,
//   where Qt finds none below or above.

#include <QList>

class QAbstractButton;
class QApplication;
class QWidget;

namespace ui {

// Relates each option to `caption` as its "labelled by": a label beside the
// options, or the control whose setting they are. Called before the window
// is first shown.
void captionOptions(QWidget* caption, const QList<QAbstractButton*>& options);

// Up and Down in the options of `group` are the window's (a record form
// moves through its records by them), not the group's: they neither move
// among its options nor choose one. Left and Right still do. The window's
// own key filter is installed after the keyboard rules and so sees them
// first.
void leaveUpDownToWindow(QWidget* group);

// The accessible interface of our own for option buttons: Qt's, with the
// caption of captionOptions. Called by every form; repeated calls do nothing.
void installOptionInterfaces();

// The arrow-key rule of every window, and its opening on an option group's
// chosen option, installed once on the application by installKeyboardRules
// (platform/ui/Input.h); repeated calls do nothing.
void chooseOptionsWithArrows(QApplication& app);

} // namespace ui
