// The family members: the member's checks, the grid kept on the same member
// as the fields, and the record actions.
#include "common/Refusal.h"
#include "formkit/ShowRefusal.h"
#include "personnel/record/CodeOptions.h"
#include "personnel/record/KazokuStore.h"
#include "personnel/record/Reading.h"
#include "personnel/record/RecordFields.h"
#include "personnel/record/frmJinjiKazoku.h"
#include "personnel/record/frmRireki.h"
#include "platform/ui/Input.h"
#include "tests/personnel/record/RecordFixture.h"
#include "tests/support/ScreenReader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

using namespace personnel;

const QString kEmployee = QStringLiteral("000400");

class RecordFamilyTest : public recordtest::RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        addEmployee(kEmployee, QStringLiteral("家族　太郎"));
        addMember("01", "家族　花子", "2", "1"); // 妻: 扶養 2 同居 1...
        addMember("03", "家族　一郎", "9", "2"); // 長男, sex code out of range
        addMember("06", "家族　桜", "3", "3");   // 長女
        context::current().personnel.employeeCode = kEmployee;
        context::current().personnel.employeeName = QStringLiteral("家族　太郎");
    }
    static void addMember(const char* relation, const char* name, const char* sex, const char* dependant)
    {
        conn().execute(
            QStringLiteral("INSERT INTO 家族テーブル (社員Code,氏名,フリガナ,続柄,性別,生年月日,扶養,同居,障害)"
                           " VALUES (?,?,'ｶｿﾞｸ',?,?,'2000-01-01',?,'2','3')"),
            {kEmployee, QString::fromUtf8(name), QString::fromUtf8(relation), QString::fromUtf8(sex),
             QString::fromUtf8(dependant)});
    }
    static int sex(const frmJinjiKazoku& form) { return form.optionGroup(0)->chosen(); }
    // The record form and the family form, the two with a name's reading.
    static std::vector<std::unique_ptr<RecordFrame>> formsWithReadings()
    {
        std::vector<std::unique_ptr<RecordFrame>> forms;
        forms.push_back(std::make_unique<frmRireki>());
        forms.push_back(std::make_unique<frmJinjiKazoku>());
        return forms;
    }
};

TEST_F(RecordFamilyTest, TheMembersChecks)
{
    KazokuStore store(conn(), kEmployee);
    const FamilyInputState adding{true, false, true, {}};
    const FamilyInputState editing{true, true, false, QStringLiteral("03")};
    const FamilyInputState emptyList{false, false, false, {}};
    auto last = [&] { return messages.empty() ? QString() : messages.last().text; };

    EXPECT_TRUE(showRefusal(familyNameRefused({}, true, adding, QStringLiteral("･･･氏名"))));
    EXPECT_FALSE(showRefusal(familyNameRefused({}, true, emptyList, QStringLiteral("･･･氏名"))));
    EXPECT_FALSE(showRefusal(familyNameRefused({}, false, adding, QStringLiteral("･･･氏名"))));
    // A name the column cannot hold is refused before it is written.
    EXPECT_TRUE(showRefusal(familyNameRefused(QString(11, u'山'), true, adding, QStringLiteral("･･･氏名"))));
    EXPECT_FALSE(showRefusal(familyNameRefused(QString(10, u'山'), true, adding, QStringLiteral("･･･氏名"))));

    messages.clear();
    EXPECT_TRUE(showRefusal(relationRefused(store, {}, adding)));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("続柄を選択してください。"), QStringLiteral("続柄選択エラー"),
                        ui::Icon::Critical);
    EXPECT_TRUE(showRefusal(relationRefused(store, QStringLiteral("01"), adding)));
    EXPECT_EQ(last(), QStringLiteral("続柄が重複しています。"));
    EXPECT_FALSE(showRefusal(relationRefused(store, QStringLiteral("04"), adding)));
    EXPECT_FALSE(showRefusal(relationRefused(store, QStringLiteral("03"), editing)));
    EXPECT_TRUE(showRefusal(relationRefused(store, QStringLiteral("06"), editing)));
    EXPECT_FALSE(showRefusal(relationRefused(store, {}, emptyList)));

    const struct Case {
        const char* text;
        const char* message;
    } births[] = {{"2024/6/15", ""},
                  {"2024/6/16", "現在の日付より古い日付を入力してください。･･･生年月日"},
                  {"ことば", "日付の入力が正しくありません。･･･生年月日"},
                  {"1850/1/1", ""},
                  {"", "生年月日を入力してください。"}};
    for (const Case& c : births) {
        SCOPED_TRACE(c.text);
        messages.clear();
        EXPECT_EQ(showRefusal(familyBirthRefused(QString::fromUtf8(c.text), true, adding)), *c.message != 0);
        EXPECT_EQ(last(), QString::fromUtf8(c.message));
    }
    EXPECT_FALSE(showRefusal(familyBirthRefused(QStringLiteral("ことば"), false, adding)));
}

TEST_F(RecordFamilyTest, TheGridAndTheFieldsShowTheSameMember)
{
    frmJinjiKazoku form;
    EXPECT_EQ(form.employeeCodeLabel()->text(), kEmployee);
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("家族　花子"));
    EXPECT_EQ(form.relationChoice()->currentText(), QStringLiteral("妻"));
    EXPECT_EQ(sex(form), 2);

    form.grid()->setCurrentIndex(form.grid()->model()->index(2, 0));
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("家族　桜"));
    EXPECT_EQ(form.grid()->model()->index(2, 0).data().toString(), QStringLiteral("長女"));
    EXPECT_EQ(sex(form), 3);
    // The grid shows, and a screen reader reads, the relation and dependency alone.
    const QStringList cells = testsupport::accessibleCells(form.grid());
    EXPECT_EQ(cells.size(), 2 * form.rowCount());
    EXPECT_EQ(cells.mid(4, 2),
              QStringList({QStringLiteral("長女"), form.grid()->model()->index(2, 1).data().toString()}));

    // An out-of-range code shows no choice rather than the previous member's.
    form.movePrevious();
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("家族　一郎"));
    EXPECT_EQ(sex(form), 0);
    EXPECT_EQ(form.grid()->currentIndex().row(), 1);

    form.moveLast();
    form.moveNext();
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(form.grid()->currentIndex().row(), 2);
}

TEST_F(RecordFamilyTest, TheNavigationBarFollowsTheFormsWidth)
{
    frmJinjiKazoku form;
    // Outer width 5865 twips less the form's constant 1500.
    EXPECT_EQ(form.statusLabel()->width(), ui::twipsToPixels(4365));
    EXPECT_EQ(form.nextButton()->x(), ui::twipsToPixels(5065));
    EXPECT_EQ(form.lastButton()->x(), ui::twipsToPixels(5405));
}

TEST_F(RecordFamilyTest, SwitchedOffItemsShowNothingAndAreNotChecked)
{
    setSwitch(QStringLiteral("氏名"), false);
    setSwitch(QStringLiteral("性別"), false);
    frmJinjiKazoku form;
    EXPECT_TRUE(form.textField(2)->text().isEmpty());
    EXPECT_TRUE(form.textField(2)->styleSheet().contains(QStringLiteral("192, 192, 192")));
    form.addRecord();
    EXPECT_FALSE(form.textField(2)->isEnabled());
    EXPECT_FALSE(form.optionGroup(0)->option(1)->isEnabled());
    EXPECT_TRUE(form.optionGroup(1)->option(1)->isEnabled());
    EXPECT_FALSE(form.validateFamilyField(form.textField(2)));

    // Enter in the last group goes back to the first field that takes input.
    form.optionGroup(3)->option(2)->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.optionGroup(3)->option(2), &enter);
    EXPECT_EQ(form.focusWidget(), form.textField(3));
}

TEST_F(RecordFamilyTest, AddEditAndDeleteAMember)
{
    frmJinjiKazoku form;
    form.addRecord();
    EXPECT_EQ(form.optionGroup(0)->chosen(), 1);
    form.textField(2)->setText(QStringLiteral("家族　次郎"));
    form.textField(3)->setText(QStringLiteral("ｶｿﾞｸ ｼﾞﾛｳ"));
    form.relationChoice()->setCode(QStringLiteral("04"));
    form.textField(6)->setText(QStringLiteral("2005/5/5"));
    form.optionGroup(0)->option(2)->click();
    form.optionGroup(1)->option(2)->click();
    form.updateRecord();
    ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(form.rowCount(), 4);
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("家族　次郎"));
    EXPECT_EQ(form.grid()->currentIndex().row(), 2); // 01, 03, 04, 06
    EXPECT_EQ(form.grid()->model()->index(2, 1).data().toString(), QStringLiteral("扶養"));

    // Editing keeps an untouched out-of-range code as stored.
    form.movePrevious();
    form.editRecord();
    EXPECT_EQ(form.relationshipCodeAtEditStart(), QStringLiteral("03"));
    form.textField(6)->setText(QStringLiteral("2001/1/1"));
    form.updateRecord();
    ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(
        conn()
            .scalar(QStringLiteral("select 性別 || 生年月日 from 家族テーブル where 社員Code = ? and 続柄 = '03'"),
                    {kEmployee})
            .toString(),
        QStringLiteral("92001-01-01"));

    form.deleteRecord(); // answered Yes
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("続柄『長男』家族　一郎")));
    EXPECT_EQ(form.rowCount(), 3);
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("家族　次郎"));
}

// The kana form of readings is chosen once: after the user has left its
// options for another control, Tab no longer stops on them, in the record
// form and in the family form alike.
TEST_F(RecordFamilyTest, TheReadingFormLeavesTheTabOrderOnceLeft)
{
    ui::installKeyboardRules(*qApp); // Tab leaves the grid, as in the program
    for (const auto& form : formsWithReadings()) {
        SCOPED_TRACE(form->metaObject()->className());
        form->show();
        QApplication::setActiveWindow(form.get());
        auto* option = form->findChild<QRadioButton*>(QStringLiteral("optMode(0)"));
        ASSERT_NE(option, nullptr);
        option->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(option->hasFocus());
        int stops = 0;
        for (int tab = 0; tab < 60; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString name = QApplication::focusWidget()->objectName();
            stops += name.startsWith(QStringLiteral("optMode"));
        }
        EXPECT_EQ(stops, 0);
    }
}

// Up and Down on the kana form's options move through the records, as from
// every other control, and leave the kana form as it was: it outlives the
// forms, and browsing changed it for the next name typed anywhere. Left and
// Right still choose another form.
TEST_F(RecordFamilyTest, BrowsingFromTheReadingFormLeavesItAsItWas)
{
    addEmployee(QStringLiteral("000401"), QStringLiteral("家族　次郎"));
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    ui::installKeyboardRules(*qApp); // the arrows among options, as in the program
    for (const auto& form : formsWithReadings()) {
        SCOPED_TRACE(form->metaObject()->className());
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_GE(form->rowCount(), 2);
        form->moveFirst();
        const int mode = readingModeInForce();
        QRadioButton* checked = nullptr;
        for (QRadioButton* option : form->findChildren<QRadioButton*>()) {
            if (option->objectName().startsWith(QStringLiteral("optMode")) && option->isChecked())
                checked = option;
        }
        ASSERT_NE(checked, nullptr);
        checked->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(checked->hasFocus());
        QTest::keyClick(checked, Qt::Key_Down);
        EXPECT_EQ(form->rows().position(), 1);
        EXPECT_EQ(readingModeInForce(), mode);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(form->rows().position(), 0);
        EXPECT_EQ(readingModeInForce(), mode);
        EXPECT_TRUE(checked->isChecked());
        QTest::keyClick(QApplication::focusWidget(),
                        checked->objectName().endsWith(QStringLiteral("(2)")) ? Qt::Key_Left : Qt::Key_Right);
        EXPECT_NE(readingModeInForce(), mode);
        setReadingMode(mode);
    }
}

} // namespace
