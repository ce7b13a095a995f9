// Every list and grid of every form, entered by the keyboard, tells screen
// readers last of its current cell, not of the bare list: a screen reader
// then speaks the row the list stands on (the current record of a record
// form, the chosen entry of a master), as it does once an arrow key moves.
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

namespace {

class ListEntryTest : public everyform::EveryFormTest {};

TEST_F(ListEntryTest, EveryListEnteredByTheKeyboardTellsOfItsCurrentCellLast)
{
    testsupport::AccessibleEvents events;
    QStringList entered;
    forEachForm([&](const everyform::FormCase& c, ui::Form& form) {
        form.show();
        if (!testsupport::waitUntilActive(&form)) {
            ADD_FAILURE() << c.name << " did not become the active window";
            return;
        }
        if (c.fillLists)
            c.fillLists(form);
        for (QAbstractItemView* view : form.findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || !view->isEnabled() || !view->model() || view->model()->rowCount() == 0 ||
                !(view->focusPolicy() & Qt::TabFocus) || !form.isActiveWindow())
                continue;
            if (!view->currentIndex().isValid())
                view->setCurrentIndex(view->model()->index(0, 0));
            view->clearFocus();
            QApplication::processEvents();
            events.focused();
            view->setFocus(Qt::TabFocusReason);
            QTest::qWait(50);
            if (!view->hasFocus())
                continue; // a message took the window
            const QList<QObject*> told = events.focused();
            // A cell is told of without an object of its own.
            ASSERT_FALSE(told.isEmpty()) << c.name;
            EXPECT_EQ(told.last(), nullptr)
                << c.name << ": " << view->accessibleName().toStdString() << " told of the bare list last";
            entered << QString::fromUtf8(c.name) + QStringLiteral(": ") + view->accessibleName();
        }
    });
    // Among them a record form's grid and a master's.
    for (const char* list : {"frmRireki: 社員一覧", "frmMastaSyain: 社員区分マスタ"})
        EXPECT_TRUE(entered.contains(QString::fromUtf8(list)))
            << list << " was not met: " << entered.join(u'|').toStdString();
}

} // namespace
