// Recording an employee's retirement: the date check, the confirmation, and
// an employee already retired.
#include "personnel/record/frmJinjiTaisyokusyori.h"
#include "tests/personnel/record/RecordFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace personnel;

// Drives the retirement form for an employee still at work, 000600, and one already retired,
// 000601. The form takes its employee from the current context, so the code must be set there
// before the form is constructed. recordRetirement() checks the date, asks for confirmation and
// stores the date and the flag after a Yes. The tests follow this through the recorded messages,
// the dialog's result and the row that stored() reads back.
class RetirementTest : public recordtest::RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        addEmployee(QStringLiteral("000600"), QStringLiteral("退職　予定"));
        addEmployee(QStringLiteral("000601"), QStringLiteral("退職　済"), QStringLiteral("1950-01-01"),
                    QStringLiteral("1972-04-01"), true);
        conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 退職日 = '2010-03-31' WHERE 社員Code = '000601'"));
        context::current().personnel.employeeCode = QStringLiteral("000600");
    }
    static QString stored()
    {
        // Nz turns a missing date into an empty string, because joining a null with || would make
        // the whole result null. An untouched row reads "/0", a retired one "1992-04-01/1".
        return conn()
            .scalar(QStringLiteral(
                "select Nz(退職日, '') || '/' || 退職フラグ from 履歴書テーブル where 社員Code = '000600'"))
            .toString();
    }
};

TEST_F(RetirementTest, AnUnreadableDateIsRefusedBeforeAnyQuestion)
{
    frmJinjiTaisyokusyori form;
    EXPECT_EQ(form.nameLabel()->text(), QStringLiteral("退職　予定"));
    EXPECT_TRUE(form.retireButton()->isEnabled());
    // An empty box, a day the calendar does not have and plain words must all end in the same
    // refusal.
    for (const char* text : {"", "2001/2/30", "三月末"}) {
        SCOPED_TRACE(text);
        messages.clear();
        form.dateBox()->setText(QString::fromUtf8(text));
        form.recordRetirement();
        // A count of one also proves that no confirmation question followed the refusal.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_LAST_MESSAGE(messages, QStringLiteral("日付の入力が正しくありません。"), QStringLiteral("入力エラー"),
                            ui::Icon::Critical);
    }
    EXPECT_EQ(stored(), QStringLiteral("/0"));
}

// A date before the hire (1992-04-01) would leave the employee out of every
// snapshot from his hire on; the hire day itself is a date he can leave on.
TEST_F(RetirementTest, ADateBeforeTheHireIsRefusedBeforeAnyQuestion)
{
    frmJinjiTaisyokusyori form;
    form.dateBox()->setText(QStringLiteral("1992/3/31"));
    form.recordRetirement();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("入社日より古い日付はありえません。･･･退職日"),
                        QStringLiteral("入力エラー"), ui::Icon::Critical);
    EXPECT_EQ(stored(), QStringLiteral("/0"));

    // The same form is used again, so a refusal must leave it ready for a corrected date.
    form.dateBox()->setText(QStringLiteral("1992/4/1"));
    form.recordRetirement(); // answered Yes
    EXPECT_EQ(stored(), QStringLiteral("1992-04-01/1"));
}

TEST_F(RetirementTest, TheConfirmedDateIsStoredWithTheFlag)
{
    frmJinjiTaisyokusyori form;
    form.dateBox()->setText(QStringLiteral("2001/3/31"));
    // This answer serves the first question alone; the second call below gets the recorder's Yes.
    messages.answer({ui::Answer::No});
    form.recordRetirement();
    EXPECT_EQ(messages.last().text, QStringLiteral("退職　予定 の退職日を2001/3/31で登録します。\nよろしいですか。"));
    EXPECT_EQ(messages.last().title, QStringLiteral("更新の確認"));
    EXPECT_EQ(stored(), QStringLiteral("/0"));
    // The dialog must not count as accepted after a No, when nothing was stored.
    EXPECT_EQ(form.result(), 0);

    form.recordRetirement(); // answered Yes
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"),
                        ui::Icon::Information);
    // The date typed as 2001/3/31, and quoted that way in the question, is stored in ISO form.
    EXPECT_EQ(stored(), QStringLiteral("2001-03-31/1"));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(RetirementTest, AnEmployeeAlreadyRetiredCanOnlyBeLookedAt)
{
    // Replaces the code set in SetUp, and has to come before the constructor, which reads it and
    // shows the message.
    context::current().personnel.employeeCode = QStringLiteral("000601");
    frmJinjiTaisyokusyori form;
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("退職　済 は退職処理済です。"), QStringLiteral("退職処理済データ"),
                        ui::Icon::Information);
    EXPECT_FALSE(form.retireButton()->isEnabled());
    EXPECT_EQ(form.dateBox()->text(), QStringLiteral("2010年3月31日"));
}

// The employee the search listed may have been deleted, or given another
// code, by another clerk before the form opened.
TEST_F(RetirementTest, AnEmployeeNoLongerStoredIsNamedAndCannotBeRetired)
{
    // SetUp adds no employee with this code, which stands for a row that has gone since the
    // search.
    context::current().personnel.employeeCode = QStringLiteral("000602");
    frmJinjiTaisyokusyori form;
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("社員Code 000602 の社員は登録されていません。\n"
                             "他のユーザーが削除したか、社員Codeを変更しました。社員を選び直してください。"));
    EXPECT_FALSE(form.retireButton()->isEnabled());
}

} // namespace
