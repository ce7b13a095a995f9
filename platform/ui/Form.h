#pragma once
// The base of every form of the system, and the stack of modal forms over the
// main window.
//
// Every form except the main window is modal, so the forms make a stack over
// the main window. A docked form stands at the main window's top + 600 and
// left + 45 twips while it is the top of the stack; when it opens another
// form it is parked off screen, and when that form closes it docks again at
// the main window's current place, so only the top form is visible and the
// stack follows a main window that was moved meanwhile. A docked form in
// sight also follows the main window as the window manager moves or resizes
// it (maximises it, say), so that it stays in the main window's client area;
// a parked form stays aside.
//
// Forms just call exec() (or ui::showModal for a dialog that is not a Form,
// such as a report preview): placing, parking and docking back happen there.

#include "platform/ui/Geometry.h"

#include <QDialog>
#include <QPointer>

#include <optional>

namespace ui {

// Chooses, before the application is made, a window system that lets the
// program place its windows: the X one (on a Wayland desktop, through its X
// server) before Wayland, whose compositor places every window itself and
// keeps a parked form in sight. A window system the user named
// (QT_QPA_PLATFORM) stays.
void preferPlacedWindows();

// The main window the forms dock to. It never moves by these rules; the
// docked forms follow its moves and resizes.
void setMainWindow(QWidget* window);
QWidget* mainWindow();

// Shows the dialog modally over `opener` (by default the top of the stack):
// a docked opener is parked while the dialog is up and docks again (and gets
// onActivate) when it closes. A Form is placed by its placement first; any
// other dialog (a report's preview) opens centred over the main window.
// Returns the dialog's result.
int showModal(QDialog& dialog, QWidget* opener = nullptr);

// How a window is kept within its screen.
enum class Fit {
    Move,          // moved only (a form, whose size is fixed)
    MoveAndShrink, // also shrunk where the screen is smaller (the main window)
};

// Keeps the top-level `window`, frame included, within the available
// geometry of its screen (without the panels), moved as little as needed
// from where it stands, its top-left corner first where the screen is too
// small; a window within it stays. A window the window system has not
// framed yet is counted with the main window's frame, as one window
// manager frames both.
void keepOnScreen(QWidget* window, Fit fit = Fit::Move);

enum class Placement {
    Docked,       // docks on load and on every activation, parks when it opens a form
    DockedBeside, // docks once on load at left + 5490 (beside its opener); never parked
    Positioned,   // placed at one third of the free screen on load; never parked
    Manual,       // the form places itself
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr, Placement placement = Placement::Docked);

    Placement placement() const { return m_placement; }

    // A fixed size in twips (the forms have fixed borders).
    void setSizeTwips(double width, double height);

    void positionForm();
    void dockToMainWindow(double leftTwips = kDockLeftTwips);
    void parkOffScreen();

    // Shows the form modally on top of the stack (see ui::showModal).
    int exec() override;

    // Keeps a form that is being made from opening: its reading of the
    // company's data failed, the failure told, and shown it would stand
    // empty as if the company had none. A form already opened is not kept.
    void refuseOpening();

protected:
    // Runs each time the form becomes the top of the stack: when it is shown
    // and when a form it opened has closed. The form is already placed and
    // the pointer is normal again.
    virtual void onActivate() {}

    bool focusNextPrevChild(bool next) override;

private:
    friend int showModal(QDialog& dialog, QWidget* opener);
    friend class MainWindowFollower;
    void placeOnLoad();
    void activate();
    void deactivate();

    Placement m_placement;
    bool m_opened = false;
    bool m_openingRefused = false;
    // How far right of the main window's left the form stands docked, in
    // twips; none while it is parked or placed otherwise.
    std::optional<double> m_dockedLeftTwips;
};

// Gives the keyboard back to the window a dialog was opened over, on the
// control that had it then: the button that opened the dialog. Left to the
// window manager, the focus goes to whichever window it picks, or to none
// when several windows close at once (a road of forms that closes with the
// menu at its end).
void returnKeyboard(QWidget* window, QWidget* control);

// Held across a dialog that is not a form (a message box, a file or print
// dialog): when it goes, gives the keyboard back to `window` (by default
// the active one) on the control that had it when it was made. A button
// pressed by its access key whose click shows the dialog takes the focus
// first (ui::focusButtonBeingPressed), so the keyboard comes back to it.
class KeyboardReturn {
public:
    explicit KeyboardReturn(QWidget* window = nullptr);
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
};

// The modal form now on top, or nullptr when only the main window is up.
QDialog* topForm();

// Puts the controls (with the controls they hold) at the end of their
// window's Tab ring, in this order and above the controls they overlap: a
// form whose bar of buttons is built before its fields keeps Tab in the
// order the user reads. Called before the window is first shown.
void tabLast(const QList<QWidget*>& controls);

} // namespace ui
