// The row a chooser list counts as chosen: only a selected current row, and
// Enter on a row chooses it.
#include "platform/ui/Choice.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

class ChoiceTest : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(button = new QPushButton(QStringLiteral("前"), &dialog));
        layout->addWidget(list = new QListView(&dialog));
        for (const char* name : {"定期評価", "昇格評価", "賞与評価"})
            rows.appendRow(new QStandardItem(QString::fromUtf8(name)));
        list->setModel(&rows);
        ui::chooseOnEnter(list, [this] { chosen << ui::chosenIndex(list).row(); });
        list->setCurrentIndex({}); // as a form that offers no choice yet does
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    void press(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(list, &event);
    }

    QDialog dialog;
    QPushButton* button = nullptr;
    QListView* list = nullptr;
    QStandardItemModel rows;
    QList<int> chosen;
};

// Entering by the keyboard makes the first row current (the row a screen
// reader speaks) without choosing it; Enter chooses the current row.
TEST_F(ChoiceTest, TheKeyboardEntersOnTheFirstRowAndEnterChoosesIt)
{
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_FALSE(ui::chosenIndex(list).isValid());

    press(Qt::Key_Return);
    EXPECT_EQ(chosen, QList<int>{0});
    EXPECT_EQ(ui::chosenIndex(list).row(), 0);

    press(Qt::Key_Down);
    press(Qt::Key_Enter);
    EXPECT_EQ(chosen, (QList<int>{0, 1}));
}

// A click that gives the focus chooses nothing by itself: Enter then runs
// the form's action with no choice, which refuses it.
TEST_F(ChoiceTest, FocusByTheMouseMakesNoRowCurrent)
{
    list->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(list->currentIndex().isValid());
    press(Qt::Key_Return);
    EXPECT_EQ(chosen, QList<int>{-1});
}

} // namespace
