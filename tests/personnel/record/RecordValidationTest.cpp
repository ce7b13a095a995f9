// The field checks of the personnel record: the employee code, the two dates,
// the free-text fields and the required choices.
#include "common/Refusal.h"
#include "formkit/ShowRefusal.h"
#include "personnel/record/RirekiStore.h"
#include "tests/personnel/record/RecordFixture.h"

namespace {

using namespace personnel;

// Runs typed values through the personnel record's field checks and compares the refusal, the
// message shown and the text left behind. Most cases go through check(), which calls
// validatePersonnelField on the fixture's database and hands the result to showRefusal. The
// messages land in a recorder shared by all the steps of a test, so it has to be cleared before a
// case whose silence matters. The required choices and the count of whole years take no store and
// are called directly.
const QString kInputError = QStringLiteral("入力エラー");

class RecordValidationTest : public recordtest::RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        // Codes 000005 and 000007 must be free before they are added, and 000006 must stay free:
        // the tests expect it to be accepted as a new code.
        conn().execute(QStringLiteral("DELETE FROM 履歴書テーブル WHERE 社員Code IN ('000005', '000006', '000007')"));
        addEmployee(QStringLiteral("000005"), QStringLiteral("五番　太郎"));
        addEmployee(QStringLiteral("000007"), QStringLiteral("七番　次郎"));
    }

    // The field's check; the message it showed ("" for none) and the text it left.
    struct Outcome {
        bool refused;
        QString message;
        QString text;
    };
    Outcome check(int field, const QString& text, const RecordInputState& state = {3, false, false, {}},
                  const QString& birth = QStringLiteral("1970/4/1"))
    {
        // Without this, a case that shows nothing would pick up the previous case's message below.
        messages.clear();
        RirekiStore store(conn());
        // The check may rewrite the text it is given, so it works on a copy: "5" comes back as
        // "000005", and a refused "12a" as "00012a".
        QString edited = text;
        const bool refused = showRefusal(validatePersonnelField(store, field, edited, birth, state));
        return {refused, messages.empty() ? QString() : messages.last().text, edited};
    }
};

TEST_F(RecordValidationTest, EmployeeCode)
{
    // As the cases use them, the values are the row count, whether a row is being edited, whether
    // one is being added, and the code the edited row already has.
    const RecordInputState browsing{3, false, false, {}};
    const RecordInputState adding{3, false, true, {}};
    const RecordInputState editing{3, true, false, QStringLiteral("000007")};
    const RecordInputState firstRow{0, false, true, {}};
    const RecordInputState emptyList{0, false, false, {}};
    const struct Case {
        const char* typed;
        RecordInputState state;
        bool refused;
        const char* message;
        const char* text;
    } cases[] = {
        {"5", browsing, false, "", "000005"},
        {"5", adding, true, "社員Codeが重複しています。", "000005"},
        {"6", adding, false, "", "000006"},
        {"0", adding, true, "1～999999を入力してください。･･･社員Code", "000000"},
        {"000000", browsing, true, "1～999999を入力してください。･･･社員Code", "000000"},
        {"999999", adding, false, "", "999999"},
        {"12a", adding, true, "1～999999を入力してください。･･･社員Code", "00012a"},
        {"", emptyList, false, "", ""},
        {"", browsing, true, "未入力は許されません。･･･社員Code", ""},
        // The first row being added is checked like any other.
        {"", firstRow, true, "未入力は許されません。･･･社員Code", ""},
        {"7", editing, false, "", "000007"},
        {"5", editing, true, "社員Codeが重複しています。", "000005"},
    };
    // Code 000005 is stored, so "5" is a duplicate while adding or editing but passes while
    // browsing. An edited row may keep its own code, so "7" passes there. An empty code is
    // accepted in an empty list as long as nothing is being added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Outcome outcome = check(0, QString::fromUtf8(c.typed), c.state);
        EXPECT_EQ(outcome.refused, c.refused);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.text, QString::fromUtf8(c.text));
    }
    // The table compares texts alone; this repeats one refusal for its title and icon.
    check(0, QStringLiteral("5"), adding);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("社員Codeが重複しています。"), kInputError, ui::Icon::Critical);
}

// The cases rely on a current date of 15 June 2024: a birth date may be that day but not the next.
// A hire date may lie in the future up to the end of 2099 and may equal the birth date. A birth
// date that cannot be read is not compared, so 1950/1/1 passes.
TEST_F(RecordValidationTest, BirthAndHireDates)
{
    const struct Case {
        int field;
        const char* text;
        const char* birth;
        const char* message; // "" accepted
    } cases[] = {
        {3, "2024/6/15", "", ""},
        {3, "2024/6/16", "", "現在の日付より古い日付を入力してください。･･･生年月日"},
        {3, "1899/12/31", "", "1900年1月1日以降の日付を入力してください。･･･生年月日"},
        {3, "1900/1/1", "", ""},
        {3, "1960年4月1日", "", ""},
        {3, "2000/13/1", "", "日付の入力が正しくありません。･･･生年月日"},
        {3, "", "", "未入力は許されません。･･･生年月日"},
        {4, "1970/4/1", "1970/4/1", ""},
        {4, "1970/3/31", "1970/4/1", "生年月日より古い日付はありえません。･･･入社日"},
        {4, "2099/12/31", "1970/4/1", ""},
        {4, "2100/1/1", "1970/4/1", "2099年12月31日以前の日付を入力してください。･･･入社日"},
        {4, "1899/12/31", "", "1900年1月1日以降の日付を入力してください。･･･入社日"},
        {4, "1950/1/1", "not a date", ""},
        {4, "", "1970/4/1", "未入力は許されません。･･･入社日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome outcome =
            check(c.field, QString::fromUtf8(c.text), {3, false, true, {}}, QString::fromUtf8(c.birth));
        // An empty message stands for acceptance, so a refusal without a message fails the case
        // too.
        EXPECT_EQ(outcome.refused, *c.message != 0);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.text, QString::fromUtf8(c.text)); // dates stay as typed
    }
}

TEST_F(RecordValidationTest, FreeTextFieldsUseTheirLimitsAndLabels)
{
    // The limits are tried at their edges: field 1 takes 10 characters and refuses 11, and also
    // refuses an apostrophe. Fields 1 and 2 must be filled, while 5 and 8 may stay empty.
    const struct Case {
        int field;
        QString text;
        bool refused;
    } cases[] = {
        {1, QString(10, u'山'), false},
        {1, QString(11, u'山'), true},
        {1, {}, true},
        {1, QStringLiteral("O'Brien"), true},
        {2, {}, true},
        {5, {}, false},
        {5, QStringLiteral("123-45678"), true},
        {6, QString(20, u'東'), false},
        {7, QString(21, u'東'), true},
        {8, {}, false},
        {9, QStringLiteral("03-1234-56789"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(check(c.field, c.text).refused, c.refused);
    }
    check(7, QString(21, u'東'));
    EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral("･･･住所２")));
    EXPECT_EQ(messages.last().title, QStringLiteral("入力のエラー"));
}

// Combo 0 is refused even with its switch off, whereas 1 and 4 are refused only with it on. For
// combo 4 the caption decides as well: 血液型 still asks for a choice, 未設定 does not.
TEST_F(RecordValidationTest, RequiredChoices)
{
    const struct Case {
        int combo;
        bool switchOn;
        const char* caption;
        const char* message; // "" accepted
    } cases[] = {
        {0, false, "", "最終学歴を選択してください。"},
        {1, true, "", "出身地を選択してください。"},
        {1, false, "", ""},
        {3, true, "", "採用区分を選択してください。"},
        {4, true, "血液型", "血液型を選択してください。"},
        {4, true, "未設定", ""},
        {4, false, "血液型", ""},
        {9, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        messages.clear();
        EXPECT_EQ(showRefusal(requiredChoiceRefused(c.combo, c.switchOn, QString::fromUtf8(c.caption))),
                  *c.message != 0);
        EXPECT_EQ(messages.empty() ? QString() : messages.last().text, QString::fromUtf8(c.message));
    }
    showRefusal(requiredChoiceRefused(4, true, QStringLiteral("血液型")));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("血液型を選択してください。"), QStringLiteral("血液型の選択"),
                        ui::Icon::Critical);
}

// On 15 June 2024 a birthday on 15 June 1980 gives 2024 - 1980 = 44, and one on 16 June still
// gives 43. A date later in the current year gives 0 - 1 = -1, and an incomplete date an empty
// string.
TEST_F(RecordValidationTest, WholeYearsCountTheAnniversaryDay)
{
    EXPECT_EQ(wholeYearsToToday(QStringLiteral("1980/6/15")), QStringLiteral("44"));
    EXPECT_EQ(wholeYearsToToday(QStringLiteral("1980/6/16")), QStringLiteral("43"));
    EXPECT_EQ(wholeYearsToToday(QStringLiteral("2024年12月1日")), QStringLiteral("-1"));
    EXPECT_EQ(wholeYearsToToday(QStringLiteral("1980/6/")), QString());
}

} // namespace
