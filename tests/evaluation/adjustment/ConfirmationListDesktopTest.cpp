// The confirmation list on a desktop: after 確定(&U) refused a row without a
// rating, its message closed and the window manager gave the window back, the
// keys a user types reach that row's rating; a rating's open choice stays
// open while the window is away.
#include "evaluation/adjustment/frmHKettei02.h"
#include "tests/evaluation/adjustment/AdjustmentFixture.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class ConfirmationListDesktopTest : public adjtest::AdjustmentFixture {};

// The letters typed after the refusal choose the words of the refused row
// alone, which 確定(&U) then stores. The focus was left on the list beside the
// open rating: the first letter searched the list and opened the rating of
// the next row whose word begins with it, and the second letter changed that
// evaluatee's rating.
TEST_F(ConfirmationListDesktopTest, LettersTypedAfterAMissingRatingIsRefusedChooseThatRowsWord)
{
    confirmCategory1();
    const QString date = db::dates::iso(evaltest::kSecondDate);
    // The third evaluatee by score has neither a final nor a provisional rating.
    const qint64 unrated =
        conn()
            .scalar(QStringLiteral("SELECT ID FROM H評価入力計得点＿決定 WHERE 基準日 = ? AND 調整区分 = '1'"
                                   " ORDER BY CAST(調整後得点 AS REAL) DESC, CAST(社員Code AS INTEGER), ID"
                                   " LIMIT 1 OFFSET 2"),
                    {date})
            .toLongLong();
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = NULL, 合計評価 = NULL WHERE ID = ?"),
                   {unrated});
    frmHKettei02 list;
    list.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&list));
    auto* table = list.findChild<QTableView*>();
    const int column = list.finalColumn();
    QStringList words;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        words << table->model()->index(row, column).data().toString();
    ASSERT_EQ(words.count(QString()), 1);
    const int empty = int(words.indexOf(QString()));
    ASSERT_LT(empty + 1, words.size());
    // The first letter is that of the next row's word, which the list's
    // search would find; the second another word's.
    const QString first = words[empty + 1];
    ASSERT_FALSE(first.isEmpty());
    QPushButton* confirm = nullptr;
    for (QPushButton* button : list.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("確定(&U)"))
            confirm = button;
    }
    ASSERT_TRUE(confirm);

    messages.showOnScreen();
    testsupport::clickAsUser(confirm);
    ASSERT_TRUE(testsupport::waitUntilActive(&list));
    QTest::qWait(100);
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("未入力ヶ所があります")});
    auto* choice = qobject_cast<QComboBox*>(table->indexWidget(table->model()->index(empty, column)));
    ASSERT_TRUE(choice) << "the refused row's rating is not open";
    // A window manager handing the list back slowly may take it away once
    // more before it settles; the keys go to the choice once it has.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == choice; }, 3000));
    QString second;
    for (int i = 0; i < choice->count() && second.isEmpty(); ++i) {
        if (choice->itemText(i).front() != first.front())
            second = choice->itemText(i);
    }
    ASSERT_FALSE(second.isEmpty());

    // Typed as the window system delivers keys, to the control with the
    // focus, with a pause between them: each letter is a search of its own.
    QTest::keyClick(list.windowHandle(), first.front().toLatin1());
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClick(list.windowHandle(), second.front().toLatin1());
    QTest::qWait(50);
    EXPECT_EQ(table->currentIndex().row(), empty);
    testsupport::clickAsUser(confirm);
    ASSERT_TRUE(testsupport::waitUntilActive(&list));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("確定処理を終了しました。"));
    QStringList expected = words;
    expected[empty] = second;
    QStringList shown;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        shown << table->model()->index(row, column).data().toString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(
        conn().scalar(QStringLiteral("SELECT 最終評価 FROM H評価入力計得点＿決定 WHERE ID = ?"), {unrated}).toString(),
        second);
}

// A window manager handing the list back slowly after a message box takes it
// away and gives it back once more; a user may turn to another application.
// Either way the rating's choice stays open with the word chosen in it, and
// the keys go to it again: the choice closed as the window went, and the
// letters typed afterwards searched the list.
TEST_F(ConfirmationListDesktopTest, AnOpenChoiceStaysOpenWhileTheWindowIsAway)
{
    confirmCategory1();
    frmHKettei02 list;
    list.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&list));
    auto* table = list.findChild<QTableView*>();
    const QModelIndex cell = table->model()->index(0, list.finalColumn());
    table->setCurrentIndex(cell);
    auto* choice = qobject_cast<QComboBox*>(table->indexWidget(cell));
    ASSERT_TRUE(choice);
    choice->setFocus();
    const int other = choice->currentIndex() == 0 ? 1 : 0;
    choice->setCurrentIndex(other);
    const QString chosen = choice->currentText();

    QWidget elsewhere;
    elsewhere.resize(200, 100);
    elsewhere.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&elsewhere));
    list.activateWindow();
    ASSERT_TRUE(testsupport::waitUntilActive(&list));
    QTest::qWait(100);
    choice = qobject_cast<QComboBox*>(table->indexWidget(cell));
    ASSERT_TRUE(choice) << "the choice closed as the window went";
    EXPECT_EQ(choice->currentText(), chosen);
    EXPECT_EQ(QApplication::focusWidget(), choice);
}

} // namespace
