/*
 * Reads cells and toggles buttons through Qt's accessible interfaces, and records the
 * accessibility events Qt sends. Qt's update handler is a plain function with no object to go with
 * it, so record() writes to static lists that the AccessibleEvents methods then read, most of them
 * emptying what they return. The lists are shared by the whole process: constructing a second
 * recorder while one lives clears what the first has gathered.
 */
#include "tests/support/ScreenReader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>
#include <utility>

namespace testsupport {

QStringList accessibleCells(QAbstractItemView* view)
{
    QStringList cells;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    if (!table)
        return cells;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // A missing cell still adds an empty name, so the cell at (row, column) stays at row *
            // columnCount + column in the list.
            QAccessibleInterface* cell = table->cellAt(row, column);
            cells << (cell ? cell->text(QAccessible::Name) : QString());
        }
    }
    return cells;
}

bool toggleAccessibly(QAbstractButton* button)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    const QString toggle = QAccessibleActionInterface::toggleAction();
    if (!actions || !actions->actionNames().contains(toggle))
        return false;
    // True tells that the action was offered and asked for; the button's new state is not checked
    // here.
    actions->doAction(toggle);
    return true;
}

namespace {

QStringList& announced()
{
    static QStringList texts;
    return texts;
}

QList<QObject*>& focusedObjects()
{
    static QList<QObject*> objects;
    return objects;
}

QList<std::pair<const QObject*, int>>& caretPositions()
{
    static QList<std::pair<const QObject*, int>> positions;
    return positions;
}

QList<const QObject*>& selectionsInFocus()
{
    static QList<const QObject*> objects;
    return objects;
}

const QObject*& lastFocused()
{
    static const QObject* object = nullptr;
    return object;
}

int& toldSinceAnnouncement()
{
    static int told = 0;
    return told;
}

void record(QAccessibleEvent* event)
{
    // Comes before the selection check, which compares against the object that last took the
    // focus.
    if (event->type() == QAccessible::Focus) {
        focusedObjects() << event->object();
        lastFocused() = event->object();
    }
    if (event->type() == QAccessible::TextSelectionChanged && event->object() == lastFocused())
        selectionsInFocus() << event->object();
    if (event->type() == QAccessible::TextCaretMoved)
        caretPositions() << std::pair<const QObject*, int>(
            event->object(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
    QAccessibleInterface* iface = event->accessibleInterface();
    // Counted before the check for a notification, which then sets the count back to zero: a
    // notification does not count itself, and two caret moves after it give 2.
    ++toldSinceAnnouncement();
    if (event->type() == QAccessible::ObjectShow && iface && iface->role() == QAccessible::Notification) {
        announced() << iface->text(QAccessible::Name);
        toldSinceAnnouncement() = 0;
    }
}

} // namespace

AccessibleEvents::AccessibleEvents()
{
    // Turns the event loop in slices of up to 50 ms for at most ten seconds. When the time runs
    // out the test is marked as failed, but the recorder is still set up, so the destructor has a
    // handler to put back.
    QDeadlineTimer deadline(10000);
    while (!QAccessible::isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(QAccessible::isActive()) << "no accessibility bus";
    announced().clear();
    focusedObjects().clear();
    caretPositions().clear();
    selectionsInFocus().clear();
    lastFocused() = nullptr;
    toldSinceAnnouncement() = 0;
    m_previous = QAccessible::installUpdateHandler(&record);
}

AccessibleEvents::~AccessibleEvents()
{
    QAccessible::installUpdateHandler(m_previous);
}

QStringList AccessibleEvents::announcements()
{
    return std::exchange(announced(), {});
}

int AccessibleEvents::toldAfterAnnouncement() const
{
    return toldSinceAnnouncement();
}

QList<QObject*> AccessibleEvents::focused()
{
    return std::exchange(focusedObjects(), {});
}

QList<int> AccessibleEvents::caretMoves(const QObject* object)
{
    QList<int> positions;
    for (const auto& [movedIn, position] : std::exchange(caretPositions(), {})) {
        if (movedIn == object)
            positions << position;
    }
    return positions;
}

QList<const QObject*> AccessibleEvents::selectionChangesInFocus()
{
    return std::exchange(selectionsInFocus(), {});
}

} // namespace testsupport
