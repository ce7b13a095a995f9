// The qualifications: the qualification and acquisition-date checks against
// the stored birth date, and the record actions.
#include "common/Refusal.h"
#include "formkit/ShowRefusal.h"
#include "personnel/record/CodeOptions.h"
#include "personnel/record/RecordFields.h"
#include "personnel/record/SikakuStore.h"
#include "personnel/record/frmJinjiSikaku.h"
#include "tests/personnel/record/RecordFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

using namespace personnel;

// Runs the qualification checks and the form frmJinjiSikaku against a test database in which one
// employee, born 1970-04-01, holds the qualifications 02, 05 and 11. SetUp stores those rows and
// names the employee in the shared context, which has to happen before a form is built because the
// form is given no employee of its own. The checks are reached both through the form and by direct
// calls with an input state, and what they say is read back from the fixture's message list. The
// last test follows the form from browsing to a saved new row.
const QString kEmployee = QStringLiteral("000500");

class RecordQualificationTest : public recordtest::RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        addEmployee(kEmployee, QStringLiteral("資格　太郎"), QStringLiteral("1970-04-01"));
        // An empty necessity is bound as a null QVariant, so the row of 05 has no necessity at
        // all, while 02 holds 2 and 11 holds 3.
        for (const auto& [code, necessity] : {std::pair{"02", "2"}, {"05", ""}, {"11", "3"}})
            conn().execute(
                QStringLiteral(
                    "INSERT INTO 資格・免許テーブル (社員Code,資格・免許,業務必要性,取得年月日) VALUES (?,?,?,'1995-06-01')"),
                {kEmployee, QString::fromUtf8(code), *necessity ? QVariant(QString::fromUtf8(necessity)) : QVariant()});
        context::current().personnel.employeeCode = kEmployee;
        context::current().personnel.employeeName = QStringLiteral("資格　太郎");
    }
};

// The form's check returns true when it refuses, so each case expects true exactly where it names
// a message. The birth date itself is accepted and the day before it refused; a date far ahead,
// 2090/1/1, passes.
TEST_F(RecordQualificationTest, TheAcquisitionDateIsNotBeforeTheStoredBirthDate)
{
    frmJinjiSikaku form;
    form.addRecord();
    const struct Case {
        const char* text;
        const char* message;
    } cases[] = {{"1970/4/1", ""},
                 {"1970/3/31", "生年月日1970年4月1日より古い日付はありえません。･･･取得年月日"},
                 {"2000/13/1", "日付の入力が正しくありません。･･･取得年月日"},
                 {"2090/1/1", ""},
                 {"", "取得年月日を入力してください。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, the message of a refused case would still be there when the next case
        // expects none.
        messages.clear();
        form.acquiredBox()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(form.validateQualificationField(form.acquiredBox()), *c.message != 0);
        EXPECT_EQ(messages.empty() ? QString() : messages.last().text, QString::fromUtf8(c.message));
    }
    // This relies on the last case being a refusal, since an accepted one would leave no message
    // to read.
    EXPECT_EQ(messages.last().title, QStringLiteral("入力エラー"));
    // The date the form refused above passes here, where the second argument is false.
    EXPECT_FALSE(showRefusal(
        acquisitionDateRefused(QStringLiteral("1970/3/31"), false, QDate(1970, 4, 1), {true, false, true, {}})));
}

TEST_F(RecordQualificationTest, AQualificationIsHeldOnce)
{
    SikakuStore store(conn(), kEmployee);
    const QualificationInputState adding{true, false, true, {}};
    // SetUp stored 05 for this employee, so adding it again is a duplicate.
    EXPECT_TRUE(showRefusal(qualificationRefused(store, QStringLiteral("05"), adding)));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("資格・免許が重複しています。"),
                        QStringLiteral("資格・免許選択エラー"), ui::Icon::Critical);
    // The state names 05 as the row's own code, so the row being edited does not count as its own
    // duplicate.
    EXPECT_FALSE(
        showRefusal(qualificationRefused(store, QStringLiteral("05"), {true, true, false, QStringLiteral("05")})));
    EXPECT_FALSE(showRefusal(qualificationRefused(store, QStringLiteral("01"), adding)));
    EXPECT_TRUE(showRefusal(qualificationRefused(store, {}, adding)));
    EXPECT_EQ(messages.last().text, QStringLiteral("資格・免許を選択してください。"));
    // The empty code refused while adding is let through when none of the state's flags is set.
    EXPECT_FALSE(showRefusal(qualificationRefused(store, {}, {false, false, false, {}})));
}

TEST_F(RecordQualificationTest, TheGridFollowsTheFieldsAndANewRowIsWritten)
{
    frmJinjiSikaku form;
    EXPECT_EQ(form.qualificationChoice()->currentText(), QStringLiteral("日商簿記検定２級"));
    EXPECT_EQ(form.necessityGroup()->chosen(), 2);
    // Selecting the third grid row must move the fields to 11; the grid and the fields share one
    // current row.
    form.grid()->setCurrentIndex(form.grid()->model()->index(2, 0));
    EXPECT_EQ(form.qualificationChoice()->code().toString(), QStringLiteral("11"));
    EXPECT_EQ(form.necessityGroup()->chosen(), 3);
    form.movePrevious(); // 05 has no necessity: no choice shown
    EXPECT_EQ(form.necessityGroup()->chosen(), 0);

    form.addRecord();
    // 03 sorts between 02 and 05, so the saved row is expected second: grid index 1 and "Record:
    // 2".
    form.qualificationChoice()->setCode(QStringLiteral("03"));
    form.acquiredBox()->setText(QStringLiteral("2001/7/1"));
    form.necessityGroup()->option(2)->click();
    form.updateRecord();
    // A refused update would leave the form in input, so the test stops here and prints the
    // messages that explain it.
    ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(form.rowCount(), 4);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 2"));
    EXPECT_EQ(form.grid()->model()->index(1, 0).data().toString(), QStringLiteral("第一種衛生管理者"));
    EXPECT_EQ(form.grid()->model()->index(1, 1).data().toString(), QStringLiteral("有"));
    EXPECT_EQ(form.acquiredBox()->text(), QStringLiteral("2001年7月1日"));
}

} // namespace
