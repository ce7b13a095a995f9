#pragma once
// What a screen reader reads of an item view, and what Qt tells assistive
// technology.

#include <QAccessible>
#include <QStringList>

class QAbstractButton;
class QAbstractItemView;

namespace testsupport {
// The names of the view's cells, row by row, as its accessible table gives
// them (headers left out).
QStringList accessibleCells(QAbstractItemView* view);

// Sets a check box or option button as assistive technology does: through its
// accessible toggle action, which changes its state without a click. False
// when the button offers no such action.
bool toggleAccessibly(QAbstractButton* button);

// What Qt tells assistive technology (the events a screen reader turns into
// speech), recorded while an object of this class lives; on a desktop whose
// accessibility bus is up (Qt sends its accessibility events only there). The
// events go to the recording only, not to the bus.
class AccessibleEvents {
public:
    // Waits for Qt's link to the accessibility bus, which comes up once the
    // event loop has run.
    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    // The texts of the notifications that appeared, in order, since the last call.
    QStringList announcements();
    // How many events were told after the last notification that appeared
    // (a reader reads them after it, and may drop it among many).
    int toldAfterAnnouncement() const;
    // The objects told of as taking the focus, in order, since the last call.
    QList<QObject*> focused();
    // Where the caret of `object`'s text was told to have moved, in order,
    // since the last call (which forgets the moves of every object).
    QList<int> caretMoves(const QObject* object);
    // The objects whose selection of text was told to have changed while
    // each was the last one told of as taking the focus, which a screen
    // reader speaks as a change of the focused control ("Text unselected"),
    // in order, since the last call.
    QList<const QObject*> selectionChangesInFocus();

private:
    QAccessible::UpdateHandler m_previous = nullptr;
};
} // namespace testsupport
