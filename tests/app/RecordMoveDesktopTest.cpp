// A move button of a personnel record form keeps the focus, and the row's
// fields are closed while the user browses: a screen reader hears which row
// the move brought the form to from one announcement, the grid's row where
// the form has a grid, else the row's first field. The same holds for the row
// a form shows after 更新, 削除 or the キャンセル of an addition, which end
// with the focus on a button of the bar, for the entry a master form shows
// after the same, and for the employee the personnel record opens on.
#include "masters/MasterForm.h"
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class RecordMoveTest : public everyform::EveryFormTest {};

// Long enough for what a form announces once it is active.
constexpr int kOpeningSaidMs = 1000;

// What is announced, once the first announcement has come.
QStringList heardSoon(testsupport::AccessibleEvents& events)
{
    QStringList heard;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(heard << events.announcements()).isEmpty(); }, 3000))
        << "nothing is announced";
    QTest::qWait(50);
    return heard << events.announcements();
}

// What is announced after `act`, once the first announcement has come.
QStringList heardAfter(testsupport::AccessibleEvents& events, const std::function<void()>& act)
{
    events.announcements();
    act();
    return heardSoon(events);
}

TEST_F(RecordMoveTest, AMoveButtonAnnouncesTheRowItBroughtTheFormTo)
{
    testsupport::AccessibleEvents events;
    int moved = 0;
    for (const char* name : {"frmRireki", "frmJinjiIdou2", "frmJinjiKazoku", "frmJinjiSikaku"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<ui::Form> form = buildActive(name);
        ASSERT_TRUE(form);
        auto* next = form->findChild<QPushButton*>(QStringLiteral("cmdNext"));
        auto* status = form->findChild<QLabel*>(QStringLiteral("lblStatus"));
        ASSERT_TRUE(next && status);
        if (!next->isEnabled() || status->text() != QStringLiteral("Record: 1"))
            continue; // fewer than two rows of the sample's first employee
        // What the form announces as it opens (履歴書: its employee) is said first.
        QTest::qWait(kOpeningSaidMs);
        next->setFocus();
        events.announcements();
        next->click();
        if (status->text() != QStringLiteral("Record: 2"))
            continue;
        ++moved;
        const QStringList heard = heardSoon(events);
        ASSERT_EQ(heard.size(), 1) << heard.join(u'|').toStdString();
        if (form->findChild<QTableView*>())
            continue; // the grid's row, which the grid's own test covers
        auto* date = form->findChild<QLineEdit*>(QStringLiteral("txtFields(0)"));
        ASSERT_TRUE(date);
        EXPECT_EQ(heard.first(), QStringLiteral("異動日 ") + date->text());
        EXPECT_FALSE(date->text().isEmpty());
    }
    EXPECT_GE(moved, 2);
}

// What the form shows of its current row: the grid's row, or the first field.
QString shownRow(ui::Form& form)
{
    if (auto* grid = form.findChild<QTableView*>()) {
        const QModelIndex current = grid->currentIndex();
        QStringList cells;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QString text = current.siblingAtColumn(column).data().toString().trimmed();
            if (!grid->isColumnHidden(column) && !text.isEmpty())
                cells << text;
        }
        return cells.join(u' ');
    }
    return QStringLiteral("異動日 ") + form.findChild<QLineEdit*>(QStringLiteral("txtFields(0)"))->text();
}

// The personnel record opens on an employee whom only its fields and its grid
// show, neither of them focused: the employee is announced once, as a move
// announces the row it brings the form to (code, name, reading).
TEST_F(RecordMoveTest, TheRecordFormAnnouncesTheEmployeeItOpensOn)
{
    testsupport::AccessibleEvents events;
    std::unique_ptr<ui::Form> form = buildActive("frmRireki");
    ASSERT_TRUE(form);
    QStringList heard;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(heard << events.announcements()).isEmpty(); }, 3000))
        << "nothing is announced";
    QTest::qWait(kOpeningSaidMs);
    heard << events.announcements();
    EXPECT_EQ(heard, QStringList{shownRow(*form)});
    const QStringList employee{form->findChild<QLineEdit*>(QStringLiteral("txtFields(0)"))->text(),
                               form->findChild<QLineEdit*>(QStringLiteral("txtFields(1)"))->text()};
    EXPECT_TRUE(heard.value(0).startsWith(employee.join(u' '))) << heard.value(0).toStdString();
}

// Down on a button of the bar moves the form to the next row and the focus to
// the next button. The row's fields, filled anew, tell of their change each
// (by the score on 履歴書), and a reader that falls behind on so many drops
// what is queued among them once the focus moves on: the row is announced
// after them.
TEST_F(RecordMoveTest, AKeyMoveAnnouncesTheRowAfterEverythingElseItTells)
{
    testsupport::AccessibleEvents events;
    for (const char* name : {"frmRireki", "frmJinjiIdou2"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<ui::Form> form = buildActive(name);
        ASSERT_TRUE(form);
        QTest::qWait(kOpeningSaidMs);
        auto* add = form->findChild<QPushButton*>(QStringLiteral("cmdAdd"));
        auto* status = form->findChild<QLabel*>(QStringLiteral("lblStatus"));
        ASSERT_TRUE(add && status);
        ASSERT_EQ(status->text(), QStringLiteral("Record: 1"));
        add->setFocus();
        const QStringList heard = heardAfter(events, [&] { QTest::keyClick(add, Qt::Key_Down); });
        ASSERT_EQ(status->text(), QStringLiteral("Record: 2"));
        EXPECT_EQ(heard, QStringList{shownRow(*form)});
        EXPECT_EQ(events.toldAfterAnnouncement(), 0);
    }
}

void press(ui::Form& form, const char* name)
{
    auto* button = form.findChild<QPushButton*>(QString::fromUtf8(name));
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << name;
    button->setFocus();
    button->click();
}

TEST_F(RecordMoveTest, SavingDeletingOrCancellingAnAdditionAnnouncesTheRowShown)
{
    testsupport::AccessibleEvents events;
    for (const char* name : {"frmRireki", "frmJinjiIdou2", "frmJinjiKazoku", "frmJinjiSikaku"}) {
        std::unique_ptr<ui::Form> form = buildActive(name);
        ASSERT_TRUE(form);
        // What the form announces as it opens (履歴書: its employee) is said first.
        QTest::qWait(kOpeningSaidMs);
        const std::vector<std::pair<const char*, std::function<void()>>> actions{
            {"更新",
             [&] {
                 press(*form, "cmdEdit");
                 press(*form, "cmdUpdate");
             }},
            // The question shown on screen hands the form back through the
            // window manager, as a user's answer does.
            {"削除",
             [&] {
                 messages.showOnScreen(1);
                 press(*form, "cmdDelete");
                 EXPECT_TRUE(testsupport::waitUntilActive(form.get()));
             }},
            {"追加のキャンセル",
             [&] {
                 press(*form, "cmdAdd");
                 press(*form, "cmdCancel");
             }},
        };
        for (const auto& [action, act] : actions) {
            SCOPED_TRACE(std::string(name) + " " + action);
            const QStringList heard = heardAfter(events, act);
            EXPECT_EQ(heard, QStringList{shownRow(*form)});
        }
    }
}

// A master form's 更新, confirmed 削除 and the キャンセル of an addition end
// with the focus on a button of the bar as well, and the grid, read again or
// shown again, tells of no move: the entry it shows is announced. The
// employee categories have a date; a free master has none.
TEST_F(RecordMoveTest, AMasterFormAnnouncesTheEntryShownAfterSavingDeletingOrCancellingAnAddition)
{
    testsupport::AccessibleEvents events;
    for (const char* name : {"frmMastaSyain", "frmMastaGiyuu1"}) {
        std::unique_ptr<ui::Form> form = buildActive(name);
        ASSERT_TRUE(form);
        auto& master = static_cast<masters::MasterForm&>(*form);
        const int entries = master.rowCount();
        ASSERT_GT(entries, 0);
        const std::vector<std::pair<const char*, std::function<void()>>> actions{
            {"編集の更新",
             [&] {
                 press(*form, "cmdEdit");
                 press(*form, "cmdUpdate");
             }},
            {"追加の更新",
             [&] {
                 press(*form, "cmdAdd");
                 master.fieldBox(0)->setText(QStringLiteral("99"));
                 master.fieldBox(1)->setText(QStringLiteral("試験"));
                 if (master.fieldCount() > 2)
                     master.fieldBox(2)->setText(QStringLiteral("2000/4/1"));
                 press(*form, "cmdUpdate");
             }},
            {"追加のキャンセル",
             [&] {
                 press(*form, "cmdAdd");
                 press(*form, "cmdCancel");
             }},
            // The entry added, which nothing uses, is the last.
            {"削除",
             [&] {
                 master.moveLast();
                 events.announcements(); // the move's own
                 messages.showOnScreen(1);
                 press(*form, "cmdDelete");
                 EXPECT_TRUE(testsupport::waitUntilActive(form.get()));
             }},
        };
        for (const auto& [action, act] : actions) {
            SCOPED_TRACE(std::string(name) + " " + action);
            const QStringList heard = heardAfter(events, act);
            EXPECT_EQ(heard, QStringList{shownRow(*form)});
        }
        EXPECT_EQ(master.rowCount(), entries) << name;
    }
}

} // namespace
