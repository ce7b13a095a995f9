// The company record: its checks, the free-master names with "未設定", and the
// update that shows the new name at once.
#include "company/CompanyInfoStore.h"
#include "company/frmKaisha.h"
#include "tests/common/OtherClerk.h"
#include "tests/common/ShellFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using company::CompanyInfoStore;

// Checks the company record at two levels: CompanyInfoStore, which reads, checks and saves the
// record as a list of texts, and frmKaisha, which runs such checks behind its field boxes and its
// update. The fixture opens one company for each test, and the store works on the same connection
// as the tests' own SQL. Fields go by index: 0 is the name, 4 is tel, and 7 to 11 are the free
// masters 1 to 5. An update passes the checks, then the question, then a save against the record
// as it was read.
class CompanyInfoTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCompany(QStringLiteral("テスト商事"));
        // The company has to be open before the statements below, because conn() hands out the
        // shell's connection to it.
        openCompany(QStringLiteral("テスト商事"));
        // 自由マスタ1 holds codes, 自由マスタ5 none.
        ASSERT_GT(conn().scalar(QStringLiteral("select count(*) from 自由マスタ1")).toInt(), 0);
        // Emptying this table makes field 11 the free master without codes, against field 7, whose
        // master is asserted above to hold some. The tests rely on that difference.
        conn().execute(QStringLiteral("DELETE FROM 自由マスタ5"));
    }
    static db::CompanyConnection& conn() { return shell::companyConnection(); }
    // The column name is spliced into the SQL text, so pass a literal column of 会社テーブル. A NULL
    // value and a missing row both come back as an empty text.
    static QString stored(const char* column)
    {
        return conn().scalar(QStringLiteral("select %1 from 会社テーブル").arg(QString::fromUtf8(column))).toString();
    }
};

TEST_F(CompanyInfoTest, AnEmptyFreeMasterNameBecomesUnsetOnlyWhenTheMasterHoldsNoCodes)
{
    frmKaisha form;
    QLineEdit* master1 = form.fieldBox(7);
    QLineEdit* master5 = form.fieldBox(11);

    master1->clear();
    // The refusal leaves the box empty rather than putting the old name back, as the check of the
    // text below shows.
    EXPECT_TRUE(form.leaveRefused(7));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("使用中のデータがあるため未設定は許されません。"),
                        QStringLiteral("入力エラー"), ui::Icon::Critical);
    EXPECT_TRUE(master1->text().isEmpty());
    master1->setText(QStringLiteral("未設定")); // the word typed over the name
    // Emptied so that the next expectation cannot be met by the message from the first refusal,
    // which has the same text.
    messages.clear();
    EXPECT_TRUE(form.leaveRefused(7));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("使用中のデータがあるため未設定は許されません。"),
                        QStringLiteral("入力エラー"), ui::Icon::Critical);

    messages.clear();
    master5->clear();
    // For a master without codes the first call writes 未設定 into the box and holds the focus
    // without a message, so the clerk sees the word. The second call finds it already there and
    // lets go.
    EXPECT_TRUE(form.leaveRefused(11)); // the focus stays this once...
    EXPECT_EQ(master5->text(), QStringLiteral("未設定"));
    EXPECT_FALSE(form.leaveRefused(11)); // ...and passes the next time
    EXPECT_TRUE(messages.empty());

    // Master 1 needs a real name again before the update, since the word typed above would be
    // refused as it was on leaving the field.
    master1->setText(QStringLiteral("血液型"));
    form.updateRecord();
    // No answer was queued for this question, yet the values are stored: the fixture's default
    // lets the update go on. A test that wants a refusal queues Answer::No.
    EXPECT_EQ(messages.last().text, QStringLiteral("内容を変更します。\nよろしいですか。"));
    EXPECT_EQ(stored("自由マスタ5"), QStringLiteral("未設定"));
    EXPECT_EQ(stored("自由マスタ1"), QStringLiteral("血液型"));
}

TEST_F(CompanyInfoTest, TheFieldChecksUseEachFieldsLimitAndLabel)
{
    struct Case {
        int field;
        QString text;
        QString message; // "" when accepted
    };
    // Length counts a full-width character as two: 15 × 漢 makes 30 and just fits the name, 16
    // makes 32 and does not. The eight characters for field 11 make 16 against 12. An empty text
    // is refused for fields 0 and 7 but accepted for 8, because this check sees just the index and
    // the text, not whether the master holds codes.
    const Case cases[] = {
        {0, QString(15, QChar(u'漢')), QString()},
        {0, QString(16, QChar(u'漢')), QStringLiteral("項目の長さ(32)が制限(30)を越えています。 ･･･会社名")},
        {0, QString(), QStringLiteral("未入力は許されません。 ･･･会社名")},
        {1, QStringLiteral("100-00051"), QStringLiteral("項目の長さ(9)が制限(8)を越えています。 ･･･郵便番号")},
        {4, QStringLiteral("03'3211"), QStringLiteral("項目中に ' を含むことはできません。 ･･･tel")},
        {7, QString(), QStringLiteral("未入力は許されません。 ･･･自由ﾏｽﾀ1")},
        {8, QString(), QString()},
        {11, QStringLiteral("自由項目名は七字"),
         QStringLiteral("項目の長さ(16)が制限(12)を越えています。 ･･･自由ﾏｽﾀ5")},
    };
    for (const Case& c : cases) {
        const MaybeRefusal refusal = CompanyInfoStore::fieldRefusal(c.field, c.text);
        ASSERT_EQ(refusal.has_value(), !c.message.isEmpty()) << c.field;
        if (refusal) {
            EXPECT_EQ(refusal->text, c.message);
            // This title differs from the 入力エラー of the refusal for a master in use, so the two
            // kinds of refusal can be told apart.
            EXPECT_EQ(refusal->title, QStringLiteral("入力のエラー"));
            EXPECT_EQ(refusal->icon, ui::Icon::Critical);
        }
    }
    EXPECT_TRUE(messages.empty()); // the store only refuses: the form shows it
}

TEST_F(CompanyInfoTest, AnEmptyNameShowsThePanelAndAnUpdateShowsTheNewNameAtOnce)
{
    // The row stays and just its name is NULL, so the form has a record to read but must take the
    // name from the panel.
    conn().execute(QStringLiteral("UPDATE 会社テーブル SET 会社名 = NULL"));
    shell::setPanelText(shell::Panel::CompanyNamePanel, QStringLiteral("テスト商事"));
    frmKaisha form;
    EXPECT_EQ(form.fieldBox(0)->text(), QStringLiteral("テスト商事"));

    // Answering No must leave the database alone: the box shows the panel's name, but the column
    // still reads as empty afterwards.
    messages.answer({ui::Answer::No});
    form.updateRecord();
    EXPECT_TRUE(stored("会社名").isEmpty());

    form.fieldBox(0)->setText(QStringLiteral("株式会社テスト"));
    // The same form can be updated again after a No. This time the name goes to the table and to
    // the panel, and the dialog closes as accepted.
    form.updateRecord();
    EXPECT_EQ(stored("会社名"), QStringLiteral("株式会社テスト"));
    EXPECT_EQ(shell::panelText(shell::Panel::CompanyNamePanel), QStringLiteral("株式会社テスト"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(CompanyInfoTest, ARecordIsWrittenForACompanyWithoutOne)
{
    conn().execute(QStringLiteral("DELETE FROM 会社テーブル"));
    CompanyInfoStore store(conn());
    const std::optional<storedrow::Row> none = store.read();
    EXPECT_FALSE(none);
    // Without a row, texts() still gives one empty text for each field, so the indexes below are
    // valid and a form can be filled from it.
    QStringList values = CompanyInfoStore::texts(none);
    EXPECT_EQ(values, QStringList(company::kCompanyFieldCount, QString()));
    values[0] = QStringLiteral("新会社");
    // Master 1 holds codes, yet save() takes this word: it does not apply the rule for masters in
    // use. A caller has to run recordRefusal() first.
    values[7] = QStringLiteral("未設定");
    // A false result means no refusal, so the record was written. Passing the empty optional tells
    // save() that a first row is expected.
    ASSERT_FALSE(store.save(none, values));
    EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from 会社テーブル")).toInt(), 1);
    EXPECT_EQ(CompanyInfoStore::texts(store.read()), values);
}

TEST_F(CompanyInfoTest, AnUpdateChecksEveryFieldInTheFormsOrderFirst)
{
    CompanyInfoStore store(conn());
    // The name, six empty fields and the five free-master names.
    const QStringList record =
        QStringList{QStringLiteral("テスト商事")} + QStringList(6) +
        QStringList{QStringLiteral("血液型"), QStringLiteral("通勤方法"), QStringLiteral("社内資格"),
                    QStringLiteral("未設定"), QStringLiteral("未設定")};
    struct Case {
        const char* what;
        QList<std::pair<int, QString>> changes;
        int refusedField; // -1 when the record may be written
        QString message;
    };
    const QString inUse = QStringLiteral("使用中のデータがあるため未設定は許されません。");
    // Where two fields are wrong, the lower index is reported: 0 comes before 7. An emptied field
    // 7 gets the message for a master in use here, not the 未入力 text fieldRefusal() gives for it,
    // and field 8, which fieldRefusal() accepts when empty, is refused.
    const Case cases[] = {
        {"a whole record", {}, -1, QString()},
        {"no name and a free master in use emptied",
         {{0, QString()}, {7, QString()}},
         0,
         QStringLiteral("未入力は許されません。 ･･･会社名")},
        {"a quote in tel",
         {{4, QStringLiteral("03'3211")}},
         4,
         QStringLiteral("項目中に ' を含むことはできません。 ･･･tel")},
        {"free master 1 in use emptied", {{7, QString()}}, 7, inUse},
        {"free master 2 in use emptied", {{8, QString()}}, 8, inUse},
        // Typing the word over the name switches the master off as emptying
        // it does, hiding the codes its employees hold.
        {"free master 2 in use named 未設定", {{8, QStringLiteral("未設定")}}, 8, inUse},
        {"free master 5 without codes named 未設定 again", {{11, QStringLiteral("未設定")}}, -1, QString()},
        {"free master 5 too long",
         {{11, QStringLiteral("自由項目名は七字")}},
         11,
         QStringLiteral("項目の長さ(16)が制限(12)を越えています。 ･･･自由ﾏｽﾀ5")},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because recordRefusal() may change the list it is given.
        QStringList values = record;
        for (const auto& [field, text] : c.changes)
            values[field] = text;
        const std::optional<company::FieldRefusal> refused = store.recordRefusal(values, record);
        ASSERT_EQ(refused.has_value(), c.refusedField >= 0) << c.what;
        if (refused) {
            EXPECT_EQ(refused->field, c.refusedField) << c.what;
            EXPECT_EQ(refused->refusal.text, c.message) << c.what;
            EXPECT_EQ(refused->refusal.icon, ui::Icon::Critical) << c.what;
        }
    }
    // An empty free master without codes is switched off, as on leaving it.
    QStringList values = record;
    // recordRefusal() itself puts 未設定 into the list, which is why it equals the record again. The
    // caller must save this same list, not an earlier copy.
    values[11].clear();
    EXPECT_FALSE(store.recordRefusal(values, record));
    EXPECT_EQ(values, record);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CompanyInfoTest, UpdatingAtOnceARecordNeverEditedStoresNothingRefused)
{
    // A company without its record: the form shows empty free-master names.
    conn().execute(QStringLiteral("DELETE FROM 会社テーブル"));
    // With master 5 emptied in SetUp, masters 4 and 5 are now free of codes and may be switched
    // off, while 1 to 3 need names.
    conn().execute(QStringLiteral("DELETE FROM 自由マスタ4"));
    const auto rows = [] { return conn().scalar(QStringLiteral("select count(*) from 会社テーブル")).toInt(); };
    frmKaisha form;

    form.updateRecord();
    EXPECT_EQ(messages.count(), 1); // refused before the question
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("使用中のデータがあるため未設定は許されません。"),
                        QStringLiteral("入力エラー"), ui::Icon::Critical);
    // The form is not shown, so this asks the form for the child that last took the focus, not the
    // application for the active one.
    EXPECT_EQ(form.focusWidget(), form.fieldBox(7));
    EXPECT_EQ(rows(), 0);

    form.fieldBox(7)->setText(QStringLiteral("血液型"));
    // One update reports one refusal: with field 7 named, the check moves on and stops at field 8.
    form.updateRecord();
    EXPECT_EQ(form.focusWidget(), form.fieldBox(8)); // 自由マスタ2 holds codes too
    EXPECT_EQ(rows(), 0);
    EXPECT_NE(form.result(), QDialog::Accepted);

    form.fieldBox(8)->setText(QStringLiteral("通勤方法"));
    form.fieldBox(9)->setText(QStringLiteral("社内資格"));
    // Cleared so that the list below proves the question was the sole message of the successful
    // update.
    messages.clear();
    form.updateRecord();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("内容を変更します。\nよろしいですか。")});
    EXPECT_EQ(rows(), 1);
    // The name was not typed in this test; it is what the form filled in by itself when it found
    // no record.
    EXPECT_EQ(stored("会社名"), QStringLiteral("株式会社テスト商事"));
    EXPECT_EQ(stored("自由マスタ1"), QStringLiteral("血液型"));
    EXPECT_EQ(stored("自由マスタ4"), QStringLiteral("未設定"));
    EXPECT_EQ(stored("自由マスタ5"), QStringLiteral("未設定"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Two clerks on one company, the other one a second connection on its files:
// the record is written only over the record as it was read, a first row
// only where there was none.
TEST_F(CompanyInfoTest, TheRecordIsWrittenOnlyOverTheRecordAsRead)
{
    shelltest::OtherClerk otherClerk(QStringLiteral("テスト商事"));
    CompanyInfoStore store(conn());
    const auto rows = [] { return conn().scalar(QStringLiteral("select count(*) from 会社テーブル")).toInt(); };
    // The cases share one table and build on each other, so their order matters: the delete leaves
    // no row for the fourth case to read, and the row inserted there is what the fifth one writes
    // over.
    const struct {
        const char* what;
        QString otherClerkDoes; // "" for nothing
        bool refused;
        QString tel; // stored after the write
    } cases[] = {
        {"the other clerk changes it", QStringLiteral("UPDATE 会社テーブル SET tel = '03-0000-0000'"), true,
         QStringLiteral("03-0000-0000")},
        {"nobody else writes", QString(), false, QStringLiteral("06-1111-1111")},
        {"the other clerk deletes it", QStringLiteral("DELETE FROM 会社テーブル"), true, QString()},
        {"the other clerk writes a first row",
         QStringLiteral("INSERT INTO 会社テーブル (会社名, tel) VALUES ('他社', '03-2222-2222')"), true,
         QStringLiteral("03-2222-2222")},
        {"nobody else writes over a first row", QString(), false, QStringLiteral("06-1111-1111")},
    };
    for (const auto& c : cases) {
        // Read before the other clerk acts, so that save() below compares against a record that
        // may be out of date.
        const std::optional<storedrow::Row> read = store.read();
        QStringList values = CompanyInfoStore::texts(read);
        values[0] = QStringLiteral("テスト商事");
        values[4] = QStringLiteral("06-1111-1111");
        if (!c.otherClerkDoes.isEmpty())
            otherClerk.execute(c.otherClerkDoes);
        const MaybeRefusal refusal = store.save(read, values);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.what;
        if (refusal) {
            EXPECT_EQ(refusal->text, storedrow::changedRefusal(storedrow::AfterRefusal::Reopen).text) << c.what;
        }
        // No row is right after the delete. Two would mean that a first row was added beside the
        // other clerk's.
        EXPECT_LE(rows(), 1) << c.what;
        EXPECT_EQ(stored("tel"), c.tel) << c.what;
    }
}

// A refused update keeps the form open with what was typed.
TEST_F(CompanyInfoTest, ARefusedUpdateKeepsTheFormOpenWithItsInput)
{
    frmKaisha form;
    shelltest::OtherClerk otherClerk(QStringLiteral("テスト商事"));
    // The form has already read the record. The other clerk changes a different column from the
    // one typed below, and the update is still refused, so the comparison covers more than the
    // edited fields.
    otherClerk.execute(QStringLiteral("UPDATE 会社テーブル SET 代表者名 = '他の代表者'"));
    form.fieldBox(4)->setText(QStringLiteral("06-1111-1111"));
    form.updateRecord();
    const Refusal refused = storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.fieldBox(4)->text(), QStringLiteral("06-1111-1111"));
    EXPECT_EQ(stored("代表者名"), QStringLiteral("他の代表者"));
    EXPECT_NE(stored("tel"), QStringLiteral("06-1111-1111"));
}

// A company file another program holds locked: the save waits for it in a
// worker while the program's thread goes on, and is written once it is free.
TEST_F(CompanyInfoTest, ASaveWaitsForALockedFileWhileTheProgramGoesOn)
{
    // The form is built before the lock is taken, so just the save has to wait.
    frmKaisha form;
    form.fieldBox(4)->setText(QStringLiteral("06-1111-1111"));
    shelltest::OtherClerk otherProgram(QStringLiteral("テスト商事"));
    otherProgram.holdLockedFor(1500);

    // This returns after the wait is over, so the result and the stored value can be checked
    // straight away.
    form.updateRecord();

    EXPECT_TRUE(otherProgram.letGo());
    EXPECT_EQ(form.result(), QDialog::Accepted) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(stored("tel"), QStringLiteral("06-1111-1111"));
}

} // namespace

namespace {

// Leaving a field for another control runs its check; cancel does not.
class LeaveCheckTest : public CompanyInfoTest {
protected:
    // sendEvent() delivers the press before it returns, so the effects on focus and messages can
    // be checked on the next line without running the event loop.
    static void press(QWidget* target)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // The caption must match in full, including the mnemonic such as (&C); without a match the
    // result is null.
    static QPushButton* button(QWidget* form, const QString& caption)
    {
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            if (b->text() == caption)
                return b;
        }
        return nullptr;
    }
};

TEST_F(LeaveCheckTest, ARefusedFieldKeepsTheFocus)
{
    frmKaisha form;
    form.show();
    // QApplication::focusWidget() reports a widget just in an active window, so the form is shown
    // and activated before the focus is set.
    QApplication::setActiveWindow(&form);
    QLineEdit* name = form.fieldBox(0);
    name->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), name);
    name->setText(QString(16, QChar(u'漢')));

    press(form.fieldBox(1));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("項目の長さ(32)が制限(30)を越えています。 ･･･会社名"),
                        QStringLiteral("入力のエラー"), ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), name);

    // Tab is a second way out of the field, and has to run the same check: one more message, and
    // the focus stays.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(name, &tab);
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), name);

    // Cancel leaves without the check.
    QPushButton* cancel = button(&form, QStringLiteral("キャンセル(&C)"));
    ASSERT_NE(cancel, nullptr);
    // The name is still too long here, so an unchanged count shows that the check was skipped, not
    // passed.
    press(cancel);
    EXPECT_EQ(messages.count(), 2);
}

} // namespace
