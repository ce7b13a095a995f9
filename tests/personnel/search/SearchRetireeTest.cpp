// The retiree search 退職者検索: retirees inside and outside the date range,
// the retiree list, and reinstatement after a confirmation.

#include "personnel/record/RirekiStore.h"
#include "personnel/search/RetireeStore.h"
#include "personnel/search/SearchStore.h"
#include "personnel/search/frmJinjiSiborikomi2.h"
#include "platform/base/Clock.h"
#include "platform/report/Preview.h"
#include "tests/common/OtherClerk.h"
#include "tests/personnel/search/SearchFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Runs the retiree store and the search form over one small cast of employees, written afresh into
// the sample company before each test. The store is tested directly for which rows count as
// retired and for when a reinstatement is refused. The form is driven through its fields, buttons
// and grid, and judged by its messages, the printed documents, the 社員絞込 table and the stored flag
// and date. Tests pick grid rows by number, which relies on the list being in order of 社員Code:
// with all four retirees listed, row 0 is 000002 and row 3 is 000010.
class SearchRetireeTest : public searchtest::SearchFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it opens the company and empties the tables that the rows
        // below go into.
        SearchFixture::SetUp();
        // Today is pinned because the form takes it as its default upper date.
        appclock::setFixed(QDateTime(QDate(2018, 4, 1), QTime(9, 0)));
        // The retirement dates sit on and just outside the range 2001-04-01 to 2002-03-31: 000010
        // and 000003 fall on its two bounds, 000002 and 000004 one day beyond them. 000001 gets
        // the flag 0 and, further down, a date inside the range, so only the flag keeps him off
        // the lists.
        const searchtest::Person people[] = {
            {"000001", "在職一郎", "ｻﾞｲｼｮｸ", "2", "1980-04-01", "2000-04-01"},
            {"000002", "退職花子", "ﾀｲｼｮｸ", "3", "1950-01-01", "1970-04-01", "2001-03-31"},
            {"000010", "退職太郎", "ﾀｲｼｮｸ", "2", "1951-01-01", "1972-04-01", "2001-04-01"},
            {"000003", "退職次郎", "ﾀｲｼｮｸ", "2", "1952-01-01", "1973-04-01", "2002-03-31"},
            {"000004", "退職三郎", "ﾀｲｼｮｸ", "2", "1953-01-01", "1974-04-01", "2002-04-01"},
        };
        for (const searchtest::Person& p : people)
            addPerson(p);
        // A reinstated employee whose old retirement date was left behind.
        conn().execute("UPDATE 履歴書テーブル SET 退職日 = '2001-06-01' WHERE 社員Code = '000001'");
        // 000010 moves from department 01 to 03 a month after retiring, so a posting taken at the
        // retirement date differs from one taken at a later date. 000002 and 000004 have no
        // transfer at all.
        addTransfer("000010", "1972-04-01", "01", "01");
        addTransfer("000010", "2001-05-01", "03", "02"); // after his retirement
        addTransfer("000003", "1973-04-01", "02", "02");
    }

    void TearDown() override
    {
        appclock::clearFixed();
        SearchFixture::TearDown();
    }

    // Gives the codes in the order the store returns them, which the tests compare as well. A null
    // `from` leaves the range open at its start.
    QStringList listed(const QDate& from, const QDate& to)
    {
        return column(personnel::RetireeStore(conn()).list(from, to), QStringLiteral("社員Code"));
    }

    // The purpose is set before the form is built, since it decides what the form offers, such as
    // whether Command4 is visible. The caller owns the form, which is therefore gone before
    // TearDown resets the purpose.
    std::unique_ptr<frmJinjiSiborikomi2> openForm(context::SearchPurpose purpose)
    {
        context::current().searchPurpose = purpose;
        auto form = std::make_unique<frmJinjiSiborikomi2>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form;
    }

    // Uses QPushButton::click, which sends no mouse events and moves no focus, and does nothing on
    // a disabled button. A failed ASSERT leaves only this helper; the calling test goes on.
    static void click(QWidget* form, const char* name)
    {
        auto* button = form->findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // Reads one column of an employee's stored row past the form and the stores. The column name
    // is pasted into the SQL because a name cannot be bound as a parameter, so pass only fixed
    // names.
    static QVariant retirement(const char* code, const char* column)
    {
        return conn().scalar(QStringLiteral("SELECT %1 FROM 履歴書テーブル WHERE 社員Code = ?").arg(column),
                             {QString::fromUtf8(code)});
    }
};

// 退職フラグ is Yes for any value but 0 (True written as -1 among them) and No
// when never set, on every personnel screen as in the evaluation's snapshot.
TEST_F(SearchRetireeTest, AnyYesFlagIsRetiredAndAMissingOneIsEmployedEverywhere)
{
    conn().execute("UPDATE 履歴書テーブル SET 退職フラグ = -1 WHERE 社員Code = '000002'");
    conn().execute("UPDATE 履歴書テーブル SET 退職フラグ = 2 WHERE 社員Code = '000003'");
    conn().execute("UPDATE 履歴書テーブル SET 退職フラグ = NULL WHERE 社員Code = '000001'");
    // The flags -1 and 2 list their employees just as 1 does, while 000001 stays out with a NULL
    // flag despite his leftover date.
    EXPECT_EQ(listed({}, QDate(2018, 4, 1)), (QStringList{"000002", "000003", "000004", "000010"}));
    personnel::SearchConditions current;
    current.referenceDate = QDate(2018, 4, 1);
    EXPECT_EQ(column(personnel::SearchStore(conn()).list(current), QStringLiteral("社員Code")), QStringList{"000001"});
    EXPECT_EQ(column(personnel::RirekiStore(conn()).list(context::RecordOpening::AllEmployees, {}),
                     QStringLiteral("社員Code")),
              QStringList{"000001"});
    const std::optional<personnel::RetireeRow> retiree = personnel::RetireeStore(conn()).employee("000002");
    ASSERT_TRUE(retiree);
    EXPECT_TRUE(retiree->retired);
    // No refusal comes back: the row read with the flag -1 still matches the stored one, and the
    // write turns it into 0.
    EXPECT_FALSE(personnel::RetireeStore(conn()).reinstate(retiree->read));
    EXPECT_EQ(retirement("000002", "退職フラグ").toInt(), 0);
}

// Both bounds are inclusive: moving each inwards by one day loses 000010 and 000003 and leaves
// nobody. A range whose start lies after its end gives an empty list; the bounds are not swapped.
TEST_F(SearchRetireeTest, RetireesAreListedInsideTheRangeWithBothBounds)
{
    EXPECT_EQ(listed(QDate(2001, 4, 1), QDate(2002, 3, 31)), (QStringList{"000003", "000010"}));
    EXPECT_EQ(listed({}, QDate(2002, 3, 31)), (QStringList{"000002", "000003", "000010"}));
    EXPECT_EQ(listed(QDate(2001, 4, 2), QDate(2002, 3, 30)), QStringList{});
    EXPECT_EQ(listed(QDate(2002, 4, 1), QDate(2001, 4, 1)), QStringList{});
    EXPECT_EQ(listed({}, QDate(2018, 4, 1)), (QStringList{"000002", "000003", "000004", "000010"}))
        << "an employee who is not retired is never listed";
}

TEST_F(SearchRetireeTest, TheFormListsUpToTodayAndPrintsThePostingsAtTheUpperDate)
{
    auto form = openForm(context::SearchPurpose::RetireeList);
    auto* from = form->findChild<QLineEdit*>("Text1");
    auto* to = form->findChild<QLineEdit*>("Text2");
    EXPECT_TRUE(from->text().isEmpty());
    EXPECT_EQ(to->text(), "2018/4/1");

    from->setText("2001/4/1");
    to->setText("2002/3/31");
    click(form.get(), "Command1");
    EXPECT_EQ(form->findChild<QLabel*>("Label1")->text(), "対象者数： 2 人");

    QList<report::Document> shown;
    report::ScopedPreviewHook hook([&](const report::Document& document) { shown << document; });
    // Changing the box does not list again: 000003 retired on 2002-03-31, after this new date, and
    // is still printed.
    to->setText("2001/6/1"); // the postings are taken here; the header keeps the listed range
    click(form.get(), "Command4");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title(), "退職者一覧");
    EXPECT_EQ(column(shown[0].rows(), "社員Code"), (QStringList{"000003", "000010"}));
    // 000003 has only his posting to department 02. 000010 shows department 03, because his
    // transfer of 2001-05-01 is in force on 2001-06-01 although he retired before it.
    EXPECT_EQ(column(shown[0].rows(), "所属大名"), (QStringList{"経理部", "営業部"}));
    EXPECT_EQ(shown[0].layout().item("Label15").caption, "2001年4月1日～2002年3月31日の退職者");
    EXPECT_EQ(shown[0].layout().item("Label6").caption, "退 職 日");
    EXPECT_EQ(narrowed(), (QStringList{"000003", "000010"}));

    // Command4 printed the whole list; Command5 prints the selected row alone, here 000010 in row
    // 1.
    form->findChild<QTableView*>("DataGrid1")->selectRow(1);
    click(form.get(), "Command5");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(column(shown[1].rows(), "社員Code"), QStringList{"000010"});
    EXPECT_TRUE(context::current().personnel.employeeCode.isEmpty()) << "a printed list opens no personnel form";
    EXPECT_EQ(form->findChild<QTableView*>("DataGrid1")->currentIndex().row(), 1);

    // Command2 empties the list along with the date, so Command5 has nobody to work on.
    click(form.get(), "Command2");
    EXPECT_TRUE(to->text().isEmpty());
    EXPECT_EQ(form->findChild<QLabel*>("Label1")->text(), "対象者数：");
    click(form.get(), "Command5");
    EXPECT_LAST_MESSAGE(messages, "処理する人を選択してください。", "選択エラー", ui::Icon::Critical);
    click(form.get(), "Command1");
    EXPECT_EQ(to->text(), "2018/4/1") << "an emptied upper date lists up to today";
}

TEST_F(SearchRetireeTest, ReinstatementClearsTheFlagAndTheDateOnceConfirmed)
{
    auto form = openForm(context::SearchPurpose::Reinstatement);
    EXPECT_FALSE(form->findChild<QPushButton*>("Command4")->isVisible());
    click(form.get(), "Command1");
    form->findChild<QTableView*>("DataGrid1")->selectRow(1); // 000003

    // One No is lined up, for the first question only. The second click falls to the default
    // answer, which confirms.
    messages.answer({ui::Answer::No});
    click(form.get(), "Command5");
    EXPECT_LAST_MESSAGE(messages, "退職次郎 を復活させますか？", "復活の確認", ui::Icon::None);
    EXPECT_EQ(retirement("000003", "退職フラグ").toInt(), 1) << "No writes nothing";
    EXPECT_EQ(narrowed().size(), 4) << "the list is handed over all the same";

    click(form.get(), "Command5");
    EXPECT_LAST_MESSAGE(messages, "処理が終了しました。", "処理終了確認", ui::Icon::Information);
    EXPECT_EQ(retirement("000003", "退職フラグ").toInt(), 0);
    EXPECT_TRUE(retirement("000003", "退職日").isNull());
    EXPECT_TRUE(context::current().personnel.employeeCode.isEmpty()) << "no personnel form opened";
    EXPECT_EQ(retirement("000002", "退職フラグ").toInt(), 1) << "no other employee changes";
    EXPECT_EQ(retirement("000002", "退職日").toString(), "2001-03-31");

    // The third click still meets 000003, so the list was not read again after the write;
    // otherwise row 1 would now be 000004, who is still retired. The count rises by one because
    // the notice comes without a question before it.
    const qsizetype asked = messages.count();
    click(form.get(), "Command5");
    EXPECT_EQ(messages.count(), asked + 1) << "asks nothing the second time";
    EXPECT_LAST_MESSAGE(messages, "復活処理済です。", "復活の確認", ui::Icon::Information);
}

// Another clerk on the company acts between the reading of the retiree and
// the reinstatement: the row is reinstated only as it was read.
TEST_F(SearchRetireeTest, AReinstatementIsWrittenOnlyOverTheRetireeAsRead)
{
    personnel::RetireeStore store(conn());
    shelltest::OtherClerk otherClerk(QStringLiteral("検索"));
    const QString where = QStringLiteral(" WHERE 社員Code = '000003'");
    // The third case changes the date and leaves the flag at 1, so a check of the flag alone would
    // let the reinstatement through.
    const struct {
        const char* what;
        QString otherClerkDoes; // "" for nothing
        std::optional<Refusal> refusal;
        const char* stored; // 退職日/退職フラグ afterwards, "" when no row
    } cases[] = {
        {"nobody else writes", QString(), std::nullopt, "/0"},
        {"the other clerk reinstates him",
         QStringLiteral("UPDATE 履歴書テーブル SET 退職日 = NULL, 退職フラグ = 0") + where,
         personnel::RetireeStore::alreadyReinstated(), "/0"},
        {"the other clerk retires him anew on another day",
         QStringLiteral("UPDATE 履歴書テーブル SET 退職日 = '2003-03-31'") + where,
         personnel::RetireeStore::notReinstated(), "2003-03-31/1"},
        {"the other clerk deletes him", QStringLiteral("DELETE FROM 履歴書テーブル") + where,
         personnel::RetireeStore::notReinstated(), ""},
    };
    for (const auto& c : cases) {
        // Puts the row back as it was before each case. An UPDATE cannot bring back a deleted row,
        // so the case that deletes him has to stay last.
        conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 退職日 = '2002-03-31', 退職フラグ = 1") + where);
        const std::optional<personnel::RetireeRow> read = store.employee("000003");
        ASSERT_TRUE(read && read->retired) << c.what;
        if (!c.otherClerkDoes.isEmpty())
            otherClerk.execute(c.otherClerkDoes);

        // Passes the state read before the other clerk acted, which the store holds against the
        // row as it is now.
        const MaybeRefusal refusal = store.reinstate(read->read);

        EXPECT_EQ(refusal.has_value(), c.refusal.has_value()) << c.what;
        if (refusal && c.refusal) {
            EXPECT_EQ(refusal->text, c.refusal->text) << c.what;
            EXPECT_EQ(refusal->title, c.refusal->title) << c.what;
        }
        // COALESCE is needed because joining a NULL date with || would make the whole text NULL: a
        // cleared row reads "/0", and a missing row gives an empty text.
        EXPECT_EQ(
            conn()
                .scalar(QStringLiteral("SELECT COALESCE(退職日, '') || '/' || 退職フラグ FROM 履歴書テーブル") + where)
                .toString(),
            QString::fromUtf8(c.stored))
            << c.what;
    }
}

// While the clerk is asked, another clerk deletes the employee, or another
// program holds the company's files locked: the deleted employee is not
// reported reinstated, and the locked file is waited for in a worker while
// the program's thread goes on.
TEST_F(SearchRetireeTest, TheReinstatementAskedForIsWrittenInAWorkerAndOnlyOverTheRetireeShown)
{
    auto form = openForm(context::SearchPurpose::Reinstatement);
    click(form.get(), "Command1");
    shelltest::OtherClerk otherClerk(QStringLiteral("検索"));
    // Row 1 is worked before row 0, so deleting 000003 cannot shift 000002 from its place in the
    // grid.
    const struct {
        int row;
        const char* code;
        std::function<void()> whileAsked;
        Refusal told;
        int flag; // 退職フラグ afterwards, -1 when no row
    } cases[] = {
        {1, "000003",
         [&] { otherClerk.execute(QStringLiteral("DELETE FROM 履歴書テーブル WHERE 社員Code = '000003'")); },
         personnel::RetireeStore::notReinstated(), -1},
        {0,
         "000002",
         [&] { otherClerk.holdLockedFor(1500); },
         {QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"), ui::Icon::Information},
         0},
    };
    for (const auto& c : cases) {
        QList<ui::MessageCall> told;
        ui::setResponder([&](const ui::MessageCall& call) {
            told << call;
            if (call.buttons != ui::Buttons::YesNo)
                return ui::Answer::Ok;
            // Acts while the question is still open, so the other clerk's step falls after the
            // retiree was shown and before the Yes that starts the write.
            c.whileAsked();
            return ui::Answer::Yes;
        });
        form->findChild<QTableView*>("DataGrid1")->selectRow(c.row);
        click(form.get(), "Command5");
        // Exactly the question and the outcome. Both are there as soon as the click returns, so
        // the click lasts until the worker has finished, even when it waits for the lock.
        ASSERT_EQ(told.size(), 2) << c.code;
        EXPECT_EQ(told.last().text, c.told.text) << c.code;
        EXPECT_EQ(told.last().title, c.told.title) << c.code;
        const QVariant flag = retirement(c.code, "退職フラグ");
        // A deleted employee has no row and reads as null, which becomes -1 to tell him from a
        // reinstated one with 0.
        EXPECT_EQ(flag.isNull() ? -1 : flag.toInt(), c.flag) << c.code;
    }
    EXPECT_TRUE(otherClerk.letGo());
}

} // namespace
