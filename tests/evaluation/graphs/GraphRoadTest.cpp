// The road to the graphs: the sheet choice, the evaluatee search and the
// graph chooser, each with what it opens next.

#include "evaluation/graphs/GraphWindow.h"
#include "evaluation/graphs/RegisterGraphForms.h"
#include "evaluation/graphs/frmHHyoukagraphSub.h"
#include "evaluation/graphs/frmHSEGSub.h"
#include "evaluation/graphs/frmHSiborikomi1.h"
#include "evaluation/workflow/frmMenuHCyouseiSub.h"
#include "tests/common/OtherClerk.h"
#include "tests/evaluation/graphs/GraphFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Walks the forms that lead to the graphs, from the adjustment menu over the sheet choice and the
// evaluatee search to the graph chooser. Each step is judged by the form it opens, the message it
// gives and what it leaves in context::current().evaluation, through which the chosen sheet and
// evaluatee pass from form to form. closeWhatOpens() wraps a step that may open a form, closing
// that form so that the step can return. The graph forms are registered after the base fixture has
// opened the company.
class GraphRoadTest : public graphtest::GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        registerGraphForms();
    }

    // Closes the form that opens next and returns its name ("" when none).
    static QString closeWhatOpens(const std::function<void()>& action)
    {
        QString opened;
        // A modal form runs its own event loop inside action(), so the timer has to be set
        // beforehand; it fires in that loop, notes the form's name and rejects it, which lets
        // action() return.
        QTimer::singleShot(0, [&] {
            if (QDialog* top = ui::topForm()) {
                opened = top->objectName();
                top->reject();
            }
        });
        action();
        // When action() opened nothing, no loop has run and the timer is still waiting. It must
        // fire here, while the local variable it refers to still exists.
        QCoreApplication::processEvents();
        return opened;
    }
};

TEST_F(GraphRoadTest, TheAdjustmentDecisionMenuLeadsToTheSheetChoice)
{
    frmMenuHCyouseiSub menu;
    QPushButton* graphs = nullptr;
    for (QPushButton* button : menu.findChildren<QPushButton*>()) {
        if (button->accessibleName() == QStringLiteral("評価結果グラフ＆表(Y)"))
            graphs = button;
    }
    // The click below dereferences the pointer, so the test has to stop here when no button bears
    // the name.
    ASSERT_NE(graphs, nullptr);
    EXPECT_EQ(closeWhatOpens([&] { graphs->click(); }), QStringLiteral("frmHSEGSub"));
}

TEST_F(GraphRoadTest, TheSheetChoiceTakesASheetWithElementsAndOpensTheSearch)
{
    frmHSEGSub choice;
    // isVisibleTo() asks whether the frame would show if the form did; the form is never shown
    // here, so isVisible() would be false in either case.
    EXPECT_FALSE(choice.modeFrame()->isVisibleTo(&choice));
    EXPECT_TRUE(choice.byPerson());
    ASSERT_EQ(choice.sheetCount(), 3);

    // A sheet left from an earlier choice: next() without a selection must clear it as well as
    // complain, or later forms would go on with the old sheet.
    context::current().evaluation.sheetCode = QStringLiteral("1");
    choice.choose(-1);
    choice.next();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価シートを指定してください。"),
                        QStringLiteral("評価シート指定の確認"), ui::Icon::Critical);
    EXPECT_TRUE(context::current().evaluation.sheetCode.isEmpty());

    // Row 2 is the third sheet, code 3. With its elements gone it can be selected, but next()
    // refuses to go on with it.
    conn().execute("DELETE FROM H評価要素 WHERE 評価シート = '3'");
    choice.choose(2);
    choice.next();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("先に評価要素を設定してください。"), QStringLiteral("評価要素未設定"),
                        ui::Icon::Critical);

    choice.choose(1);
    EXPECT_EQ(closeWhatOpens([&] { choice.next(); }), QStringLiteral("frmHSiborikomi1"));
    EXPECT_EQ(messages.last().text, QStringLiteral("『監督職評価シート』を指定します。"));
    EXPECT_EQ(context::current().evaluation.sheetCode, graphtest::kSheet);
    EXPECT_EQ(context::current().evaluation.sheetName, QStringLiteral("監督職評価シート"));
}

// Entered by the keyboard, the list stands on no row: nothing is chosen,
// and the first arrow key chooses the first sheet.
TEST_F(GraphRoadTest, TheListEnteredByTheKeyboardChoosesNothingUntilAnArrowKey)
{
    frmHSEGSub choice;
    choice.show();
    // A widget holds the keyboard focus only in the active window, so without this the hasFocus()
    // check below would fail.
    QApplication::setActiveWindow(&choice);
    auto* list = choice.findChild<QListView*>();
    list->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_EQ(closeWhatOpens([&] { choice.next(); }), QString());
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価シートを指定してください。"),
                        QStringLiteral("評価シート指定の確認"), ui::Icon::Critical);
    // One message and no more: the confirmation naming a sheet must not follow the complaint.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(context::current().evaluation.sheetCode.isEmpty());

    // The arrow key chooses the row it moves to.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent() delivers the key straight to the list and returns once it is handled, so the
    // selection is in place for the next step.
    QApplication::sendEvent(list, &down);
    EXPECT_EQ(closeWhatOpens([&] { choice.next(); }), QStringLiteral("frmHSiborikomi1"));
    EXPECT_EQ(messages.last().text, QStringLiteral("『一般職評価シート』を指定します。"));
}

TEST_F(GraphRoadTest, TheChoiceByGroupOpensNothing)
{
    frmHSEGSub choice(nullptr, frmHSEGSub::Entry::Other);
    EXPECT_TRUE(choice.modeFrame()->isVisibleTo(&choice));
    EXPECT_FALSE(choice.byPerson());
    choice.choose(0);
    // The sheet is still confirmed by its message, but no form follows, hence the empty name.
    EXPECT_EQ(closeWhatOpens([&] { choice.next(); }), QString());
    EXPECT_EQ(messages.last().text, QStringLiteral("『一般職評価シート』を指定します。"));
}

TEST_F(GraphRoadTest, TheSearchListsTheSheetsEvaluateesAndOpensTheChooser)
{
    frmHSiborikomi1 search;
    search.chooseEvaluatee();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("処理する人を選択してください。"), QStringLiteral("選択エラー"),
                        ui::Icon::Critical);

    search.listEvaluatees();
    // Counts assignment rows without DISTINCT, which equals the number of people as long as the
    // sample assigns each of them under one type.
    const int assigned =
        count("H評価シート対応社員", "評価シート名 = ? AND 基準日 = '2025-10-01'", {graphtest::kSheet});
    EXPECT_EQ(search.listedCount(), assigned);
    EXPECT_EQ(search.countText(), QStringLiteral("対象者数：%1 人").arg(assigned));

    search.codeField()->setText(evaluatee);
    // A typed employee code stands alone: the other conditions are locked while it is there, and
    // cancel() opens them again.
    EXPECT_FALSE(search.masterCombo(0)->isEnabled());
    EXPECT_FALSE(search.readingField()->isEnabled());
    search.listEvaluatees();
    EXPECT_EQ(search.listedCount(), 1);
    // The fixture has already set this code; cleared, it can only come back through
    // chooseEvaluatee(). No row is selected by the test either, so the single hit counts as the
    // choice.
    context::current().evaluation.evaluateeCode.clear();
    EXPECT_EQ(closeWhatOpens([&] { search.chooseEvaluatee(); }), QStringLiteral("frmHHyoukagraphSub"));
    EXPECT_EQ(context::current().evaluation.evaluateeCode, evaluatee);

    search.cancel();
    EXPECT_TRUE(search.masterCombo(0)->isEnabled());
    EXPECT_EQ(search.listedCount(), 0);
    search.codeField()->setText(QStringLiteral("999999"));
    search.listEvaluatees();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"),
                        ui::Icon::Critical);
}

// A company file another program holds locked: the list, which takes the
// reference date's snapshot of every employee first, waits for it in a worker
// while the program's thread goes on, and lists the sheet's evaluatees once
// the file is free.
TEST_F(GraphRoadTest, TheSearchWaitsForALockedFileWhileTheProgramGoesOn)
{
    frmHSiborikomi1 search;
    shelltest::OtherClerk otherProgram(QStringLiteral("グラフテスト"));
    // The form is built before the lock is taken, so the wait falls on listEvaluatees() alone.
    otherProgram.holdLockedFor(1500);

    search.listEvaluatees();

    EXPECT_TRUE(otherProgram.letGo());
    // Read straight after the call, so listEvaluatees() must not return before the worker has
    // finished and the list is filled.
    EXPECT_EQ(search.listedCount(),
              count("H評価シート対応社員", "評価シート名 = ? AND 基準日 = '2025-10-01'", {graphtest::kSheet}))
        << messages.texts().join(u'|').toStdString();
}

// The sex choices look like option buttons and are exposed as such: one at a
// time, none after キャンセル; the head count is named and gives its figure.
TEST_F(GraphRoadTest, TheSexChoicesAreOptionButtonsAndTheCountSaysItsFigure)
{
    frmHSiborikomi1 search;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(search.sexOption(i))->role(), QAccessible::RadioButton) << i;
    search.sexOption(1)->click();
    search.sexOption(2)->click();
    EXPECT_FALSE(search.sexOption(1)->isChecked());
    EXPECT_TRUE(search.sexOption(2)->isChecked());
    search.sexOption(2)->click(); // a chosen option stays chosen
    EXPECT_TRUE(search.sexOption(2)->isChecked());

    search.listEvaluatees();
    // The count is read as it shows, labelled by its caption.
    QLabel* count = nullptr;
    // The figure's label has no fixed text to search for, so it is reached through its caption,
    // whose buddy it is.
    for (QLabel* label : search.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("対象者数："))
            count = qobject_cast<QLabel*>(label->buddy());
    }
    ASSERT_TRUE(count);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(count)->text(QAccessible::Name), count->text());
    EXPECT_TRUE(count->text().endsWith(QStringLiteral(" 人")));

    search.cancel();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(search.sexOption(i)->isChecked()) << i;
    // After being cleared together the options must still work: a further click chooses one again.
    search.sexOption(0)->click();
    EXPECT_TRUE(search.sexOption(0)->isChecked());
}

TEST_F(GraphRoadTest, EnteringACombosListsTheCodesInForceAndSectionsOfTheDepartment)
{
    frmHSiborikomi1 search;
    // Combo 2 holds the sections of the department chosen in combo 1; with no department chosen it
    // has nothing to offer and says so.
    search.enterCombo(2);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("条件に合致するデータはありません。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    search.masterCombo(1)->setCurrentIndex(1);
    const int sections =
        count("所属小マスタ", "所属大 = ? AND 設定年月日 <= '2025-10-01'", {search.masterCombo(1)->currentData()});
    messages.clear();
    search.enterCombo(2);
    // One entry more than the sections, for the blank choice at index 0; that is also why index 1
    // above is the first real department.
    EXPECT_EQ(search.masterCombo(2)->count(), sections + 1);
    EXPECT_EQ(messages.count(), sections > 0 ? 0 : 1);

    // Moves one position's start past the reference date, so that the date condition has a row to
    // leave out.
    conn().execute("UPDATE 役職マスタ SET 設定年月日 = '2026-01-01' WHERE Code = (SELECT MIN(Code) FROM 役職マスタ)");
    search.enterCombo(3);
    EXPECT_EQ(search.masterCombo(3)->count(), count("役職マスタ", "設定年月日 <= '2025-10-01'") + 1);
}

TEST_F(GraphRoadTest, OnTheEvaluatorCheckTheChoiceNamesAMissingEvaluator)
{
    conn().execute("UPDATE H評価入力計得点 SET 評価者Code = NULL WHERE 社員Code = ? AND 評価順位 = '02' "
                   "AND 基準日 = '2025-10-01'",
                   {evaluatee});
    // Emptied because the fixture sets it; the last check can then tell that the refused choice
    // stored nobody.
    context::current().evaluation.evaluateeCode.clear();
    frmHSiborikomi1 search(nullptr, frmHSiborikomi1::Purpose::EvaluatorCheck);
    search.codeField()->setText(evaluatee);
    search.listEvaluatees();
    EXPECT_EQ(closeWhatOpens([&] { search.chooseEvaluatee(); }), QString());
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価者が未設定です。先に評価者を設定してください。"),
                        QStringLiteral("未設定"), ui::Icon::Critical);
    EXPECT_TRUE(context::current().evaluation.evaluateeCode.isEmpty()) << "no form opened for the evaluatee";
}

TEST_F(GraphRoadTest, TheChooserOpensEachGraphAtItsOwnSizeWithThePanelHidden)
{
    // A remembered size and an open panel, both unlike the defaults, so that a reset shows.
    graphs::windowMemory() = {8600, 12000, true};
    frmHHyoukagraphSub chooser;
    // Tab runs over the buttons to the three graphs.
    QStringList tabs;
    QWidget* w = nullptr;
    for (QAbstractButton* b : chooser.findChildren<QAbstractButton*>()) {
        if (b->accessibleName() == QStringLiteral("次へ(F)"))
            w = b;
    }
    ASSERT_NE(w, nullptr);
    // The focus chain is a ring that also holds widgets Tab passes over. Only Tab stops are
    // counted, so the walk ends after five of them, wherever in the ring it began.
    for (int i = 0; i < 5; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            tabs << w->accessibleName().left(4);
            ++i;
        }
    }
    EXPECT_EQ(tabs, (QStringList{"次へ(F", "キャンセ", "「被評価", "「被評価", "被評価者"}));
    chooser.next();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("表示するグラフを選択してください"), QStringLiteral("未選択"),
                        ui::Icon::Critical);
    // A refused next() leaves the remembered size alone; it is reset only when a graph is really
    // opened.
    EXPECT_EQ(graphs::windowMemory().widthTwips, 12000);

    const char* const windows[] = {"frmHHyoukagraph1", "frmHHyoukagraph2", "frmHHyoukagraph3"};
    for (int graph = 0; graph < 3; ++graph) {
        chooser.choose(graph);
        EXPECT_EQ(closeWhatOpens([&] { chooser.next(); }), QString::fromUtf8(windows[graph]));
        EXPECT_EQ(graphs::windowMemory().widthTwips, 7800);
        EXPECT_FALSE(graphs::windowMemory().attributesShown);
    }
}

} // namespace
