#include "platform/ui/Form.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FocusPlace.h"
#include "platform/ui/Input.h"
#include "platform/ui/OptionGroups.h"
#include "platform/ui/SharedFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace ui {
namespace {

QPointer<QWidget>& mainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

QList<QPointer<QDialog>>& modalStack()
{
    static QList<QPointer<QDialog>> stack;
    return stack;
}

QScreen* referenceScreen()
{
    if (QWidget* main = mainWindow())
        if (QScreen* screen = main->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

// A window that is not a form (a report's preview) opens over the main
// window, where the forms stand: Qt would centre it over its opener, which
// stands aside by then, and the screen's edge would stop it in a corner of
// the screen, or on another screen than the main window's.
void placeOverMainWindow(QDialog& dialog)
{
    QWidget* main = mainWindow();
    if (!main || !main->isVisible())
        return;
    const QScreen* screen = main->screen();
    const QSize size = dialog.size().expandedTo(dialog.minimumSizeHint());
    dialog.move(centredOver(main->frameGeometry(), size, screen ? screen->availableGeometry() : QRect()));
    keepOnScreen(&dialog);
}

// Where the main window stands; the screen's corner when there is none.
QPoint mainTopLeft()
{
    if (QWidget* main = mainWindow())
        return main->pos();
    const QScreen* screen = referenceScreen();
    return screen ? screen->availableGeometry().topLeft() : QPoint();
}

// The frame's widths around the window, none while it is not framed.
QMargins frameAround(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QMargins frameMargins(const QWidget* window)
{
    const QMargins own = frameAround(window);
    const QWidget* main = mainWindow();
    return own.isNull() && main && main != window ? frameAround(main) : own;
}

} // namespace

void keepOnScreen(QWidget* window, Fit fit)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QMargins margins = frameMargins(window);
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QRect kept = keptWithin(screen->availableGeometry(), frame);
    if (fit == Fit::MoveAndShrink && kept.size() != frame.size()) {
        const QSize client = kept.size().shrunkBy(margins);
        window->setMinimumSize(window->minimumSize().boundedTo(client));
        window->resize(client);
    }
    window->move(kept.topLeft());
}

// Docks the forms that stand docked again where the main window now stands,
// as the window manager moves it or resizes it (maximises it, say): left to
// their next activation, they would hang outside the main window meanwhile.
// A parked form, covered by the form above it, stays aside.
class MainWindowFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mainWindow() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            dockFormsAgain();
        return false;
    }

private:
    static void dockFormsAgain()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            auto* form = qobject_cast<Form*>(window);
            if (form && form->isVisible() && form->m_dockedLeftTwips)
                form->dockToMainWindow(*form->m_dockedLeftTwips);
        }
    }
};

void setMainWindow(QWidget* window)
{
    QPointer<QWidget>& slot = mainWindowSlot();
    if (slot == window)
        return;
    if (slot)
        slot->removeEventFilter(sharedFilter<MainWindowFollower>());
    slot = window;
    if (window)
        window->installEventFilter(sharedFilter<MainWindowFollower>());
}

QWidget* mainWindow()
{
    return mainWindowSlot().data();
}

Form::Form(QWidget* parent, Placement placement) : QDialog(parent), m_placement(placement)
{
    installAccessibleInterfaces();
    installOptionInterfaces();
}

namespace {

// The checked option of the exclusive group that `widget` is an unchecked
// option of, or nullptr.
QAbstractButton* checkedOptionBeside(QWidget* widget)
{
    auto* option = qobject_cast<QAbstractButton*>(widget);
    if (!option || !option->isCheckable() || option->isChecked())
        return nullptr;
    if (QButtonGroup* group = option->group())
        return group->exclusive() ? group->checkedButton() : nullptr;
    if (!option->autoExclusive() || !option->parentWidget())
        return nullptr;
    const auto siblings = option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton* sibling : siblings) {
        if (sibling->autoExclusive() && !sibling->group() && sibling->isChecked())
            return sibling;
    }
    return nullptr;
}

} // namespace

// Tab into an option group lands on its checked option, so that the current
// choice is what a screen reader speaks; left to itself Qt lands on the option
// that last had the focus, or on the group's first one. Qt also moves the
// focus on when its control goes; it stays at its place then.
bool Form::focusNextPrevChild(bool next)
{
    if (keepFocusInPlace(this))
        return true;
    const bool moved = QDialog::focusNextPrevChild(next);
    QAbstractButton* checked = checkedOptionBeside(focusWidget());
    if (checked && checked->isEnabled() && checked->isVisibleTo(this))
        checked->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return moved;
}

void Form::setSizeTwips(double width, double height)
{
    setFixedSize(sizeFromTwips(width, height));
}

void Form::positionForm()
{
    m_dockedLeftTwips.reset();
    const QScreen* screen = referenceScreen();
    if (!screen)
        return;
    move(thirdOfFreeSpace(screen->availableGeometry(), frameGeometry().size()));
    keepOnScreen(this);
}

namespace {

// Whether the clicks on `form` go through it to the window under it.
void letClicksThrough(QWidget& form, bool through)
{
    if (QWindow* window = form.windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, through);
}

} // namespace

void Form::dockToMainWindow(double leftTwips)
{
    m_dockedLeftTwips = leftTwips;
    move(besideMainWindow(mainTopLeft(), leftTwips, kDockTopTwips));
    keepOnScreen(this);
    setWindowOpacity(1.0);
    letClicksThrough(*this, false);
}

// A window manager keeps a corner of a window moved off the screen in sight
// (openbox, and GNOME's, so that it can be dragged back; KDE's keeps the
// whole window in a corner of the screen): a parked form is also made clear,
// which a compositing desktop shows as nothing at all, and lets the clicks
// through to the windows under it, which it would otherwise take unseen.
void Form::parkOffScreen()
{
    m_dockedLeftTwips.reset();
    const QScreen* screen = referenceScreen();
    move(parkingPlace(mainTopLeft(), screen ? screen->virtualGeometry() : QRect()));
    setWindowOpacity(0.0);
    letClicksThrough(*this, true);
}

void Form::refuseOpening()
{
    if (!m_opened)
        m_openingRefused = true;
}

int Form::exec()
{
    return showModal(*this);
}

void Form::placeOnLoad()
{
    switch (m_placement) {
    case Placement::Docked:
        dockToMainWindow();
        break;
    case Placement::DockedBeside:
        dockToMainWindow(kDockBesideLeftTwips);
        break;
    case Placement::Positioned:
        positionForm();
        break;
    case Placement::Manual:
        break;
    }
}

void Form::activate()
{
    if (m_placement == Placement::Docked)
        dockToMainWindow();
    restoreCursor();
    onActivate();
}

void Form::deactivate()
{
    if (m_placement == Placement::Docked)
        parkOffScreen();
}

void preferPlacedWindows()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

namespace {

// How long a window given the keyboard back waits before it asks again.
constexpr std::chrono::milliseconds kActivationRetry{500};

} // namespace

void returnKeyboard(QWidget* window, QWidget* control)
{
    if (!window || !window->isVisible())
        return;
    if (control && control->window() == window && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
    // The window manager may hand the focus on from the closing window after
    // the window asked for it, and the X server then drops the later ask as
    // stale (seen on a loaded machine): no window of the program is active
    // and the keys go nowhere. The window asks once more if so; a window the
    // user turned to meanwhile keeps the keyboard.
    QTimer::singleShot(kActivationRetry, window, [window] {
        if (window->isVisible() && !QApplication::activeWindow())
            window->activateWindow();
    });
}

KeyboardReturn::KeyboardReturn(QWidget* window) : m_window(window ? window->window() : QApplication::activeWindow())
{
    focusButtonBeingPressed();
    m_control = m_window ? m_window->focusWidget() : nullptr;
}

KeyboardReturn::~KeyboardReturn()
{
    returnKeyboard(m_window, m_control);
}

int showModal(QDialog& dialog, QWidget* opener)
{
    auto* const form = qobject_cast<Form*>(&dialog);
    if (form && form->m_openingRefused) {
        restoreCursor();
        return QDialog::Rejected;
    }
    if (form)
        form->m_opened = true;
    auto& stack = modalStack();
    if (!opener && !stack.isEmpty())
        opener = stack.last().data();
    QPointer<Form> openerForm = qobject_cast<Form*>(opener);
    QPointer<QWidget> openerWindow = opener ? opener->window() : nullptr;
    focusButtonBeingPressed();
    QPointer<QWidget> openerControl = openerWindow ? openerWindow->focusWidget() : nullptr;
    QPointer<QDialog> shown = &dialog;

    if (openerForm)
        openerForm->deactivate();
    stack.append(shown);
    if (form) {
        form->placeOnLoad();
        form->activate();
    } else {
        placeOverMainWindow(dialog);
    }
    const int result = dialog.QDialog::exec();
    stack.removeAll(shown);
    stack.removeAll(nullptr);
    // A form whose activation puts the focus somewhere keeps it there; the
    // others get it back on the control that had it.
    QWidget* focusBefore = openerWindow ? openerWindow->focusWidget() : nullptr;
    if (openerForm)
        openerForm->activate();
    QWidget* focusAfter = openerWindow ? openerWindow->focusWidget() : nullptr;
    returnKeyboard(openerWindow, focusAfter != focusBefore ? focusAfter : openerControl.data());
    return result;
}

void tabLast(const QList<QWidget*>& controls)
{
    // A widget joins the end of its window's focus chain when it enters the
    // window; QWidget::setTabOrder cannot move the chain's first control.
    for (QWidget* control : controls) {
        QWidget* parent = control->parentWidget();
        const QRect geometry = control->geometry();
        const bool hidden = control->isHidden();
        control->setParent(nullptr);
        control->setParent(parent);
        control->setGeometry(geometry);
        control->setVisible(!hidden);
    }
}

QDialog* topForm()
{
    auto& stack = modalStack();
    stack.removeAll(nullptr);
    return stack.isEmpty() ? nullptr : stack.last().data();
}

} // namespace ui
