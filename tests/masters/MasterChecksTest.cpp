// The field checks of the master forms: codes typed 1 to 99 and kept with two
// digits, unique as text; names to 16 Shift-JIS bytes without quotes; dates.
#include "formkit/ShowRefusal.h"
#include "masters/MasterStore.h"
#include "tests/masters/MasterFixture.h"

namespace {

using masters::EditState;
using masters::MasterStore;

// Runs the code, name and date checks of the master store without any form, over tables of typed
// texts and the message each must bring. A check returns a refusal or nothing; showRefusal shows
// it and tells whether there was one, and the recorded messages are then compared. The code check
// looks for duplicates among stored entries, so it needs a store on the company SetUp opens, while
// the name and date checks are static and work on the text alone.
class MasterChecksTest : public masterstest::MasterFixture {
protected:
    void SetUp() override
    {
        MasterFixture::SetUp();
        // Without the wage and bonus files: no case here saves or deletes, so no code is carried
        // into them.
        openSample(false);
        // Codes 01 to 04, and one written elsewhere without its leading zero.
        conn().execute(QStringLiteral("INSERT INTO 自由マスタ1 (Code, 自由1) VALUES ('7', '旧式')"));
    }
};

const QString kRange = QStringLiteral("1～99を入力してください。･･･Code");
const QString kDuplicate = QStringLiteral("Codeが重複しています。");

TEST_F(MasterChecksTest, CodesAreOneToNinetyNineWithTwoDigitsAndUniqueAsText)
{
    struct Case {
        bool category;
        EditState state;
        // Lets an edit keep its own code: with 03 here, a typed 3 becomes 03 and passes though 03
        // is stored, while 04 belongs to another entry and is refused.
        QString before; // the code when the edit began
        QString typed;
        QString shown;   // the box afterwards
        QString message; // "" when accepted
    };
    const EditState add = EditState::Adding, edit = EditState::Editing;
    // The two masters differ on a typed 0: the free master leaves it as it is, the category master
    // pads it to 00 first. Both then refuse it as out of range.
    const Case cases[] = {
        {false, add, {}, {}, {}, QStringLiteral("未入力は許されません。･･･Code")},
        {false, add, {}, QStringLiteral("0"), QStringLiteral("0"), kRange},
        {false, add, {}, QStringLiteral("00"), QStringLiteral("00"), kRange},
        {false, add, {}, QStringLiteral("1"), QStringLiteral("01"), kDuplicate},
        {false, add, {}, QStringLiteral("9"), QStringLiteral("09"), {}},
        {false, add, {}, QStringLiteral("99"), QStringLiteral("99"), {}},
        {false, add, {}, QStringLiteral("100"), QStringLiteral("100"), kRange},
        {false, add, {}, QStringLiteral("7"), QStringLiteral("07"), {}}, // "07" is not "7"
        {false, add, {}, QStringLiteral("1a"), QStringLiteral("1a"), kRange},
        {false, add, {}, QStringLiteral("'1"), QStringLiteral("'1"), kRange},
        {false, edit, QStringLiteral("03"), QStringLiteral("3"), QStringLiteral("03"), {}},
        {false, edit, QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("04"), kDuplicate},
        {true, add, {}, QStringLiteral("0"), QStringLiteral("00"), kRange},
        {true, add, {}, QStringLiteral("2"), QStringLiteral("02"), kDuplicate},
        {true, add, {}, QStringLiteral("5"), QStringLiteral("05"), {}},
    };
    MasterStore free1(conn(), masters::freeMaster(1));
    MasterStore category(conn(), masters::employeeCategoryMaster());
    for (const Case& c : cases) {
        messages.clear();
        // A copy, because the check rewrites the code it is given, as from 9 to 09.
        QString code = c.typed;
        MasterStore& store = c.category ? category : free1;
        EXPECT_EQ(showRefusal(store.refusesCode(code, c.state, c.before)), !c.message.isEmpty())
            << c.typed.toStdString();
        EXPECT_EQ(code, c.shown);
        if (c.message.isEmpty())
            EXPECT_TRUE(messages.empty()) << c.typed.toStdString();
        else
            EXPECT_LAST_MESSAGE(messages, c.message, QStringLiteral("入力エラー"), ui::Icon::Critical);
    }
}

// The limit counts bytes, not characters: eight full-width kana or sixteen half-width ones make 16
// and pass, while nine full-width kana make 18, the number the message gives.
TEST_F(MasterChecksTest, NamesAreSixteenShiftJisBytesWithoutQuotes)
{
    const QString label = QStringLiteral("血液型:");
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral("あいうえおかきく"), {}},
        {QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"), {}},
        {QStringLiteral("あいうえおかきくけ"), QStringLiteral("項目の長さ(18)が制限(16)を越えています。 ･･･血液型:")},
        {QStringLiteral("O'型"), QStringLiteral("項目中に ' を含むことはできません。 ･･･血液型:")},
        {QStringLiteral("\"O\"型"), QStringLiteral("項目中に \" を含むことはできません。 ･･･血液型:")},
        {QString(), QStringLiteral("未入力は許されません。 ･･･血液型:")},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(showRefusal(MasterStore::refusesName(c.name, label)), !c.message.isEmpty()) << c.name.toStdString();
        if (!c.message.isEmpty()) {
            // This title has a の that the title of the code and date checks lacks.
            EXPECT_LAST_MESSAGE(messages, c.message, QStringLiteral("入力のエラー"), ui::Icon::Critical);
        }
    }
}

// A date must also exist in the calendar: 2001 is no leap year, so 2001/2/29 brings the same
// message as abc.
TEST_F(MasterChecksTest, DatesAreRequiredAndReadInTheTypedAndTheShownForm)
{
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {QStringLiteral("2000/4/1"), {}},
        {QStringLiteral("2000年4月1日"), {}},
        {QStringLiteral("abc"), QStringLiteral("日付の入力が正しくありません。･･･設定年月日")},
        {QStringLiteral("2001/2/29"), QStringLiteral("日付の入力が正しくありません。･･･設定年月日")},
        {QString(), QStringLiteral("未入力は許されません。･･･設定年月日")},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(showRefusal(MasterStore::refusesDate(c.text)), !c.message.isEmpty()) << c.text.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_LAST_MESSAGE(messages, c.message, QStringLiteral("入力エラー"), ui::Icon::Critical);
        }
    }
}

} // namespace
