// The time-series form on a desktop: a refused date closes its message, the
// window manager gives the focus back to the date choice, which keeps the
// date refused: the focus stays in the choice the user was working in. The arrow
// keys step through the dates, which are checked as their choice is left.
// Tab from the first empty date goes on past the dates, and screen readers
// hear where. The note that appears with the sheet list is heard as it comes.

#include "evaluation/history/frmHKatsuyou02.h"
#include "platform/ui/Input.h"
#include "tests/common/OtherClerk.h"
#include "tests/evaluation/history/HistoryFixture.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using namespace historytest;

class HistoryDesktopTest : public HistoryFixture {};

TEST_F(HistoryDesktopTest, ARefusedDateKeepsTheFocusInItsChoice)
{
    frmHKatsuyou02 form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    // The second date was refused earlier: the third is chosen below a gap.
    ASSERT_TRUE(form.chooseDate(0, kD1));
    ASSERT_TRUE(form.chooseDate(2, kD4));
    QComboBox* third = dateChoices(form).at(2);
    ASSERT_NE(third, nullptr);
    third->setFocus();

    messages.showOnScreen();
    const int row = third->findData(kD1);
    third->setCurrentIndex(row);
    emit third->activated(row);
    EXPECT_TRUE(messages.texts().isEmpty()) << "a date is checked as its choice is left";
    QTest::keyClick(third, Qt::Key_Tab);
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("基準日が重複しています。")});
    EXPECT_EQ(third->currentData().toDate(), kD1) << "a refused date keeps its choice until it is mended";
    EXPECT_TRUE(third->hasFocus());
}

// The arrow keys step through the dates of a choice without a word, past a
// date chosen above and a date with unconfirmed results; the date the user
// leaves the choice on is the one checked.
TEST_F(HistoryDesktopTest, TheArrowKeysStepPastRefusedDatesAndLeavingChecksTheOneStoppedAt)
{
    frmHKatsuyou02 form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    ASSERT_TRUE(form.chooseDate(0, kD3));
    const QList<QComboBox*> dates = dateChoices(form);
    ASSERT_FALSE(dates.contains(nullptr));
    dates[1]->setFocus(Qt::TabFocusReason);

    // D1, D2 (unconfirmed), D3 (chosen above), D4.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(dates[1], Qt::Key_Down);
    EXPECT_EQ(dates[1]->currentData().toDate(), kD4);
    EXPECT_TRUE(messages.texts().isEmpty());
    QTest::keyClick(dates[1], Qt::Key_Tab);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dates[2]->hasFocus(); }));

    for (int step = 0; step < 3; ++step)
        QTest::keyClick(dates[2], Qt::Key_Down);
    EXPECT_TRUE(messages.texts().isEmpty());
    QTest::keyClick(dates[2], Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("基準日が重複しています。")});
    EXPECT_EQ(dates[2]->currentData().toDate(), kD3);
    EXPECT_TRUE(dates[2]->hasFocus());
    EXPECT_EQ(form.conditions().dates[1], kD4);
}

// The note under the sheet list appears with it when the score is shown by
// element: a screen reader hears it then, and reads it with the window while
// it is shown.
TEST_F(HistoryDesktopTest, TheSheetNoteIsAnnouncedAsItAppears)
{
    const QString note = QStringLiteral("※↑評価シートの指定は「評価要素」を特定するために行うものです。");
    frmHKatsuyou02 form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    EXPECT_FALSE(form.accessibleDescription().contains(note));
    testsupport::AccessibleEvents events;
    form.setMode(history::ScoreMode::Element);
    QTest::qWait(50);
    EXPECT_EQ(events.announcements(), QStringList{note});
    EXPECT_TRUE(form.accessibleDescription().contains(note)) << form.accessibleDescription().toStdString();
    form.setMode(history::ScoreMode::Total);
    QTest::qWait(50);
    EXPECT_EQ(events.announcements(), QStringList());
    EXPECT_FALSE(form.accessibleDescription().contains(note));
}

// Tab from the first empty date goes on to やり直し, passing the later empty
// dates by: screen readers are told of the focus there alone, not of an
// empty date on the way. Shift+Tab back lands on the first empty date, which
// they hear the focus arrive at, and are told nothing more (a notification of
// its name would say it twice).
TEST_F(HistoryDesktopTest, TabOutOfTheEmptyDatesAndBackIsHeardWhereItLands)
{
    frmHKatsuyou02 form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    const QList<QComboBox*> dates = dateChoices(form);
    ASSERT_FALSE(dates.contains(nullptr));
    QPushButton* reset = nullptr;
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->accessibleName() == QStringLiteral("やり直し"))
            reset = button;
    }
    ASSERT_NE(reset, nullptr);
    testsupport::AccessibleEvents events;
    dates[0]->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    events.focused();
    events.announcements();

    QTest::keyClick(dates[0], Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reset->hasFocus(); }));
    QTest::qWait(50);
    EXPECT_TRUE(reset->hasFocus());
    EXPECT_EQ(events.focused(), QList<QObject*>{reset});
    EXPECT_EQ(events.announcements(), QStringList());

    QTest::keyClick(reset, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dates[0]->hasFocus(); }));
    QTest::qWait(50);
    const QList<QObject*> focused = events.focused();
    ASSERT_FALSE(focused.isEmpty());
    EXPECT_EQ(focused.last(), dates[0]);
    EXPECT_EQ(events.announcements(), QStringList());
}

} // namespace

// A fast typist enters the grade and goes on at once to the employee with
// the arrow keys, while the list is still being filled (here: a file another
// program holds locked for a moment). The keys are kept for after the fill and
// move to the employee they lead to, not dropped.
TEST_F(HistoryDesktopTest, TheArrowKeysTypedWhileTheGradesEmployeesAreListedMoveInTheList)
{
    frmHKatsuyou02 form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    form.setScope(history::Scope::OneEmployee);
    QLineEdit* grade = nullptr;
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
        if (box->isVisible() && box->maxLength() == 2)
            grade = box;
    }
    QTableView* employees = nullptr;
    for (QTableView* grid : form.findChildren<QTableView*>()) {
        if (grid->accessibleName() == QStringLiteral("社員"))
            employees = grid;
    }
    ASSERT_TRUE(grade && employees);
    grade->setFocus();
    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);

    shelltest::OtherClerk otherProgram(QStringLiteral("履歴"));
    otherProgram.holdLockedFor(800);
    ASSERT_TRUE(testsupport::typeOnDesktop(
        {{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("3"),
          QStringLiteral("Return"), QStringLiteral("Down"), QStringLiteral("Down")}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherProgram.letGo() && !form.listedEmployees().isEmpty(); }));
    QTest::qWait(300); // the keys kept for after the fill
    EXPECT_EQ(form.listedEmployees(), QStringList({"000001", "000002", "000004", "000005"}))
        << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(employees->hasFocus());
    EXPECT_EQ(employees->currentIndex().row(), 2);
}
