// The row a chooser list counts as chosen: only a selected current row;
// entered by the keyboard it stands on no row until a key moves onto one;
// Enter on a row chooses it, as does a key that moves onto it, also when the
// row stays where it is.
#include "platform/ui/Choice.h"
#include "platform/ui/Views.h"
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

// Entering by the keyboard with nothing chosen makes no row current, which
// would be framed and spoken as if chosen: Enter then runs the form's action
// with no choice, which refuses it; the first arrow key chooses the first
// row, and Enter chooses the current row. Shift+Tab enters as Tab does.
TEST_F(ChoiceTest, TheKeyboardEntersOnNoRowAndTheFirstArrowChoosesTheFirst)
{
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ActiveWindowFocusReason}) {
        SCOPED_TRACE(reason);
        chosen.clear();
        list->setCurrentIndex({});
        button->setFocus();
        list->setFocus(reason);
        EXPECT_FALSE(list->currentIndex().isValid());

        press(Qt::Key_Return);
        EXPECT_EQ(chosen, QList<int>{-1});

        press(Qt::Key_Down);
        EXPECT_EQ(ui::chosenIndex(list).row(), 0);
        press(Qt::Key_Down);
        press(Qt::Key_Enter);
        EXPECT_EQ(chosen, (QList<int>{-1, 1}));
    }
}

// A row chosen before stays current as the keyboard comes back.
TEST_F(ChoiceTest, TheKeyboardComesBackToTheRowChosen)
{
    list->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    button->setFocus(Qt::TabFocusReason);
    list->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(ui::chosenIndex(list).row(), 1);
    press(Qt::Key_Return);
    EXPECT_EQ(chosen, QList<int>{1});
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

// Home, End and the arrows choose the row they land on, also the first row
// the list made current as it took the focus: Home or Up there leaves it
// current, and chooses it.
TEST_F(ChoiceTest, AKeyThatLandsOnTheCurrentRowChoosesIt)
{
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_End}) {
        ui::ListView view(&dialog);
        view.setModel(&rows);
        view.show();
        view.setFocus(Qt::TabFocusReason);
        ASSERT_EQ(view.currentIndex().row(), 0);
        ASSERT_FALSE(ui::chosenIndex(&view).isValid());
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
        EXPECT_EQ(ui::chosenIndex(&view).row(), key == Qt::Key_End ? 2 : 0) << key;
    }
}

} // namespace
