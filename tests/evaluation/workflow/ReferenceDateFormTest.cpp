// The reference-date form: the checks of a new date and their messages, the
// registration of a new date with its snapshot, the pick of a registered
// date, and the deletion of a date's evaluation data.
#include "evaluation/workflow/ReferenceDateStore.h"
#include "evaluation/workflow/frmHDatatorikomi.h"
#include "tests/common/OtherClerk.h"
#include "tests/evaluation/EvaluationFixture.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

using context::Road;
using evaltest::kFirstDate;
using evaltest::kSecondDate;
using workflow::DateField;

class ReferenceDateFormTest : public evaltest::EvaluationFixture {
protected:
    // startNewDate() comes first because the boxes belong to the NewDate state. setText() moves no
    // focus from box to box, so the tests themselves decide when the checks run: by takeNewDate()
    // or by a click.
    void fill(frmHDatatorikomi& form, const QString& reference, const QString& age, const QString& service)
    {
        form.startNewDate();
        form.dateBox(DateField::ReferenceDate)->setText(reference);
        form.dateBox(DateField::AgeDate)->setText(age);
        form.dateBox(DateField::ServiceDate)->setText(service);
    }
};

TEST_F(ReferenceDateFormTest, TakingANewDateChecksEveryBoxFirst)
{
    struct Case {
        Road road;
        const char* reference;
        const char* age;
        const char* service;
        const char* message;
    };
    // The boxes are checked in the order reference, age, service, and the first fault ends the
    // check: the first case leaves all three empty and gets one message, for 基準日. The dates that
    // clash are already registered by the fixture. "2025/04/01" clashes with 2025/4/1, so dates
    // are compared as dates and not as typed text.
    const Case cases[] = {
        {Road::InputAdjust, "", "", "", "未入力は許されません。･･･基準日"},
        {Road::InputAdjust, "2026/4/31", "2026/4/1", "2026/4/1", "日付の入力が正しくありません。･･･基準日"},
        {Road::InputAdjust, "2026/4/1", "", "2026/4/1", "未入力は許されません。･･･年齢算出年月日"},
        {Road::InputAdjust, "2026/4/1", "令和", "2026/4/1", "日付の入力が正しくありません。･･･年齢算出年月日"},
        {Road::InputAdjust, "2026/4/1", "2026/4/1", "", "未入力は許されません。･･･勤続年数算出年月日"},
        {Road::InputAdjust, "2026/4/1", "2026/4/1", "2026/2/30", "日付の入力が正しくありません。･･･勤続年数算出年月日"},
        // A date of either road, of any type, is taken.
        {Road::InputAdjust, "2025/04/01", "2025/4/1", "2025/4/1",
         "基準日が重複しています。\n※「入力・調整」および「複数評価結果の結合」のいずれか"},
        {Road::ResultUse, "2025/10/1", "2025/4/1", "2025/4/1",
         "基準日が重複しています。\n※「入力・調整」および「複数評価結果の結合」のいずれか"},
        {Road::InputAdjust, "2025/3/1", "2025/3/1", "2025/3/1", "評価設計に同じ基準日が存在します。"},
        {Road::Design, "2025/10/1", "2025/10/1", "2025/10/1",
         "「評価入力・調整」又は「複数評価結果の結合」に同じ基準日が存在します。"},
    };
    // A snapshot at a known date gives the checks after the loop something to compare with.
    buildSnapshot(kSecondDate);
    const int snapshotRows = snapshot::postingCount(conn());
    for (const Case& c : cases) {
        // The road is set before the form is made, and each case has a form of its own, so nothing
        // typed or shown in one case reaches the next.
        context::current().road = c.road;
        frmHDatatorikomi form;
        fill(form, QString::fromUtf8(c.reference), QString::fromUtf8(c.age), QString::fromUtf8(c.service));
        // Clearing after the fill makes the count below cover takeNewDate() alone.
        messages.clear();
        form.takeNewDate();
        EXPECT_LAST_MESSAGE(messages, QString::fromUtf8(c.message), QStringLiteral("入力エラー"), ui::Icon::Critical);
        EXPECT_EQ(messages.count(), 1) << c.message;
        // A refused date leaves the form in the input state and without a result, so the clerk can
        // correct the box and try again.
        EXPECT_EQ(form.state(), frmHDatatorikomi::State::NewDate);
        EXPECT_EQ(form.result(), 0);
    }
    // Nothing was built or registered by a refused date.
    EXPECT_EQ(snapshot::postingCount(conn()), snapshotRows);
    // An equal row count could also come from a rebuilt snapshot. The latest transfer date must
    // therefore still lie within the old reference date as well.
    EXPECT_EQ(conn().scalar("SELECT MAX(MAXIdoubi) <= '2025-10-01' FROM IdoChuusyutsuMax2").toInt(), 1);
    EXPECT_EQ(count("Hデータ取込年月日集計"), 3);
}

// A click moves the focus before the control clicked sees the press: the
// date box is checked all the same, and keeps the focus when refused.
TEST_F(ReferenceDateFormTest, LeavingADateBoxByAClickChecksIt)
{
    context::current().road = Road::InputAdjust;
    frmHDatatorikomi form;
    fill(form, QStringLiteral("2026/4/31"), QStringLiteral("2026/4/1"), QStringLiteral("2026/4/1"));
    QLineEdit* reference = form.dateBox(DateField::ReferenceDate);
    // The box needs the focus first, since the check under test runs when the focus leaves it.
    testsupport::clickAsUser(reference);
    ASSERT_EQ(QApplication::focusWidget(), reference);
    messages.clear();

    // April has 30 days, so 2026/4/31 is refused as the click moves the focus away. One message is
    // expected: giving the focus back must not set off a second check.
    testsupport::clickAsUser(form.dateBox(DateField::AgeDate));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("日付の入力が正しくありません。･･･基準日"),
                        QStringLiteral("入力エラー"), ui::Icon::Critical);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), reference);

    reference->setText(QStringLiteral("2026/4/1"));
    // The messages are not cleared here, so a count still at 1 shows that the corrected date
    // brought no new one, and the focus may now move on.
    testsupport::clickAsUser(form.dateBox(DateField::AgeDate));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form.dateBox(DateField::AgeDate));
}

TEST_F(ReferenceDateFormTest, ANewDateIsRegisteredWithItsSnapshot)
{
    frmHDatatorikomi form;
    // Three ways of writing a date are taken: with leading zeros, without them, and with hyphens.
    // The age date differs from the other two so that a mix-up of the boxes would show.
    fill(form, QStringLiteral("2026/04/01"), QStringLiteral("2026/3/31"), QStringLiteral("2026-4-1"));
    form.takeNewDate();
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form.result(), frmHDatatorikomi::DateTaken);
    EXPECT_EQ(context::current().evaluation.referenceDate, QDate(2026, 4, 1));
    EXPECT_EQ(context::current().evaluation.ageDate, QDate(2026, 3, 31));
    EXPECT_EQ(context::current().evaluation.serviceDate, QDate(2026, 4, 1));

    // The registry row also carries the contents, the type and 区分, which the clerk does not type
    // into the date boxes.
    db::Recordset row = conn().query("SELECT 基準日, 年齢算出年月日, 勤続年数算出年月日, 評価の内容, 評価種別Code, 区分"
                                     " FROM Hデータ取込年月日集計 WHERE 基準日 = '2026-04-01'");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.value(0, 1).toString(), "2026-03-31");
    EXPECT_EQ(row.value(0, 3).toString(), "定期評価");
    EXPECT_EQ(row.value(0, 4).toString(), "01");
    EXPECT_EQ(row.value(0, 5).toString(), "1");
    EXPECT_GT(snapshot::postingCount(conn()), 0);
    // The ages in the snapshot are reckoned from the age box; had the reference date been used,
    // this would read 2026-04-01.
    EXPECT_EQ(conn().scalar("SELECT MIN(年齢算出年月日) FROM IdoChuusyutsuNen").toString(), "2026-03-31");
    EXPECT_EQ(frmHDatatorikomi::referenceDatePanelText(QDate(2026, 4, 1)), "評価入力・調整基準日: 2026年4月1日");
}

TEST_F(ReferenceDateFormTest, ADateWithoutPostingsIsRefusedAndNotRegistered)
{
    frmHDatatorikomi form;
    // The date is well formed and not yet registered, so it passes the box checks and fails later,
    // when the snapshot for 1900 turns out empty.
    fill(form, QStringLiteral("1900/1/1"), QStringLiteral("1900/1/1"), QStringLiteral("1900/1/1"));
    form.takeNewDate();
    EXPECT_LAST_MESSAGE(messages, workflow::emptySnapshotWarning(), QStringLiteral("基準日指定の確認"),
                        ui::Icon::Exclamation);
    // Ten line breaks, so the warning runs to eleven lines.
    EXPECT_EQ(workflow::emptySnapshotWarning().count(u'\n'), 10);
    // Unlike a date refused by the box checks, which keeps the form in NewDate, an empty snapshot
    // sends it back to the start.
    EXPECT_EQ(form.state(), frmHDatatorikomi::State::Start);
    EXPECT_EQ(count("Hデータ取込年月日集計"), 3);
    EXPECT_EQ(form.result(), 0);
}

// Two clerks take one new date: the second one's date was checked before
// the first registered it. The second is refused with the date box's message
// and changes nothing: a date standing twice, in the design's registry too,
// would have its data deleted with either.
TEST_F(ReferenceDateFormTest, ADateAnotherClerkTookMeanwhileIsRefused)
{
    struct Case {
        Road mine;
        Road theirs;
        const char* message;
    };
    // The cases cover the same road twice, two roads that share a registry, and a clash between
    // the registries in both directions. The message depends on the road of the clerk who comes
    // second.
    const Case cases[] = {
        {Road::InputAdjust, Road::InputAdjust,
         "基準日が重複しています。\n※「入力・調整」および「複数評価結果の結合」のいずれか"},
        {Road::ResultUse, Road::InputAdjust,
         "基準日が重複しています。\n※「入力・調整」および「複数評価結果の結合」のいずれか"},
        {Road::InputAdjust, Road::Design, "評価設計に同じ基準日が存在します。"},
        {Road::Design, Road::ResultUse, "「評価入力・調整」又は「複数評価結果の結合」に同じ基準日が存在します。"},
    };
    const QString date = QStringLiteral("2026/4/1");
    // The sum over both registries must be 1 whichever of them the first clerk's road writes to.
    const QString registered =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM Hデータ取込年月日集計 WHERE 基準日 = '2026-04-01')"
                       " + (SELECT COUNT(*) FROM Hデータ取込年月日設計 WHERE 基準日 = '2026-04-01')");
    shelltest::OtherClerk otherClerk(QStringLiteral("評価テスト"));
    buildSnapshot(kSecondDate);
    const int snapshotRows = snapshot::postingCount(conn());
    for (const Case& c : cases) {
        // The two stores have different types and contents, so the refusal cannot rest on the type
        // being the same.
        workflow::ReferenceDateStore mine(conn(), c.mine, "01", "定期評価");
        workflow::ReferenceDateStore theirs(otherClerk.connection(), c.theirs, "02", "昇格評価");
        // This order makes the race: my check passes while the date is still free, then the other
        // clerk registers it. My takeNewDate() must therefore check again itself and not rely on
        // the earlier answer.
        ASSERT_FALSE(mine.refusal(DateField::ReferenceDate, date, true));
        ASSERT_TRUE(theirs.takeNewDate(date, date, date));
        try {
            mine.takeNewDate(date, date, date);
            ADD_FAILURE() << "registered a second time: " << c.message;
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.description(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(conn().scalar(registered).toInt(), 1) << c.message;
        // The refusal must also leave this connection's snapshot at the earlier date, by its row
        // count and by its latest transfer date.
        EXPECT_EQ(snapshot::postingCount(conn()), snapshotRows) << c.message;
        EXPECT_EQ(conn().scalar("SELECT MAX(MAXIdoubi) <= '2025-10-01' FROM IdoChuusyutsuMax2").toInt(), 1);
        // The next case needs the date free again. Both registries are cleared directly as well,
        // in case a failed case left a row of the second clerk.
        theirs.deleteDate(QDate(2026, 4, 1));
        conn().execute("DELETE FROM Hデータ取込年月日集計 WHERE 基準日 = '2026-04-01'");
        conn().execute("DELETE FROM Hデータ取込年月日設計 WHERE 基準日 = '2026-04-01'");
    }
}

TEST_F(ReferenceDateFormTest, APickedDateTakesItsRegisteredCalculationDates)
{
    // The age date is moved a day away from the reference date, so the check below can tell the
    // registered value from a copy of the reference date.
    conn().execute("UPDATE Hデータ取込年月日集計 SET 年齢算出年月日 = '2025-03-31' WHERE 基準日 = '2025-04-01'");
    frmHDatatorikomi form;
    form.startPick();
    EXPECT_EQ(form.state(), frmHDatatorikomi::State::Pick);
    EXPECT_EQ(form.listedDates(), (QStringList{"2025/4/1", "2025/10/1"}));

    // The No is used up by the next question. startPick() has already picked the first date, so
    // takePickedDate() asks about 2025/4/1 without a call of pick().
    messages.answer({ui::Answer::No});
    form.takePickedDate();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("『2025/4/1』でデータを取り込みます。"),
                        QStringLiteral("データ取込日の確認"), ui::Icon::None);
    EXPECT_EQ(form.result(), 0);

    // With no answer set, the question counts as accepted, and the same pick now goes through.
    form.takePickedDate();
    EXPECT_EQ(form.result(), frmHDatatorikomi::DateTaken);
    EXPECT_EQ(context::current().evaluation.referenceDate, QDate(2025, 4, 1));
    EXPECT_EQ(context::current().evaluation.ageDate, QDate(2025, 3, 31));
    // ISO dates sort as text in date order, so comparing the strings is enough to show that the
    // snapshot ends at the picked date.
    EXPECT_EQ(conn().scalar("SELECT MAX(MAXIdoubi) FROM IdoChuusyutsuMax2").toString() <= "2025-04-01", true);

    frmHDatatorikomi other;
    other.startPick();
    // An index of -1 clears the pick that startPick() made, which leads to the message that asks
    // for a date.
    other.pick(-1);
    other.takePickedDate();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("基準日を指定してください。"), QStringLiteral("基準日指定の確認"),
                        ui::Icon::None);
}

// A registry row without a date (typed in by hand) is none to pick: the pick
// lists the registered dates of either registry, where it failed on it with
// 「Null の使い方が不正です。」.
TEST_F(ReferenceDateFormTest, ThePickListsTheDatesBesideARegistryRowWithoutADate)
{
    // The first insert copies an existing row except for its date, so the date is the one thing
    // that sets it apart from a row the pick lists. The second does the same service for the
    // design's registry.
    const struct {
        Road road;
        const char* insert;
    } cases[] = {{Road::InputAdjust, "INSERT INTO Hデータ取込年月日集計 (基準日, 評価の内容, 評価種別Code, 区分)"
                                     " SELECT NULL, 評価の内容, 評価種別Code, 区分 FROM Hデータ取込年月日集計 LIMIT 1"},
                 {Road::Design, "INSERT INTO Hデータ取込年月日設計 (基準日, 評価の内容) VALUES (NULL, '手入力')"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insert);
        context::current().road = c.road;
        // The list is read before the insert by a form that is gone again at the end of the block,
        // so the second form has to load the registry anew.
        QStringList before;
        {
            frmHDatatorikomi form;
            form.startPick();
            before = form.listedDates();
        }
        conn().execute(QString::fromUtf8(c.insert));
        messages.clear();
        frmHDatatorikomi form;
        form.startPick();
        // The row without a date must neither appear as an empty entry nor raise a message.
        EXPECT_EQ(form.listedDates(), before);
        EXPECT_EQ(messages.count(), 0) << messages.texts().join(u'\n').toStdString();
    }
}

// Escape in the list of dates goes back to the start as the pick's キャンセル
// does, on the button that began the pick; the form stays open.
TEST_F(ReferenceDateFormTest, EscapeInThePickGoesBackToTheStart)
{
    frmHDatatorikomi form;
    form.show();
    // Qt gives the keyboard focus to widgets of the active window, so without these steps the list
    // would not have it and the key press would test nothing.
    QApplication::setActiveWindow(&form);
    form.startPick();
    QListView* list = form.findChild<QListView*>(QStringLiteral("DataList1"));
    ASSERT_TRUE(list && list->hasFocus());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(form.state(), frmHDatatorikomi::State::Start);
    // Escape closes a Qt dialog by default, so the form has to catch the key itself to stay open.
    EXPECT_TRUE(form.isVisible());
    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->text(), QStringLiteral("既存ﾃﾞｰﾀ　読込(&R)"));
}

// Tab from the date list runs down the buttons as they stand (ﾃﾞｰﾀ読込 before
// キャンセル), and the window's description is the instruction it shows.
TEST_F(ReferenceDateFormTest, TabFollowsTheButtonsDownAndTheInstructionDescribesTheWindow)
{
    frmHDatatorikomi form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.startPick();
    // The same interface is asked again after startNewDate(), which shows that the description
    // follows the state of the form and is not set once.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    EXPECT_EQ(window->text(QAccessible::Description),
              QStringLiteral("読み込むﾃﾞｰﾀの基準日を選択し、ﾃﾞｰﾀ読込ボタンを押してください。"));
    ASSERT_TRUE(form.findChild<QListView*>(QStringLiteral("DataList1"))->hasFocus());
    QStringList order;
    for (int i = 0; i < 3; ++i) {
        // Each Tab goes to whichever widget has the focus at that moment, so the three presses
        // walk along the chain from the list.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        order << QApplication::focusWidget()->accessibleName();
    }
    EXPECT_EQ(order, (QStringList{"ﾃﾞｰﾀ読込(I)", "キャンセル(C)", "削除(D)"}));

    // Changing to the new-date state must replace the description with the instruction for typing
    // a date.
    form.startNewDate();
    EXPECT_EQ(window->text(QAccessible::Description),
              QStringLiteral("年月日（入力例：2000/4/1）を入力し、ﾃﾞｰﾀ取込ボタンを押してください。"));
}

// One row at the date and one at another date in every table the deletion
// names, and in the tables it must leave alone.
class ReferenceDateDeletionTest : public evaltest::EvaluationFixture {
protected:
    // These tables lose the rows of the deleted date and keep those of other dates.
    const QStringList datedTables = {"H調整グループ名",
                                     "H調整区分",
                                     "H評価シート対応グループ",
                                     "H評価シート対応社員",
                                     "H評価データ結合",
                                     "H評価データ結合指定日",
                                     "H評価者ウエイトグループ",
                                     "H評価制度グループＹＮ",
                                     "H評価入力計得点",
                                     "H評価入力要素グループ得点",
                                     "H評価入力",
                                     "H評価入力計得点＿決定",
                                     "H評価入力要素グループ得点＿決定",
                                     "H評価入力＿決定",
                                     "H評価入力可・付加テーブル"};
    // These are emptied whatever the date of their rows, so the test expects a count of 0 for the
    // whole table and not just for the date.
    const QStringList dummyTables = {"H評価入力計得点ダミー", "H評価入力要素グループ得点ダミー", "H評価入力ダミー"};

    void SetUp() override
    {
        EvaluationFixture::SetUp();
        // A date used in a combination cannot be deleted, so these rows would block the deletions
        // below. The rows inserted next fill 基準日 alone and leave the columns for the combined
        // dates empty, so they block nothing.
        conn().execute("DELETE FROM H評価データ結合指定日"); // the sample's combining uses both dates
        for (const QString& table : datedTables + dummyTables) {
            for (const QDate& date : {kFirstDate, kSecondDate})
                conn().execute(QStringLiteral("INSERT INTO %1 (基準日) VALUES (?)").arg(table), {db::dates::iso(date)});
        }
        buildSnapshot(kSecondDate);
    }
};

TEST_F(ReferenceDateDeletionTest, DeletesEveryRowOfTheDateAndNothingElse)
{
    // The sample data may hold rows at the first date besides the one inserted in SetUp(), so the
    // counts are taken beforehand and not assumed to be 1.
    QMap<QString, int> before;
    for (const QString& table : datedTables)
        before[table] = countAt(table, kFirstDate);
    const int confirmed = count("Ｈ評価実績");
    const int snapshotRows = snapshot::postingCount(conn());

    frmHDatatorikomi form;
    form.startPick();
    // The list runs in date order, so index 1 is 2025/10/1, the second date.
    form.pick(1);
    form.deletePickedDate();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral(" 2025/10/1 を削除しますか？"), QStringLiteral("削除の確認"),
                        ui::Icon::None);
    EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No) << "Enter keeps the date";
    for (const QString& table : datedTables) {
        EXPECT_EQ(countAt(table, kSecondDate), 0) << table.toStdString();
        EXPECT_EQ(countAt(table, kFirstDate), before[table]) << table.toStdString();
    }
    for (const QString& table : dummyTables)
        EXPECT_EQ(count(table), 0) << table.toStdString();
    // The confirmed results stay, and so does the snapshot, even though it was built for the
    // deleted date.
    EXPECT_EQ(count("Ｈ評価実績"), confirmed);
    EXPECT_EQ(snapshot::postingCount(conn()), snapshotRows);
    EXPECT_EQ(countAt("Hデータ取込年月日集計", kSecondDate), 0);
    EXPECT_EQ(form.listedDates(), QStringList{"2025/4/1"});
    EXPECT_EQ(form.state(), frmHDatatorikomi::State::Pick);
    // A deletion that went through leaves its date in the context; the tests below expect a
    // refused, declined or failed one to leave the context as it was.
    EXPECT_EQ(context::current().evaluation.referenceDate, QDate(2025, 10, 1));
}

TEST_F(ReferenceDateDeletionTest, ADateThatCombiningUsesIsRefused)
{
    // The date stands in 基準日3 while 基準日1 holds another one, so a check of the first column alone
    // would miss it.
    conn().execute(
        "INSERT INTO H評価データ結合指定日 (基準日, 基準日1, 基準日3) VALUES ('2026-03-31', '2024-10-01', ?)",
        {db::dates::iso(kFirstDate)});
    // The context starts on the other date, so that a change made by the refused deletion would be
    // seen.
    context::current().evaluation.referenceDate = kSecondDate;
    frmHDatatorikomi form;
    form.startPick();
    form.pick(0);
    form.deletePickedDate();
    EXPECT_LAST_MESSAGE(messages,
                        QStringLiteral("2025年4月1日のデータは「評価活用」で使用しているため削除できません。\n　\n"
                                       "※削除するためには、先にこの日付のデータを含む「評価活用」を削除してください。"),
                        QStringLiteral("削除不可"), ui::Icon::Critical);
    // A single message means the refusal comes in place of the question whether to delete, not
    // after it.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_GT(countAt("H評価入力", kFirstDate), 0);
    EXPECT_EQ(context::current().evaluation.referenceDate, kSecondDate) << "a refused deletion leaves the context";
}

TEST_F(ReferenceDateDeletionTest, NoOrAFailureChangesNothing)
{
    const int rows = countAt("H評価入力", kSecondDate);
    // The context is set to the date that is not picked, since otherwise an unwanted change to the
    // picked date could not be noticed.
    context::current().evaluation.referenceDate = kFirstDate;
    frmHDatatorikomi form;
    form.startPick();
    form.pick(1);
    messages.answer({ui::Answer::No});
    form.deletePickedDate();
    EXPECT_EQ(countAt("H評価入力", kSecondDate), rows);
    EXPECT_EQ(context::current().evaluation.referenceDate, kFirstDate) << "a declined deletion leaves the context";
    EXPECT_EQ(form.pickedText(), QStringLiteral("2025/10/1")) << "the kept date stays picked";

    // A table the deletion needs is missing: every earlier deletion is undone.
    conn().execute("DROP TABLE H評価入力可・付加テーブル");
    form.pick(1);
    form.deletePickedDate();
    EXPECT_CHANGE_CANCELLED(messages);
    // The missing table makes a statement fail partway, and the evaluation rows, the groups and
    // the registry row are all back: the deletion takes effect as a whole or not at all.
    EXPECT_EQ(countAt("H評価入力", kSecondDate), rows);
    EXPECT_EQ(countAt("H調整グループ名", kSecondDate), 10);
    EXPECT_EQ(countAt("Hデータ取込年月日集計", kSecondDate), 1);
    EXPECT_EQ(context::current().evaluation.referenceDate, kFirstDate) << "a failed deletion leaves the context";
    EXPECT_EQ(form.pickedText(), QStringLiteral("2025/10/1"));
}

// Each table of the deletion is told as it begins, with the tables done and
// in all, so that the progress window of a deletion lasting many seconds on
// a large company counts them.
TEST_F(ReferenceDateDeletionTest, EachTableIsToldAsItBegins)
{
    // The roads delete from different sets of tables, 18 for InputAdjust and 8 for Design, so the
    // total must come from the road and not be fixed.
    for (const Road road : {Road::InputAdjust, Road::Design}) {
        workflow::ReferenceDateStore store(conn(), road, "01", "定期評価");
        QList<std::pair<int, int>> told;
        store.deleteDate(kSecondDate, [&](int done, int count) { told.append({done, count}); });
        ASSERT_FALSE(told.isEmpty());
        const int count = told.first().second;
        QList<std::pair<int, int>> expected;
        // A table is told before it is worked on, so the first number runs from 0 to count - 1:
        // for Design from (0, 8) to (7, 8), and (8, 8) is not told.
        for (int table = 0; table < count; ++table)
            expected.append({table, count});
        EXPECT_EQ(told, expected);
        EXPECT_EQ(count, road == Road::Design ? 8 : 18);
    }
}

TEST_F(ReferenceDateDeletionTest, ASecondRegistryRowOfTheDateStays)
{
    conn().execute("INSERT INTO Hデータ取込年月日集計 (基準日, 評価種別Code, 区分) VALUES (?, '01', '1')",
                   {db::dates::iso(kSecondDate)});
    workflow::ReferenceDateStore store(conn(), Road::InputAdjust, "01", "定期評価");
    // The result is false because the registry holds the date twice. Both registry rows stay, yet
    // the evaluation data of the date is deleted, so false does not mean that nothing was changed.
    EXPECT_FALSE(store.deleteDate(kSecondDate));
    EXPECT_EQ(countAt("Hデータ取込年月日集計", kSecondDate), 2);
    EXPECT_EQ(countAt("H評価入力", kSecondDate), 0);
}

} // namespace
