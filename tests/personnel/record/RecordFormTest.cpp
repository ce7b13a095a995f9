// The personnel record form: its three opening modes, moves and keys, what a
// row shows, and the add, edit, update, cancel and delete actions.
#include "formkit/Forms.h"
#include "personnel/record/CodeOptions.h"
#include "personnel/record/RecordFields.h"
#include "personnel/record/RegisterRecordForms.h"
#include "personnel/record/frmRireki.h"
#include "platform/base/Text.h"
#include "platform/ui/MessageBox.h"
#include "tests/personnel/record/RecordFixture.h"
#include "tests/support/ScreenReader.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

using namespace personnel;

// Each test writes its rows and sets the current context first and builds frmRireki last, because
// the form's list is already filled when its constructor returns. Checks then go two ways: through
// the form's own fields, buttons and labels, and through SQL on the same company connection, so
// that what is shown and what is stored are tested apart.
class RecordFormTest : public recordtest::RecordFixture {
protected:
    // The base set-up has to run first, since it opens the company that addEmployee writes to. The
    // three rows come on top of the sample's own employees, so tests count rows with current()
    // rather than with a fixed number.
    void SetUp() override
    {
        RecordFixture::SetUp();
        addEmployee(QStringLiteral("000120"), QStringLiteral("百二十　一郎"), QStringLiteral("1980-06-15"),
                    QStringLiteral("2003-04-01"));
        addEmployee(QStringLiteral("000121"), QStringLiteral("退職　済子"), QStringLiteral("1960-01-01"),
                    QStringLiteral("1985-04-01"), true);
        // This row holds the odd codes: 性別 4 is beyond the three options, 婚姻区分 is null, and 世帯主区分
        // is "01" where the other rows have "1". 000120 takes the defaults 2, 3 and 1, which all
        // name an option.
        addEmployee(QStringLiteral("000122"), QStringLiteral("範囲外　三郎"), QStringLiteral("1990-04-01"),
                    QStringLiteral("2012-04-01"), false, QStringLiteral("4"), QString(), QStringLiteral("01"));
    }

    // Sets the code and leaves the opening mode as it is. With the context just reset, the default
    // mode lists this one employee, which the tests that call only this rely on.
    static void openOne(const QString& code) { context::current().personnel.employeeCode = code; }
    // chosen() counts options from 1 and gives 0 when none is checked, so 0 must not be passed on
    // to option(). A group without a choice comes back as an empty string.
    static QString shown(const CodeOptionGroup* group)
    {
        return group->chosen() ? group->option(group->chosen())->text() : QString();
    }
    // The press is sent straight to the widget and handled before sendEvent returns, so the caller
    // can check the result on the next line. No key release follows.
    static void key(QWidget* form, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(form, &press);
    }
    // Uses the same condition as the form's list of all employees, so 000120 and 000122 count and
    // the retired 000121 does not.
    static int current() { return count(QStringLiteral("select count(*) from 履歴書テーブル where 退職フラグ = 0")); }
};

TEST_F(RecordFormTest, AllEmployeesOpenOnTheFirstCurrentEmployee)
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    EXPECT_EQ(form.rowCount(), current());
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 1"));
    EXPECT_TRUE(form.addButton()->isEnabled());
    EXPECT_FALSE(form.textField(0)->isEnabled());
    EXPECT_FALSE(form.choiceField(0)->isEnabled());
    // Free items: the company's names, "未設定" for one not in use.
    EXPECT_EQ(form.captionLabel(14)->text(), QStringLiteral("血液型"));
    // Captions are numbered through the text fields and then the choices. With ten text fields,
    // caption 14 is choice 4 (自由1) and caption 17 is choice 7 (自由4).
    EXPECT_EQ(form.captionLabel(17)->text(), QStringLiteral("未設定"));
    // Labels that show data are named by what they show; the age and years of
    // service are labelled by their captions, the record position described.
    for (QLabel* label : {form.ageLabel(), form.serviceLabel(), form.statusLabel()}) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(shown->text(QAccessible::Name), label->text()) << label->objectName().toStdString();
    }
    EXPECT_FALSE(form.ageLabel()->text().isEmpty());
    // The label's own name is its value, for example "44", which says nothing about what it
    // measures. The caption therefore has to be reachable as a labelling relation, and there may
    // be several, so all are collected and searched.
    for (const auto& [label, caption] : {std::pair{form.ageLabel(), QStringLiteral("年齢：")},
                                         std::pair{form.serviceLabel(), QStringLiteral("勤続年数：")}}) {
        QStringList captions;
        for (const auto& relation : QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Label))
            captions << relation.first->text(QAccessible::Name);
        EXPECT_TRUE(captions.contains(caption)) << captions.join(u',').toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.statusLabel())->text(QAccessible::Description),
              QStringLiteral("レコード位置"));

    form.moveLast();
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: %1").arg(current()));
    form.moveNext(); // runs off the end and comes back
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: %1").arg(current()));
    key(&form, Qt::Key_Home);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 1"));
    key(&form, Qt::Key_Down);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 2"));
    key(&form, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: %1").arg(current()));
    // With Shift added, Ctrl+Up steps back a single record from the last one. Without Shift it
    // goes to the first, as the table of keys below expects.
    key(&form, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: %1").arg(current() - 1));
    // Grid rows count from 0 and the record position from 1, so row 2 is "Record: 3". Choosing a
    // row in the grid must also move the fields to that employee.
    form.grid()->setCurrentIndex(form.grid()->model()->index(2, 0));
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(form.textField(0)->text(), form.grid()->model()->index(2, 0).data().toString());

    // In the grid, which takes the arrows as its own, Home and End, and
    // Ctrl+Down and Ctrl+Up, still go to the last and the first record.
    form.show();
    // A widget gets the keyboard focus only in the active window, so the form is shown and
    // activated before the grid is focused. Without this the hasFocus check would stop the test.
    QApplication::setActiveWindow(&form);
    form.grid()->setFocus();
    ASSERT_TRUE(form.grid()->hasFocus());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool last;
    } ends[] = {{Qt::Key_End, Qt::NoModifier, true},
                {Qt::Key_Home, Qt::NoModifier, false},
                {Qt::Key_Down, Qt::ControlModifier, true},
                {Qt::Key_Up, Qt::ControlModifier, false}};
    // The keys alternate between the two ends, so each one starts at the far end from its target.
    // A key that did nothing would leave the form on the wrong record and fail.
    for (const auto& end : ends) {
        key(form.grid(), end.key, end.modifiers);
        const int row = end.last ? current() : 1;
        EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: %1").arg(row)) << end.key;
        EXPECT_EQ(form.grid()->currentIndex().row(), row - 1) << end.key;
    }
}

// A free item's name as long as the company record takes it shows whole
// beside its field, twelve Latin capitals as six kanji do.
TEST_F(RecordFormTest, AFreeItemNameOfTheFullLengthShowsWhole)
{
    const QStringList names{QStringLiteral("通勤手段区分"), QStringLiteral("ENGLISH TEST"),
                            QStringLiteral("WWWWWWWWWWWW")};
    // 自由マスタ1 to 自由マスタ3 are the names behind captions 14 to 16, so n runs from 1 for the column and
    // n - 1 picks the name.
    for (int n = 1; n <= names.size(); ++n)
        conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ%1 = ?").arg(n), {names[n - 1]});
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    for (int n = 0; n < names.size(); ++n) {
        QLabel* caption = form.captionLabel(14 + n);
        EXPECT_EQ(caption->text(), names[n]);
        // sizeHint is the room the label's text needs in its font, so a label narrower than that
        // would cut the name off.
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << names[n].toStdString();
    }
}

TEST_F(RecordFormTest, ANarrowedListShowsItsCurrentEmployeesByCode)
{
    // The codes go in backwards and include the retired 000121. Two rows in ascending order show
    // that the form sorts by code itself and drops retired employees from a narrowed list.
    narrowTo({QStringLiteral("000122"), QStringLiteral("000121"), QStringLiteral("000120")});
    context::current().personnel.recordOpening = context::RecordOpening::Narrowed;
    frmRireki form;
    EXPECT_EQ(form.openingMode(), context::RecordOpening::Narrowed);
    ASSERT_EQ(form.rowCount(), 2);
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("000120"));
    form.moveNext();
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("000122"));
    EXPECT_FALSE(form.addButton()->isEnabled());
}

// The form lists the code, name and reading of each employee and reads the
// whole row of the one in view: in every opening mode each row, moved through
// in order, shows what the whole rows read by the designed statement hold, in
// its order (codes as numbers, "7" before "000120").
TEST_F(RecordFormTest, EveryRowShowsItsWholeRowInTheDesignedOrder)
{
    // As text "7" would sort after "000120", because '7' is greater than '0'. Only a numeric
    // order, 7 before 120, puts this employee ahead.
    addEmployee(QStringLiteral("7"), QStringLiteral("七　短子"), QStringLiteral("1975-07-07"));
    // Building the address from the code makes it differ between the two rows ("東京都7",
    // "東京都000122"), so a form that kept the previous row's address would be caught.
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 住所1 = '東京都' || 社員Code, 出身地 = '02'"
                                  " WHERE 社員Code IN ('7', '000122')"));
    narrowTo({QStringLiteral("000122"), QStringLiteral("000121"), QStringLiteral("7")});
    // The column order is the form's field order: columns 0 to 9 are the text fields and 10 to 18
    // the choices. The loops below read column i for text field i and column kTextFieldCount + c
    // for choice c, so the list must change together with the fields.
    const QString columns = QStringLiteral(
        "r.社員Code,r.氏名,r.フリガナ,r.生年月日,r.入社日,r.郵便番号,r.住所1,r.住所2,r.電話番号,r.fax番号,r.最終学歴,"
        "r.出身地,r.住宅区分,r.採用区分,r.自由1,r.自由2,r.自由3,r.自由4,r.自由5");
    const struct {
        context::RecordOpening mode;
        QString from;
    } modes[] = {
        {context::RecordOpening::AllEmployees, QStringLiteral("履歴書テーブル r where r.退職フラグ = 0")},
        {context::RecordOpening::Narrowed,
         QStringLiteral("履歴書テーブル r inner join 社員絞込 n ON n.社員Code = r.社員Code where r.退職フラグ = 0")},
        {context::RecordOpening::OneEmployee, QStringLiteral("履歴書テーブル r where r.社員Code = '000122'")}};
    // The code is set in every mode, but only the statement for OneEmployee filters by it. In the
    // other two modes the full list must still appear.
    for (const auto& [mode, from] : modes) {
        context::current().personnel.recordOpening = mode;
        openOne(QStringLiteral("000122"));
        const db::Recordset designed =
            conn().query(QStringLiteral("select %1 from %2 Order by CLng(r.社員Code)").arg(columns, from));
        frmRireki form;
        ASSERT_EQ(form.rowCount(), designed.recordCount());
        for (int r = 0; r < designed.recordCount(); ++r) {
            const std::string where = QStringLiteral("mode %1 row %2").arg(int(mode)).arg(r).toStdString();
            EXPECT_EQ(form.grid()->model()->index(r, 0).data().toString(), designed.value(r, 0).toString()) << where;
            EXPECT_EQ(form.grid()->model()->index(r, 1).data().toString(), designed.value(r, 1).toString()) << where;
            for (int i = 0; i < kTextFieldCount; ++i) {
                const QVariant stored = designed.value(r, i);
                // Fields 3 and 4 are the birth and hire dates. They are stored as ISO text and
                // shown in Japanese form, as 1960-01-01 becomes 1960年1月1日, so the stored value
                // goes through shownDate before it is compared.
                EXPECT_EQ(form.textField(i)->text(), i == 3 || i == 4 ? shownDate(stored) : stored.toString())
                    << where << " field " << i;
            }
            for (int c = 0; c < kChoiceCount; ++c)
                EXPECT_EQ(form.choiceField(c)->code().toString(), designed.value(r, kTextFieldCount + c).toString())
                    << where << " choice " << c;
            // After the last row this call runs off the end and comes back, which does no harm as
            // the loop is then over.
            form.moveNext();
        }
    }
}
// Opening one employee does not filter on 退職フラグ, unlike the two list modes. Adding is off in this
// mode, while the sub-form buttons stay usable for a retired employee.
TEST_F(RecordFormTest, OneEmployeeIsShownRetiredOrNot)
{
    openOne(QStringLiteral("000121"));
    frmRireki form;
    ASSERT_EQ(form.rowCount(), 1);
    EXPECT_EQ(form.textField(1)->text(), QStringLiteral("退職　済子"));
    EXPECT_EQ(form.textField(3)->text(), QStringLiteral("1960年1月1日"));
    EXPECT_FALSE(form.addButton()->isEnabled());
    EXPECT_TRUE(form.transferButton()->isEnabled());
}

TEST_F(RecordFormTest, AnEmptyListShowsNothingAndMovesNowhere)
{
    // No employee has this code, so the list is empty. The buttons that need a current record must
    // then be off, and the keys, which do not go through the buttons, must find nothing to move to
    // and give no message.
    openOne(QStringLiteral("999999"));
    frmRireki form;
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 0"));
    for (QPushButton* button : {form.firstButton(), form.nextButton(), form.editButton(), form.deleteButton(),
                                form.transferButton(), form.familyButton(), form.qualificationButton()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(form.ageLabel()->text().isEmpty());
    EXPECT_EQ(form.optionGroup(0)->chosen(), 0);
    key(&form, Qt::Key_End);
    key(&form, Qt::Key_Home);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 0"));
    EXPECT_TRUE(messages.empty());
}

// In edit mode Tab from the field before the 性別 group lands on the option
// the record has (男), not on the group's first option "－".
TEST_F(RecordFormTest, TabIntoAnOptionGroupLandsOnTheRecordsChoice)
{
    narrowTo({QStringLiteral("000120")});
    context::current().personnel.recordOpening = context::RecordOpening::Narrowed;
    frmRireki form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.editButton()->click();
    QRadioButton* first = form.optionGroup(0)->option(1);
    // Options count from 1 and 000120 has 性別 2, so the second option is the checked one.
    QRadioButton* male = form.optionGroup(0)->option(2);
    ASSERT_TRUE(male->isChecked());
    ASSERT_TRUE(first->isEnabled());
    // Walks back to the widget that a user would really leave with Tab, skipping those that take
    // no Tab focus, are disabled or are hidden. Starting from the direct neighbour could mean
    // sending the key to a widget that never has the focus.
    QWidget* before = first->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isEnabled() || !before->isVisible())
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    key(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), male) << QApplication::focusWidget()->accessibleName().toStdString();
}

TEST_F(RecordFormTest, ARowShowsItsGroupsAgesAndChoices)
{
    narrowTo({QStringLiteral("000120"), QStringLiteral("000122")});
    context::current().personnel.recordOpening = context::RecordOpening::Narrowed;
    frmRireki form;
    EXPECT_EQ(shown(form.optionGroup(0)), QStringLiteral("男"));
    EXPECT_EQ(shown(form.optionGroup(1)), QStringLiteral("未婚"));
    EXPECT_EQ(shown(form.optionGroup(2)), QStringLiteral("－"));
    EXPECT_EQ(form.ageLabel()->text(), QStringLiteral("44")); // born on today's date of 1980
    // Whole years from 2003-04-01 to the fixed day 2024-06-15: 2024 - 2003 is 21, and the April
    // anniversary has already passed.
    EXPECT_EQ(form.serviceLabel()->text(), QStringLiteral("21"));
    EXPECT_EQ(form.choiceField(0)->currentText(), QStringLiteral("大学卒"));

    // A code outside 1 to 3, or none, shows no choice rather than the last row's.
    form.moveNext();
    EXPECT_EQ(form.optionGroup(0)->chosen(), 0);
    EXPECT_EQ(form.optionGroup(1)->chosen(), 0);
    EXPECT_EQ(shown(form.optionGroup(2)), QStringLiteral("－")); // "01" is code 1
    EXPECT_EQ(form.ageLabel()->text(), QStringLiteral("34"));
}

// Items the company switched off are grey and, while a record is open for
// input, take nothing: an edit stores what they held.
TEST_F(RecordFormTest, SwitchedOffItemsAreGreyAndTakeNoInput)
{
    setSwitch(QStringLiteral("郵便番号"), false);
    setSwitch(QStringLiteral("自由3"), false);
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    EXPECT_TRUE(form.textField(5)->styleSheet().contains(QStringLiteral("192, 192, 192")));
    EXPECT_TRUE(form.choiceField(6)->styleSheet().contains(QStringLiteral("192, 192, 192")));
    EXPECT_TRUE(form.textField(6)->styleSheet().isEmpty());
    EXPECT_TRUE(form.choiceField(5)->styleSheet().isEmpty());

    const QString code = form.textField(0)->text();
    // Reads the table afresh at each call, so the same lambda gives the values before and after
    // the update.
    const auto stored = [&] {
        return conn()
            .query(QStringLiteral("select 郵便番号, 自由3 from 履歴書テーブル where 社員Code = ?"), {code})
            .row(0);
    };
    const QVector<QVariant> before = stored();
    // Editing and adding open the fields by separate methods, and both must leave the switched-off
    // ones disabled. Each pass ends with a cancel so that the next starts from browsing.
    for (const auto edit : {&frmRireki::editRecord, &frmRireki::addRecord}) {
        (form.*edit)();
        EXPECT_FALSE(form.textField(5)->isEnabled());
        EXPECT_FALSE(form.choiceField(6)->isEnabled());
        EXPECT_TRUE(form.textField(6)->isEnabled());
        EXPECT_TRUE(form.choiceField(5)->isEnabled());
        form.cancelRecord();
    }
    // Nothing is typed here, so the update writes back what the form holds. The two switched-off
    // columns must come through with their old values.
    form.editRecord();
    form.updateRecord();
    EXPECT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(stored(), before);
}

TEST_F(RecordFormTest, AddingAnEmployeeChecksEveryFieldAgainAndWritesTheRow)
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    const int before = form.rowCount();
    form.addRecord();
    EXPECT_TRUE(form.addingRecord());
    // The form is not shown in this test, so isVisible() is false for every child. isHidden()
    // tells whether the button itself was hidden, and it is the half that decides here.
    EXPECT_TRUE(form.updateButton()->isVisible() || !form.updateButton()->isHidden());
    EXPECT_TRUE(form.addButton()->isHidden());
    EXPECT_FALSE(form.nextButton()->isEnabled());
    EXPECT_TRUE(form.textField(0)->isEnabled());
    EXPECT_FALSE(form.transferButton()->isEnabled());
    // Esc with a row open for input and nothing typed does what キャンセル
    // does: the new row is dropped and the form stays.
    key(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.addingRecord());
    EXPECT_EQ(form.rowCount(), before);
    form.addRecord();

    form.textField(0)->setText(QStringLiteral("500"));
    form.textField(1)->setText(QStringLiteral("新人　太郎"));
    form.updateRecord(); // the reading is still empty
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("未入力は許されません。 ･･･フリガナ"), QStringLiteral("入力のエラー"),
                        ui::Icon::Critical);
    // The short code was filled up to six digits, 500 to 000500, even though the update was then
    // refused for the missing reading. Nothing has reached the table at this point.
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("000500"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 履歴書テーブル where 社員Code = '000500'")), 0);

    form.textField(2)->setText(QStringLiteral("ｼﾝｼﾞﾝ ﾀﾛｳ"));
    form.textField(3)->setText(QStringLiteral("2000/4/1"));
    form.textField(4)->setText(QStringLiteral("2022/4/1"));
    // The age follows the birth date as soon as it is entered, before any update: from 2000-04-01
    // to 2024-06-15 is 24 years.
    EXPECT_EQ(form.ageLabel()->text(), QStringLiteral("24"));
    form.updateRecord();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("最終学歴を選択してください。"), QStringLiteral("最終学歴の選択"),
                        ui::Icon::Critical);
    form.choiceField(0)->setCode(QStringLiteral("05"));
    form.choiceField(1)->setCode(QStringLiteral("13"));
    form.choiceField(2)->setCode(QStringLiteral("02"));
    form.choiceField(3)->setCode(QStringLiteral("01"));
    for (int c = 4; c <= 6; ++c)
        form.choiceField(c)->setCode(QStringLiteral("01"));
    form.optionGroup(0)->option(3)->click();
    // The two refusals above are still recorded, so they are cleared to let the empty check speak
    // for this update alone.
    messages.clear();
    form.updateRecord();
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(form.browsing());
    EXPECT_EQ(form.rowCount(), before + 1);
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("000500"));
    // The row is read from the table to see the stored forms: the date typed as 2000/4/1 is kept
    // as 2000-04-01, 性別 holds the clicked option's number, and the untouched 婚姻区分 is saved as its
    // first option, 1.
    const db::Recordset row = conn().query(QStringLiteral(
        "select 生年月日, 性別, 婚姻区分, 退職フラグ, 最終学歴 from 履歴書テーブル where 社員Code = '000500'"));
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), QStringLiteral("2000-04-01"));
    EXPECT_EQ(row.value(0, 1).toString(), QStringLiteral("3"));
    EXPECT_EQ(row.value(0, 2).toString(), QStringLiteral("1"));
    EXPECT_EQ(row.value(0, 3).toInt(), 0);
    EXPECT_EQ(row.value(0, 4).toString(), QStringLiteral("05"));
}

// A code typed short takes its leading zeros before it is tested: a
// duplicate is refused while the box shows the code that is taken.
TEST_F(RecordFormTest, ADuplicateCodeShowsItsLeadingZerosWhileItIsRefused)
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    form.addRecord();
    form.textField(0)->setText(QStringLiteral("120"));
    QStringList shownWhileRefused;
    // The responder runs while the message is up, so it catches the text box as the user sees it
    // then. Reading the box after updateRecord returns could not show when the zeros were put in.
    // The list also proves that only one message came.
    ui::setResponder([&](const ui::MessageCall& call) {
        shownWhileRefused << call.text << form.textField(0)->text();
        return ui::Answer::Ok;
    });
    form.updateRecord();
    EXPECT_EQ(shownWhileRefused, QStringList({"社員Codeが重複しています。", "000120"}));
    EXPECT_TRUE(form.addingRecord());
}

// A text field and an option group are both changed, since cancelling has to restore both from the
// stored row. The final count shows that the typed name was not written.
TEST_F(RecordFormTest, CancelShowsTheRowAsStored)
{
    openOne(QStringLiteral("000120"));
    frmRireki form;
    form.editRecord();
    EXPECT_EQ(form.employeeCodeAtEditStart(), QStringLiteral("000120"));
    form.textField(1)->setText(QStringLiteral("書き換え"));
    form.optionGroup(0)->option(3)->click();
    form.cancelRecord();
    EXPECT_TRUE(form.browsing());
    EXPECT_EQ(form.textField(1)->text(), QStringLiteral("百二十　一郎"));
    EXPECT_EQ(shown(form.optionGroup(0)), QStringLiteral("男"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 履歴書テーブル where 氏名 = '書き換え'")), 0);
}

// Assistive technology sets an option through its toggle action, without a
// click: the choice is stored all the same.
TEST_F(RecordFormTest, AnOptionSetByAssistiveTechnologyIsStored)
{
    openOne(QStringLiteral("000120"));
    frmRireki form;
    form.editRecord();
    ASSERT_TRUE(testsupport::toggleAccessibly(form.optionGroup(0)->option(3)));
    // addEmployee stores only 最終学歴 among the choices, so choices 1 to 6 are empty and are filled
    // here to let the update through.
    for (int c = 1; c <= 6; ++c)
        form.choiceField(c)->setCode(QStringLiteral("01"));
    form.updateRecord();
    ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("select 性別 from 履歴書テーブル where 社員Code = '000120'")).toInt(), 3);
}

TEST_F(RecordFormTest, ACodeChangeIsCarriedAndTheFormFollowsTheEmployee)
{
    // This row stands for the employee's data in other tables. When the code changes from 000120
    // to 000130 it has to change too, or it would belong to nobody.
    conn().execute(QStringLiteral("INSERT INTO 異動テーブル (社員Code, 異動日) VALUES ('000120', '2003-04-01')"));
    openOne(QStringLiteral("000120"));
    frmRireki form;
    form.editRecord();
    // Typing a code while editing keeps the groups the user sees.
    form.textField(0)->setText(QStringLiteral("130"));
    EXPECT_EQ(shown(form.optionGroup(0)), QStringLiteral("男"));
    for (int c = 1; c <= 6; ++c)
        form.choiceField(c)->setCode(QStringLiteral("01"));
    form.updateRecord();
    EXPECT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    // The form was opened for code 000120, which no longer exists after the update. It must look
    // for the new code, or its list would come back empty.
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("000130"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 異動テーブル where 社員Code = '000130'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 履歴書テーブル where 社員Code = '000120'")), 0);
}

// A new employee's code whose look-up fails says why, and the groups fall
// back to their first choice.
TEST_F(RecordFormTest, ACodeLookUpThatFailsIsReported)
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    form.addRecord();
    // The connection spans several attached files, and more than one may hold the table or a link
    // to it. Each schema is asked first, because renaming a table it lacks would fail. This
    // happens after addRecord so that the form still opens normally.
    const db::Recordset files = conn().query(QStringLiteral("PRAGMA database_list"));
    for (int r = 0; r < files.recordCount(); ++r) {
        const QString schema = files.value(r, "name").toString();
        if (conn()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\".sqlite_master WHERE name = '履歴書テーブル'")
                            .arg(schema))
                .toInt())
            conn().execute(QStringLiteral("ALTER TABLE \"%1\".履歴書テーブル RENAME TO 履歴書の外").arg(schema));
    }
    const qsizetype said = messages.count();
    // setText emits textChanged but not textEdited, which Qt keeps for input by the user. The
    // signal is therefore emitted by hand to set off the look-up.
    emit form.textField(0)->textEdited(QStringLiteral("5"));
    ASSERT_EQ(messages.count(), said + 1);
    EXPECT_TRUE(messages.calls().last().title.isEmpty());
    EXPECT_TRUE(messages.calls().last().text.contains(QStringLiteral("履歴書テーブル")))
        << messages.calls().last().text.toStdString();
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(form.optionGroup(g)->value(), QVariant(QStringLiteral("1")));
    }
}

// A stored code that its master no longer lists shows no entry; saving the
// row keeps it where the item is not required, and asks for a choice where it is.
TEST_F(RecordFormTest, AStoredCodeTheMasterLacksIsKeptUntilChosen)
{
    conn().execute(
        QStringLiteral("UPDATE 履歴書テーブル SET 出身地 = '99', 最終学歴 = '99' WHERE 社員Code = '000120'"));
    // Switching 出身地 off makes it an item that is not required, while 最終学歴 stays required. The same
    // unknown code 99 thus meets both rules in one row.
    setSwitch(QStringLiteral("出身地"), false);
    openOne(QStringLiteral("000120"));
    frmRireki form;
    EXPECT_TRUE(form.choiceField(1)->empty());
    form.editRecord();
    // The loop starts at 2 to leave choice 1 (出身地) without an entry. The update must then write
    // back 99 and not an empty value.
    for (int c = 2; c <= 6; ++c)
        form.choiceField(c)->setCode(QStringLiteral("01"));
    form.updateRecord();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("最終学歴を選択してください。"), QStringLiteral("最終学歴の選択"),
                        ui::Icon::Critical);
    form.choiceField(0)->setCode(QStringLiteral("05"));
    form.updateRecord();
    ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("select 出身地 from 履歴書テーブル where 社員Code = '000120'")).toString(),
              QStringLiteral("99"));
}

TEST_F(RecordFormTest, AFailedUpdateChangesNothingAndKeepsTheInput)
{
    // The trigger makes the code change fail in a table of the bonus file, away from the employee
    // table. The employee's own row must then keep its old code as well, so the change has to be
    // undone as a whole.
    conn().execute(QStringLiteral("CREATE TRIGGER bonus.refuse BEFORE UPDATE ON S実行個人別計算 "
                                  "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    // SQLite fires the trigger for each row updated, so without a row for 000120 the update would
    // touch nothing and succeed.
    conn().execute(QStringLiteral("INSERT INTO bonus.S実行個人別計算 (社員Code) VALUES ('000120')"));
    openOne(QStringLiteral("000120"));
    frmRireki form;
    form.editRecord();
    form.textField(0)->setText(QStringLiteral("000130"));
    for (int c = 1; c <= 6; ++c)
        form.choiceField(c)->setCode(QStringLiteral("01"));
    form.updateRecord();
    EXPECT_CHANGE_CANCELLED(messages);
    EXPECT_TRUE(form.editingRecord());
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("000130"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 履歴書テーブル where 社員Code = '000120'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 履歴書テーブル where 社員Code = '000130'")), 0);
}

TEST_F(RecordFormTest, DeletingAsksWithTheCodeAndRemovesTheEmployee)
{
    conn().execute(QStringLiteral("INSERT INTO 家族テーブル (社員Code, 続柄) VALUES ('000120', '01')"));
    narrowTo({QStringLiteral("000120"), QStringLiteral("000122")});
    context::current().personnel.recordOpening = context::RecordOpening::Narrowed;
    frmRireki form;
    // One answer is queued and the first delete uses it up, which is why the second delete below
    // gets Yes.
    messages.answer({ui::Answer::No});
    form.deleteRecord();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("『000120』百二十　一郎 を削除します。")));
    EXPECT_EQ(messages.last().title, QStringLiteral("削除の確認"));
    EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No) << "Enter keeps the employee";
    EXPECT_EQ(form.rowCount(), 2);

    form.deleteRecord(); // answered Yes
    EXPECT_EQ(form.rowCount(), 1);
    // The deleted row was the current one, so the form moves on to the employee that is left. The
    // two counts after this show that the family rows and the narrowing list lose the code too.
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("000122"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 家族テーブル where 社員Code = '000120'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 社員絞込 where 社員Code = '000120'")), 0);
}

TEST_F(RecordFormTest, TheSubFormButtonsHandOverTheEmployeeOnScreen)
{
    QString opened;
    QStringList handed;
    // Takes the place of the real form under its name and copies the context at the moment of
    // creation, which shows that the employee was handed over before the form was made.
    forms::registerForm(QStringLiteral("frmJinjiSikaku"), [&](QWidget* parent) -> ui::Form* {
        opened = QStringLiteral("frmJinjiSikaku");
        const context::PersonnelContext& employee = context::current().personnel;
        handed = {employee.employeeCode, employee.employeeName};
        auto* form = new ui::Form(parent);
        // The call is queued so that it runs once the dialog's event loop is going. A direct
        // reject here would come before the dialog opens, and the click below would then wait for
        // a user.
        QMetaObject::invokeMethod(form, &QDialog::reject, Qt::QueuedConnection);
        return form;
    });
    openOne(QStringLiteral("000120"));
    frmRireki form;
    form.qualificationButton()->click();
    EXPECT_EQ(opened, QStringLiteral("frmJinjiSikaku"));
    EXPECT_EQ(handed, (QStringList{QStringLiteral("000120"), QStringLiteral("百二十　一郎")}));
    // Puts the real forms back. The registered lambda refers to local variables of this test, so
    // it must not be called by a later one.
    registerPersonnelRecordForms();
}

TEST_F(RecordFormTest, TheNameIsReadIntoTheReadingInTheChosenForm)
{
    openOne(QStringLiteral("000120"));
    frmRireki form;
    form.editRecord();
    form.textField(2)->clear();
    form.textField(1)->clear();
    form.textField(1)->setFocus();
    // Imitates an input method: first the kana being typed, then the committed text with the
    // typing area emptied. The reading can only come from the first event, since 山田 by itself does
    // not tell that it was typed as やまだ.
    auto commit = [&](const QString& preedit, const QString& result) {
        QInputMethodEvent typing(preedit, {});
        QApplication::sendEvent(form.textField(1), &typing);
        QInputMethodEvent done(QString(), {});
        done.setCommitString(result);
        QApplication::sendEvent(form.textField(1), &done);
    };
    commit(QStringLiteral("やまだ"), QStringLiteral("山田"));
    // The format chosen at the start is half-width katakana, in which だ takes two characters, ﾀ
    // and ﾞ.
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("ﾔﾏﾀﾞ"));
    // optMode(2) keeps the hiragana as typed and optMode(1) gives full-width katakana. A change of
    // format applies to what is typed next, and the part already in the reading stays as it is.
    form.findChild<QRadioButton*>(QStringLiteral("optMode(2)"))->click();
    commit(QStringLiteral("はなこ"), QStringLiteral("花子"));
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("ﾔﾏﾀﾞはなこ"));
    form.findChild<QRadioButton*>(QStringLiteral("optMode(1)"))->click();
    commit(QStringLiteral("さん"), QStringLiteral("さん"));
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("ﾔﾏﾀﾞはなこサン"));
    // A format set by assistive technology reads the same way.
    ASSERT_TRUE(testsupport::toggleAccessibly(form.findChild<QRadioButton*>(QStringLiteral("optMode(0)"))));
    commit(QStringLiteral("たろう"), QStringLiteral("太郎"));
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("ﾔﾏﾀﾞはなこサンﾀﾛｳ"));
}

} // namespace
