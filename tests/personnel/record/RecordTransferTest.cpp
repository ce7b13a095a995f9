// The transfer history: the checks of the transfer date and the grade, the
// master lists in use on the transfer date, and the form's record actions.
#include "common/Refusal.h"
#include "formkit/ShowRefusal.h"
#include "personnel/record/IdouStore.h"
#include "personnel/record/RecordFields.h"
#include "personnel/record/frmJinjiIdou2.h"
#include "personnel/record/frmRireki.h"
#include "tests/personnel/record/RecordFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace personnel;

// Tests transfers on three levels: the date and grade checks called directly, the lists that
// IdouStore reads for a date, and the form frmJinjiIdou2 driven by calls and key events. SetUp
// gives one employee three transfers and a colleague one, and puts the employee's code, name and
// hire date into the shared context before a form is built. Tests change the master tables,
// switches or context first and then create the form, reading results from its fields, the message
// list and the database. List fields are addressed by number: 1 is the employee class, 2 the
// department, 3 the section, which depends on the department, and 6 the course.
const QString kEmployee = QStringLiteral("000300");
const QString kColleague = QStringLiteral("000301");

class RecordTransferTest : public recordtest::RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        addEmployee(kEmployee, QStringLiteral("異動　太郎"), QStringLiteral("1978-05-05"),
                    QStringLiteral("2001-04-01"));
        addEmployee(kColleague, QStringLiteral("同僚　次郎"));
        // The first transfer falls on the hire date, so that one day tests both the hire-date
        // limit and the duplicate check.
        for (const char* date : {"2001-04-01", "2005-04-01", "2010-04-01"})
            addTransfer(kEmployee, QString::fromLatin1(date));
        // Only the colleague has a transfer on this date, which shows that duplicates are looked
        // for among the employee's own rows.
        addTransfer(kColleague, QStringLiteral("2012-04-01"));
        context::current().personnel.employeeCode = kEmployee;
        context::current().personnel.employeeName = QStringLiteral("異動　太郎");
        context::current().personnel.hireDate = QDate(2001, 4, 1);
    }
    // Rows differ only in employee and date. Later tests count on the fixed values: department 02
    // with section 01, pay step 12 and rating word B.
    static void addTransfer(const QString& code, const QString& date)
    {
        conn().execute(
            QStringLiteral(
                "INSERT INTO 異動テーブル (社員Code,異動日,異動事由,社員区分,所属大,所属小,役職,職種,コース,等級,号俸,評語)"
                " VALUES (?,?,'01','01','02','01','06','01','01','3',12,'B')"),
            {code, date});
    }
    // Joins the codes in the order of the list, so a comparison such as "01,02,03" checks the
    // sorting as well as the content.
    static QString codes(const db::Recordset& list)
    {
        QStringList out;
        for (int row = 0; row < list.recordCount(); ++row)
            out << list.value(row, QStringLiteral("Code")).toString();
        return out.join(u',');
    }
    // Runs the date check with the hire date from the context and returns its message, or an empty
    // text if the date was accepted. It also expects that a refusal and a shown message go
    // together, so a silent refusal fails too.
    QString refusal(const QString& text, const TransferInputState& state)
    {
        messages.clear();
        IdouStore store(conn(), kEmployee);
        const bool refused =
            showRefusal(transferDateRefused(store, text, context::current().personnel.hireDate, state));
        EXPECT_EQ(refused, !messages.empty());
        return messages.empty() ? QString() : messages.last().text;
    }
};

TEST_F(RecordTransferTest, TransferDateAgainstTheHireDateAndTheEmployeesOtherRows)
{
    const TransferInputState adding{true, false, true, {}};
    // The state carries the date the row had when editing began. With 2005-04-01 there, entering
    // 2005/4/1 again is accepted, while 2010/4/1 belongs to another row and is a duplicate.
    const TransferInputState editing{true, true, false, QDate(2005, 4, 1)};
    const struct Case {
        const char* text;
        TransferInputState state;
        const char* message;
    } cases[] = {
        {"", adding, "未入力は許されません。･･･異動日"},
        {"2000/13/1", adding, "日付の入力が正しくありません。･･･異動日"},
        {"2001/3/31", adding, "入社日より古い日付はありえません。･･･異動日"},
        {"2001/4/1", adding, "異動日が重複しています。"},
        {"2005/4/1", editing, ""},
        {"2010/4/1", editing, "異動日が重複しています。"},
        {"2012/4/1", adding, ""}, // only a colleague's date
        {"2015年10月1日", adding, ""},
        {"", {false, false, false, {}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(refusal(QString::fromUtf8(c.text), c.state), QString::fromUtf8(c.message));
    }
    // The last case is accepted and leaves no message, so a duplicate is entered once more to
    // check the title and icon.
    refusal(QStringLiteral("2001/4/1"), adding);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("異動日が重複しています。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
}

// The check takes the text by reference and may rewrite it: an accepted "07" becomes "7", while a
// refused text stays as typed. A number too long for a 32-bit integer, 12345678901, must be
// reported as out of range and not as something other than a number.
TEST_F(RecordTransferTest, GradeIsAWholeNumberFromOneToTwenty)
{
    const struct Case {
        const char* text;
        const char* message;
        const char* shown;
    } cases[] = {{"0", "1～20を入力してください。･･･等級", "0"},
                 {"21", "1～20を入力してください。･･･等級", "21"},
                 {"1", "", "1"},
                 {"20", "", "20"},
                 {"07", "", "7"},
                 {"12345678901", "1～20を入力してください。･･･等級", "12345678901"},
                 {"", "未入力は許されません。･･･等級", ""},
                 {"x", "数字以外は許されません。 ", "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        // The check needs a variable it can change; the last expectation of the loop reads the
        // result from it.
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(showRefusal(gradeRefused(text)), *c.message != 0);
        EXPECT_EQ(messages.empty() ? QString() : messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(text, QString::fromUtf8(c.shown));
    }
}

TEST_F(RecordTransferTest, MasterListsOfferTheEntriesInUseOnTheDate)
{
    IdouStore store(conn(), kEmployee);
    // パートタイマー (04) may be used from 1995-04-01.
    EXPECT_EQ(codes(store.listOn(1, QDate(1995, 3, 31))), QStringLiteral("01,02,03"));
    // The first day of use counts: on 1995-03-31 the list ends at 03, and one day later 04 is in
    // it.
    EXPECT_EQ(codes(store.listOn(1, QDate(1995, 4, 1))), QStringLiteral("01,02,03,04"));
    // An entry without a date is never offered in a narrowed list.
    conn().execute(QStringLiteral("INSERT INTO 役職マスタ (Code, 役職) VALUES ('07', '顧問')"));
    // The new entry has no date of use, so not even a day in 2099 brings it into the list, while
    // the whole list still has it.
    EXPECT_FALSE(codes(store.listOn(4, QDate(2099, 1, 1))).contains(QStringLiteral("07")));
    EXPECT_TRUE(codes(store.wholeList(4)).contains(QStringLiteral("07")));
    // Sections are the chosen department's, from their own dates.
    EXPECT_EQ(codes(store.sectionsOn(QStringLiteral("01"), QDate(2010, 3, 31))), QStringLiteral("01,02"));
    // Section 03 of department 01 joins on 2010-04-01, the day after the date asked for above.
    EXPECT_EQ(codes(store.sectionsOn(QStringLiteral("01"), QDate(2010, 4, 1))), QStringLiteral("01,02,03"));
    // Section codes start again in each department, so the rows are checked by their department;
    // the section code alone would not tell them apart.
    const db::Recordset sales = store.sectionsOn(QStringLiteral("02"), QDate(2010, 4, 1));
    for (int row = 0; row < sales.recordCount(); ++row)
        EXPECT_EQ(sales.value(row, QStringLiteral("所属大")).toString(), QStringLiteral("02"));
}

// A master code that reads as no number (an empty text, "A1", kept by
// another program) is listed with the others, first: ordering the codes as
// numbers failed on it, and the record and transfer forms opened without the
// employee's rows.
TEST_F(RecordTransferTest, AMasterCodeThatReadsAsNoNumberIsListedAndTheFormsOpen)
{
    for (const QString& odd : {QString(), QStringLiteral("A1")}) {
        SCOPED_TRACE(odd.toStdString());
        // Each of these master tables has a name column called like the table without マスタ, so one
        // argument fills both places.
        for (const char* master : {"社員区分", "所属大", "最終学歴"})
            conn().execute(QStringLiteral("INSERT INTO %1マスタ (Code, %1) VALUES (?, '旧')").arg(master), {odd});
        // A list narrowed to a date leaves out entries without one. This date lets the odd code
        // appear in the list for 2010-04-01 below.
        conn().execute(QStringLiteral("UPDATE 社員区分マスタ SET 設定年月日 = '1990-01-01' WHERE Code = ?"), {odd});
        conn().execute(QStringLiteral("INSERT INTO 所属小マスタ (所属大, Code, 所属小, 設定年月日)"
                                      " VALUES ('01', ?, '旧', '1990-01-01')"),
                       {odd});
        IdouStore store(conn(), kEmployee);
        // The comma after the code makes sure that it is a whole entry at the head of the list;
        // for "A1" the joined codes must begin with "A1,".
        EXPECT_TRUE(codes(store.wholeList(2)).startsWith(odd + u','));
        EXPECT_TRUE(codes(store.listOn(1, QDate(2010, 4, 1))).startsWith(odd + u','));
        EXPECT_TRUE(codes(store.sectionsOf(QStringLiteral("01"))).startsWith(odd + u','));
        EXPECT_TRUE(codes(store.sectionsOn(QStringLiteral("01"), QDate(2010, 4, 1))).startsWith(odd + u','));
        messages.clear();
        {
            // The inner block closes the record form before the transfer form is opened.
            frmRireki record;
            EXPECT_EQ(record.rowCount(), 1);
        }
        frmJinjiIdou2 transfers;
        EXPECT_EQ(transfers.rowCount(), 3);
        EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
        // The odd rows are removed before the next round, so that two odd codes do not compete for
        // the first place.
        for (const char* master : {"社員区分", "所属大", "最終学歴", "所属小"})
            conn().execute(QStringLiteral("DELETE FROM %1マスタ WHERE Code = ?").arg(master), {odd});
    }
}

TEST_F(RecordTransferTest, OpensOnTheLatestTransferAndShowsTheRowsSection)
{
    frmJinjiIdou2 form;
    EXPECT_EQ(form.employeeCodeLabel()->text(), kEmployee);
    EXPECT_EQ(form.employeeNameLabel()->text(), QStringLiteral("異動　太郎"));
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 1"));
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("2010年4月1日"));
    // Section 01 of department 02 is 経理課, not department 01's 総務課.
    EXPECT_EQ(form.listField(3)->currentText(), QStringLiteral("経理課"));
    EXPECT_EQ(form.gradeDetailLabel(1)->text(), QStringLiteral("12"));
    // Rows run from the newest transfer to the oldest, so the last one is the transfer of 2001.
    form.moveLast();
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("2001年4月1日"));
}

// A rating word of the four characters the file keeps shows whole: set at
// the right of a narrow box, 「やや良い」 showed as 「良い」, another word.
TEST_F(RecordTransferTest, ARatingWordOfFourCharactersShowsWhole)
{
    conn().execute(QStringLiteral("UPDATE 異動テーブル SET 評語 = 'やや良い' WHERE 社員Code = ?"), {kEmployee});
    frmJinjiIdou2 form;
    const QLabel* word = form.gradeDetailLabel(2);
    ASSERT_EQ(word->text(), QStringLiteral("やや良い"));
    // Compares the width of the text in the label's own font with the room inside the label,
    // because text() would return the whole word even if part of it were hidden.
    EXPECT_LE(word->fontMetrics().horizontalAdvance(word->text()), word->contentsRect().width());
}

TEST_F(RecordTransferTest, AnEmployeeWithoutTransfersMovesNowhereWithoutAnError)
{
    // No transfer is stored under this code, so the form opens with no rows. The code has to be
    // changed before the form is created.
    context::current().personnel.employeeCode = QStringLiteral("999998");
    frmJinjiIdou2 form;
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    // With no row to go to, the Home and End keys must neither raise a message nor change the
    // record number from 0.
    QApplication::sendEvent(&form, &home);
    QApplication::sendEvent(&form, &end);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 0"));
    EXPECT_FALSE(form.editButton()->isEnabled());

    // The first transfer is checked like any other.
    form.addRecord();
    // Both checks refuse the new, still empty row; the message read below is that of the second
    // call, the list check.
    EXPECT_TRUE(form.dateRefused());
    EXPECT_TRUE(form.listRefused(0));
    EXPECT_EQ(messages.last().text, QStringLiteral("異動事由を選択してください。"));
}

TEST_F(RecordTransferTest, EnteringAListNarrowsItToTheTransferDate)
{
    frmJinjiIdou2 form;
    form.addRecord();
    form.textField(0)->setText(QStringLiteral("1995/3/31"));
    // Entering a list reads the transfer date from field 0 and reloads the list for that day. On
    // 1995/3/31 the employee class 04 is not yet in use.
    form.listEntered(1);
    EXPECT_EQ(codes(form.listField(1)->list()), QStringLiteral("01,02,03"));
    // No department is in use this early, so entering the department list is answered with a
    // message.
    form.textField(0)->setText(QStringLiteral("1960/1/1"));
    form.listEntered(2);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("この異動日以前に設定された所属大はありません。"),
                        QStringLiteral("入力エラー"), ui::Icon::Critical);
    // The section needs its department first.
    form.listEntered(3);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("先に所属大を選択してください。"), QStringLiteral("所属小選択エラー"),
                        ui::Icon::Critical);
    form.textField(0)->setText(QStringLiteral("2010/4/1"));
    // The department list is entered again after the date has changed, so that it offers the
    // departments of 2010 before 03 is chosen; the section list then follows from both the date
    // and the department.
    form.listEntered(2);
    form.listField(2)->setCode(QStringLiteral("03"));
    form.listEntered(3);
    EXPECT_EQ(codes(form.listField(3)->list()), QStringLiteral("01,02,03"));
    form.listField(3)->setCode(QStringLiteral("02"));
    EXPECT_EQ(form.listField(3)->currentText(), QStringLiteral("営業二課"));
}

TEST_F(RecordTransferTest, AnEmptyCourseMasterNeverClosesTheForm)
{
    conn().execute(QStringLiteral("DELETE FROM コースマスタ"));
    frmJinjiIdou2 form;
    form.addRecord();
    form.textField(0)->setText(QStringLiteral("2020/4/1"));
    form.listEntered(6);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("コースマスタが未設定です。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    // The message about the empty master must leave the entry as it was: the row is still being
    // added and the typed date is kept.
    EXPECT_TRUE(form.addingRecord());
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("2020/4/1"));

    // A company without courses hears nothing about them, and may leave the course empty.
    setSwitch(QStringLiteral("コース"), false);
    // A second form is created after the switch is turned off, so that it is built under the new
    // setting.
    frmJinjiIdou2 withoutCourses;
    withoutCourses.addRecord();
    withoutCourses.textField(0)->setText(QStringLiteral("2020/4/1"));
    // Removes the message of the first form, which would otherwise be counted against the second.
    messages.clear();
    withoutCourses.listEntered(6);
    EXPECT_FALSE(withoutCourses.listRefused(6));
    EXPECT_TRUE(messages.empty());
}

// A clerk who edits a row and passes through the department keeps its
// section, with the company's section switch on or off; choosing another
// department empties the section and lists that department's sections.
TEST_F(RecordTransferTest, TheSectionIsEmptiedOnlyWhenTheDepartmentChanged)
{
    const struct Case {
        const char* name;
        bool sectionSwitch;
        const char* chosen; // the department chosen in the field, none to leave it as it was
        // Tab moves on from the department and Backtab moves back. The Backtab cases show that the
        // section list follows a new department even when the focus does not go on to the section.
        Qt::Key leaveKey;
        // With the switch off, another department is saved with an empty section. With it on, the
        // empty section is refused, nothing is saved and the stored row still holds 01.
        const char* section; // stored afterwards; the row holds 01
        const char* message;
    } cases[] = {
        {"passed through, switch off", false, nullptr, Qt::Key_Tab, "01", ""},
        {"passed through, switch on", true, nullptr, Qt::Key_Tab, "01", ""},
        {"the same department chosen again", true, "02", Qt::Key_Tab, "01", ""},
        {"another department, switch off", false, "03", Qt::Key_Backtab, "", ""},
        {"another department, switch on", true, "03", Qt::Key_Backtab, "01", "所属小を選択してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the row for each case, since an earlier case may have saved another department
        // and an empty section.
        conn().execute(QStringLiteral("UPDATE 異動テーブル SET 所属大 = '02', 所属小 = '01' WHERE 社員Code = ?"),
                       {kEmployee});
        setSwitch(QStringLiteral("所属小"), c.sectionSwitch);
        frmJinjiIdou2 form;
        form.show();
        // The test finds the current field through the application's focus widget, which needs a
        // shown and active window.
        QApplication::setActiveWindow(&form);
        form.editRecord(); // the row of 2010/4/1: department 02, section 01
        for (int field = 0; field < 3; ++field)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Three Tabs must have led to the department field. If the tab order changes, the test
        // stops here and does not press keys in the wrong field.
        ASSERT_EQ(QApplication::focusWidget(), form.listField(2));
        if (c.chosen)
            form.listField(2)->setCode(QString::fromLatin1(c.chosen));
        QTest::keyClick(form.listField(2), c.leaveKey);
        const db::Recordset& sections = form.listField(3)->list();
        ASSERT_GT(sections.recordCount(), 0);
        // Whatever the case did, the listed sections must belong to the department now in the
        // field, whether it was kept or changed.
        for (int row = 0; row < sections.recordCount(); ++row)
            EXPECT_EQ(sections.value(row, QStringLiteral("所属大")), form.listField(2)->code());
        messages.clear();
        form.updateRecord();
        EXPECT_EQ(messages.empty() ? QString() : messages.last().text, QString::fromUtf8(c.message));
        // A case with a message must still be in input after the update, and a case without one
        // must be back to browsing.
        EXPECT_EQ(form.browsing(), *c.message == 0);
        EXPECT_EQ(
            conn()
                .scalar(QStringLiteral("select 所属小 from 異動テーブル where 社員Code = ? and 異動日 = '2010-04-01'"),
                        {kEmployee})
                .toString(),
            QString::fromLatin1(c.section));
    }
}

// Lists narrowed to an early transfer date while adding are whole again
// once rows are browsed: a later row shows its department and course, and
// is saved again as it is.
TEST_F(RecordTransferTest, RowsShownAfterAnEarlyDateShowTheirNames)
{
    // Gives the newest row a department and a course that do not exist yet on the early date used
    // below, so their names can only be shown from lists that are whole again.
    conn().execute(QStringLiteral("UPDATE 異動テーブル SET 所属大 = '07', 所属小 = '01', コース = '03'"
                                  " WHERE 社員Code = ? AND 異動日 = '2010-04-01'"),
                   {kEmployee});
    // With the hire date of 2001 from SetUp, the transfer date 1999/4/1 would be refused as older
    // than it.
    context::current().personnel.hireDate = QDate(1990, 4, 1);
    const struct Case {
        const char* name;
        bool save;
    } cases[] = {{"キャンセル", false}, {"更新", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmJinjiIdou2 form;
        form.addRecord();
        form.textField(0)->setText(QStringLiteral("1999/4/1"));
        // 情報システム部 (07) and 専門職 (03) came after 1999.
        for (int list = 0; list < kIdouListCount; ++list) {
            form.listField(list)->setCode(QStringLiteral("01"));
            form.listEntered(list);
        }
        // Proves that the list really was narrowed; otherwise the names checked later would show
        // nothing about restoring it.
        ASSERT_FALSE(codes(form.listField(2)->list()).contains(QStringLiteral("07")));
        form.textField(2)->setText(QStringLiteral("3"));
        if (c.save)
            form.updateRecord();
        else
            form.cancelRecord();
        ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
        // Home goes to the newest row. The row saved for 1999 is the oldest, so the row of 2010
        // comes first in both rounds.
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QApplication::sendEvent(&form, &home);
        ASSERT_EQ(form.textField(0)->text(), QStringLiteral("2010年4月1日"));
        EXPECT_EQ(form.listField(2)->currentText(), QStringLiteral("情報システム部"));
        EXPECT_EQ(form.listField(6)->currentText(), QStringLiteral("専門職"));

        messages.clear();
        // Saving the row unchanged runs the checks on it again; a department or course absent from
        // its list must not cause a refusal or be lost.
        form.editRecord();
        form.updateRecord();
        EXPECT_TRUE(form.browsing());
        EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
    }
    // After both rounds, exactly one row still holds 07 and 03, so neither saving nor cancelling
    // has altered it.
    EXPECT_EQ(count(QStringLiteral(
                        "select count(*) from 異動テーブル where 社員Code = ? and 所属大 = '07' and コース = '03'"),
                    {kEmployee}),
              1);
}

// A comment at its 200 characters takes no more: a character typed at its
// start is not inserted, a paste is refused with its message, and the
// comment is stored whole, never cut at its end.
TEST_F(RecordTransferTest, AFullCommentTakesNoMoreAndIsStoredWhole)
{
    const QString comment = QString(200, u'ア');
    const QString stored =
        QStringLiteral("select コメント from 異動テーブル where 社員Code = ? and 異動日 = '2010-04-01'");
    // The full comment is written straight to the table, so the box starts at its limit without
    // any typing.
    conn().execute(QStringLiteral("UPDATE 異動テーブル SET コメント = ? WHERE 社員Code = ? AND 異動日 = '2010-04-01'"),
                   {comment, kEmployee});
    frmJinjiIdou2 form; // on the newest row
    QPlainTextEdit* box = form.commentBox();
    ASSERT_EQ(box->toPlainText(), comment);
    form.editRecord();

    // Ctrl+Home puts the cursor at the start. Inserting there and cutting at the limit would lose
    // the end of the comment, which typing at the end would not reveal.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(box, &home);
    for (const QString& typed : {QStringLiteral("追"), QStringLiteral("記")}) {
        // The event carries the character as text with no key code, so the box has only that text
        // to act on.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->toPlainText(), comment);
    // The cursor must not move either, as it would if the character had been inserted and
    // something else removed.
    EXPECT_EQ(box->textCursor().position(), 0);
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();

    // Two characters on top of the 200 already there give the 202 named in the message.
    QApplication::clipboard()->setText(QStringLiteral("追記"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &paste);
    EXPECT_EQ(box->toPlainText(), comment);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("項目の長さ(202)が制限(200)を越えています。 ･･･コメント"),
                        QStringLiteral("入力のエラー"), ui::Icon::Critical);

    messages.clear();
    form.updateRecord();
    ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(conn().scalar(stored, {kEmployee}).toString(), comment);
}

TEST_F(RecordTransferTest, AddEditAndDeleteATransfer)
{
    frmJinjiIdou2 form;
    form.addRecord();
    form.textField(0)->setText(QStringLiteral("2015/10/1"));
    // The section, list 3, is left out because its entries depend on the department. It is chosen
    // below, after the department has been set to 02 and the section list entered.
    const int lists[] = {0, 1, 2, 4, 5, 6};
    for (int list : lists)
        form.listField(list)->setCode(QStringLiteral("01"));
    form.listField(2)->setCode(QStringLiteral("02"));
    form.listEntered(3);
    form.listField(3)->setCode(QStringLiteral("02"));
    // Typed with a leading zero, the grade must come back as 5 once the row is saved.
    form.textField(2)->setText(QStringLiteral("05"));
    form.commentBox()->setPlainText(QStringLiteral("財務課へ"));
    form.updateRecord();
    ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(form.rowCount(), 4);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 1")); // newest first
    EXPECT_EQ(form.textField(2)->text(), QStringLiteral("5"));
    EXPECT_EQ(
        conn()
            .scalar(QStringLiteral("select 所属小 from 異動テーブル where 社員Code = ? and 異動日 = '2015-10-01'"),
                    {kEmployee})
            .toString(),
        QStringLiteral("02"));

    // The edited row keeps its pay step and rating word.
    form.moveLast();
    // The last row is the oldest, that of 2001-04-01. Its date is the hire date, so moving it one
    // day later passes the hire-date check and meets no other transfer.
    form.editRecord();
    EXPECT_EQ(form.transferDateAtEditStart(), QDate(2001, 4, 1));
    form.textField(0)->setText(QStringLiteral("2001/4/2"));
    form.updateRecord();
    ASSERT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    // After the update the form must still stand on the edited row, now under its new date.
    EXPECT_EQ(form.textField(0)->text(), QStringLiteral("2001年4月2日"));
    EXPECT_EQ(form.gradeDetailLabel(2)->text(), QStringLiteral("B"));

    // The answer is set beforehand because deleteRecord asks its question before it returns.
    messages.answer({ui::Answer::Yes});
    form.deleteRecord();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("異動日『2001/4/2』")));
    EXPECT_EQ(form.rowCount(), 3);
    // The deleted row was the fourth of four, so the form falls back to the new last row, number
    // 3.
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 3"));
}

} // namespace
