// The master forms as a user drives them: browsing by buttons and keys,
// adding, editing, cancelling, saving and deleting.
#include "masters/frmMastaGiyuu.h"
#include "masters/frmMastaSyain.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/MessageBox.h"
#include "tests/masters/MasterFixture.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using masters::EditState;
using masters::MasterStore;

// Drives the master forms through their methods and through key events, then compares what the
// form shows with what the company's tables hold. While browsing, moves change the current row;
// addRecord and editRecord open the boxes, updateRecord checks and saves them, and cancelEdit, Esc
// or closing gives the edit up. Tables and item names are changed by SQL before the form concerned
// is built, so that it opens on them. Messages are recorded and answered by the fixture: a test
// queues an answer with messages.answer before the step that asks, and a deletion without one is
// answered Yes.
class MasterFormTest : public masterstest::MasterFixture {
protected:
    void SetUp() override
    {
        MasterFixture::SetUp();
        // With the wage and bonus files, since code changes and deletions are carried into them;
        // two tests drop a bonus table to make that fail.
        openSample(true);
    }

    // sendEvent delivers the key before it returns, so the effect can be tested on the next line,
    // and it leaves the event to the caller, which is why a local one will do.
    static void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &event);
    }

    // The table and column go into the SQL text as they are, so they must be plain identifiers;
    // only the code is bound as a value.
    static QString name(const QString& table, const QString& column, const QString& code)
    {
        return conn().scalar(QStringLiteral("select %1 from %2 where Code = ?").arg(column, table), {code}).toString();
    }
};

TEST_F(MasterFormTest, TheFormIsNamedAfterTheItemAndMovesByButtonsAndKeys)
{
    frmMastaGiyuu form(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("血液型"));
    EXPECT_EQ(form.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("血液型"));
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 1"));
    EXPECT_EQ(form.fieldBox(0)->text(), QStringLiteral("01"));

    // The moves run on from one another, each starting at the row the one before left. Ctrl+Down
    // jumps from row 2 to the last row, 4, but Ctrl+Shift+Up goes only one step back, to 3. Down
    // on the last row and Up on the first stay where they are.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row; // 5 entries: rows 0 to 4
    } moves[] = {
        {Qt::Key_Down, Qt::NoModifier, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 2},
        {Qt::Key_Down, Qt::ControlModifier, 4},
        {Qt::Key_Down, Qt::NoModifier, 4},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_Up, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::ShiftModifier, 4},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
    };
    for (const auto& move : moves) {
        press(form.grid(), move.key, move.modifiers);
        EXPECT_EQ(form.currentRow(), move.row) << move.key;
    }
    form.moveLast();
    // The status counts from 1, so row 4 shows as record 5.
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 5"));
    EXPECT_EQ(form.fieldBox(1)->text(), QStringLiteral("不明"));
}

// An entry whose code reads as no number (an empty text, "A1", kept by
// another program) is listed first, where ordering the codes as numbers
// failed on it and the form opened without its entries, the odd one among
// them, which it is there to mend.
TEST_F(MasterFormTest, AnEntryWhoseCodeReadsAsNoNumberIsListedFirst)
{
    for (const QString& odd : {QString(), QStringLiteral("A1")}) {
        SCOPED_TRACE(odd.toStdString());
        conn().execute(QStringLiteral("INSERT INTO 自由マスタ1 (Code, 自由1) VALUES (?, '旧')"), {odd});
        messages.clear();
        frmMastaGiyuu form(1);
        EXPECT_EQ(form.fieldBox(0)->text(), odd);
        form.moveLast();
        // The five sample entries and the odd one: none was lost from the list.
        EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 6"));
        EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
        // Taken out again, so that the next round also counts six entries.
        conn().execute(QStringLiteral("DELETE FROM 自由マスタ1 WHERE Code = ?"), {odd});
    }
}

TEST_F(MasterFormTest, AnItemNameWithABlankNamesTheFormAndItsColumn)
{
    // The item name is kept in the company table, and the form reads it when it is built, so it is
    // changed first.
    conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ4 = 'ｸﾗﾌﾞ 活動'"));
    frmMastaGiyuu form(4);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ｸﾗﾌﾞ 活動"));
    EXPECT_EQ(form.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ｸﾗﾌﾞ 活動"));
    EXPECT_EQ(form.fieldBox(1)->accessibleName(), QStringLiteral("ｸﾗﾌﾞ 活動")); // the fourth form's label lacks ":"
    EXPECT_FALSE(form.editButton()->isEnabled());                               // an empty master
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 0"));
}

// The label of the name box shows an item name holding '&' as it is written,
// and takes none of its letters as an access key (Alt+D would no longer
// reach 削除(D)).
TEST_F(MasterFormTest, AnItemNameWithAnAmpersandLabelsTheNameBoxAsWritten)
{
    conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ1 = 'R&D'"));
    frmMastaGiyuu form(1);
    EXPECT_TRUE(messages.empty());
    QLabel* label = nullptr;
    for (QLabel* each : form.findChildren<QLabel*>()) {
        // Found by the box it belongs to, because the text of the label may hold the ampersand in
        // an escaped form and need not equal the item name.
        if (each->buddy() == form.fieldBox(1))
            label = each;
    }
    ASSERT_NE(label, nullptr);
    // Qt takes a single & as the mark of an access key, so R&D would claim Alt+D; a doubled &&
    // shows one & and claims nothing.
    EXPECT_TRUE(QKeySequence::mnemonic(label->text()).isEmpty()) << label->text().toStdString();
    // The caption keeps the colon of the label, while the accessible name of the box below goes
    // without it.
    EXPECT_EQ(ui::accessibleCaption(label->text()), QStringLiteral("R&D:"));
    EXPECT_EQ(form.fieldBox(1)->accessibleName(), QStringLiteral("R&D"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("R&D"));
}

TEST_F(MasterFormTest, AnAddedEntryIsSavedWithTwoDigitsAndTheFormBrowsesAgain)
{
    frmMastaGiyuu form(1);
    // The add begins on row 4, the row the form has to come back to after saving.
    form.moveLast();
    form.addRecord();
    EXPECT_EQ(form.state(), EditState::Adding);
    EXPECT_TRUE(form.grid()->isHidden());
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
    EXPECT_TRUE(form.addButton()->isHidden());
    EXPECT_FALSE(form.updateButton()->isHidden());

    // Typed with one digit; the check pads it, and the entry is looked up below as 09.
    form.fieldBox(0)->setText(QStringLiteral("9"));
    form.fieldBox(1)->setText(QStringLiteral("Rh-"));
    form.updateRecord();

    EXPECT_TRUE(messages.empty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(name(QStringLiteral("自由マスタ1"), QStringLiteral("自由1"), QStringLiteral("09")),
              QStringLiteral("Rh-"));
    EXPECT_EQ(form.state(), EditState::Browsing);
    EXPECT_FALSE(form.grid()->isHidden());
    EXPECT_FALSE(form.fieldBox(0)->isEnabled());
    EXPECT_EQ(form.rowCount(), 6);
    EXPECT_EQ(form.currentRow(), 4); // where the add began
}

// A one-digit code takes its leading zero before it is tested: a duplicate
// is refused while the box shows the code that is taken.
TEST_F(MasterFormTest, ADuplicateCodeShowsItsLeadingZeroWhileItIsRefused)
{
    frmMastaGiyuu form(1);
    form.addRecord();
    QLineEdit* code = form.fieldBox(0);
    code->setText(QStringLiteral("1"));
    form.fieldBox(1)->setText(QStringLiteral("Rh-"));
    QStringList shownWhileRefused;
    // The responder runs while the message is up, so it sees the box at that very moment and not
    // only after updateRecord has returned.
    ui::setResponder([&](const ui::MessageCall& call) {
        shownWhileRefused << call.text << code->text();
        return ui::Answer::Ok;
    });
    form.updateRecord();
    // Exactly one pair: the refusal came once, and 01 was already in the box.
    EXPECT_EQ(shownWhileRefused, QStringList({"Codeが重複しています。", "01"}));
    EXPECT_EQ(form.state(), EditState::Adding);
}

// A code another program stored longer than the box takes shows whole: an
// edit saved as it stands is refused by the code's rule, and never stores the
// code cut to the box's two digits.
TEST_F(MasterFormTest, AStoredCodeLongerThanTheBoxShowsWholeAndIsNotCutOnSaving)
{
    // Emptied first, so that the form opens on the long code as its only entry.
    conn().execute(QStringLiteral("DELETE FROM 自由マスタ1"));
    conn().execute(QStringLiteral("INSERT INTO 自由マスタ1 (Code, 自由1) VALUES ('100', '百')"));
    frmMastaGiyuu form(1);
    EXPECT_EQ(form.fieldBox(0)->text(), QStringLiteral("100"));
    form.editRecord();
    // Saved with nothing typed: the code in the box goes through the same check as a typed one,
    // and 100 is above 99.
    form.updateRecord();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("1～99を入力してください。･･･Code"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    // All the codes joined in one text: 100 alone means that no shortened code was stored in its
    // place or beside it.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT group_concat(Code) FROM 自由マスタ1")).toString(),
              QStringLiteral("100"));
}

// The boxes are checked in order, code, name, then date, and the first refusal ends the save. Each
// round mends one box, so the last message moves on to the next one.
TEST_F(MasterFormTest, UpdateRefusesEmptyAndInvalidBoxesAndStaysInTheEdit)
{
    frmMastaSyain form;
    form.addRecord();
    form.updateRecord();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("未入力は許されません。･･･Code"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    form.fieldBox(0)->setText(QStringLiteral("6"));
    form.updateRecord();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("未入力は許されません。･･･社員区分"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    form.fieldBox(1)->setText(QStringLiteral("派遣社員"));
    form.fieldBox(2)->setText(QStringLiteral("2000/2/30"));
    form.updateRecord();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("日付の入力が正しくありません。･･･設定年月日"),
                        QStringLiteral("入力エラー"), ui::Icon::Critical);
    EXPECT_EQ(form.state(), EditState::Adding);
    // Asked of the tables and not of the form: none of the refused saves left an entry behind.
    EXPECT_FALSE(MasterStore(conn(), masters::employeeCategoryMaster()).codeExists(QStringLiteral("06")));

    messages.clear();
    form.fieldBox(2)->setText(QStringLiteral("2000/4/1"));
    form.updateRecord();
    EXPECT_TRUE(messages.empty());
    // One date in four forms: typed as 2000/4/1, stored as 2000-04-01, shown in the box as
    // 2000年4月1日 and in the grid as 2000/04/01.
    EXPECT_EQ(conn().scalar(QStringLiteral("select 設定年月日 from 社員区分マスタ where Code = '06'")).toString(),
              QStringLiteral("2000-04-01"));
    // Saving goes back to the row where the add began, so the new entry has to be moved to before
    // its boxes can be read.
    form.moveLast();
    EXPECT_EQ(form.fieldBox(2)->text(), QStringLiteral("2000年4月1日"));
    EXPECT_EQ(form.grid()->model()->index(form.currentRow(), 2).data().toString(), QStringLiteral("2000/04/01"));
}

TEST_F(MasterFormTest, CancelAndEscapeLeaveTheEntryAsItWas)
{
    frmMastaGiyuu form(1);
    // Shown, because the test tells Esc, which leaves the form open, from closing, which hides it.
    form.show();
    form.moveNext();
    form.editRecord();
    form.fieldBox(1)->setText(QStringLiteral("変更"));
    // Esc after a change asks first; はい does what the cancel button does,
    // and no more.
    messages.answer({ui::Answer::Yes});
    press(form.fieldBox(1), Qt::Key_Escape);
    // The whole list of messages is compared: the question came once, with nothing after it.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("編集中の内容を取り消しますか？")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.state(), EditState::Browsing);
    EXPECT_EQ(form.currentRow(), 1);
    EXPECT_EQ(form.fieldBox(1)->text(), QStringLiteral("B型"));

    form.editRecord();
    form.fieldBox(1)->setText(QStringLiteral("変更"));
    form.cancelEdit();
    EXPECT_EQ(form.state(), EditState::Browsing);
    EXPECT_EQ(form.currentRow(), 1);
    EXPECT_EQ(form.fieldBox(1)->text(), QStringLiteral("B型"));
    // The box could show the old name while the table held the new one, so the stored name is read
    // as well.
    EXPECT_EQ(name(QStringLiteral("自由マスタ1"), QStringLiteral("自由1"), QStringLiteral("02")),
              QStringLiteral("B型"));

    // Closed in the middle of an edit: asked first, and はい leaves the edit
    // as the cancel button does and closes; nothing saved.
    form.editRecord();
    form.fieldBox(1)->setText(QStringLiteral("変更"));
    // Cleared, so that the list below holds only what closing the form asks.
    messages.clear();
    messages.answer({ui::Answer::Yes});
    form.close();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("編集中の内容を取り消しますか？")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.state(), EditState::Browsing);
    EXPECT_EQ(name(QStringLiteral("自由マスタ1"), QStringLiteral("自由1"), QStringLiteral("02")),
              QStringLiteral("B型"));
}

// The first form ends on row 4 of a full master; the second saves into an empty one, where the new
// entry is row 0 and the only row. Finding the row to show after the save must not bring an error
// message.
TEST_F(MasterFormTest, ASaveAfterTheMasterWasEmptiedShowsNoError)
{
    {
        frmMastaGiyuu form(2);
        form.moveLast();
        form.editRecord();
        form.fieldBox(1)->setText(QStringLiteral("徒歩・自転車"));
        form.updateRecord();
        EXPECT_EQ(form.currentRow(), 4);
    }
    // Clears the employees' codes before the master is emptied, so that none refers to an entry
    // that is gone.
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由2 = NULL"));
    conn().execute(QStringLiteral("DELETE FROM 自由マスタ2"));
    frmMastaGiyuu form(2);
    form.addRecord();
    form.fieldBox(0)->setText(QStringLiteral("01"));
    form.fieldBox(1)->setText(QStringLiteral("電車"));
    form.updateRecord();
    EXPECT_TRUE(messages.empty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(form.currentRow(), 0);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Record: 1"));
}

TEST_F(MasterFormTest, AFailedSaveShowsTheRollbackAndKeepsTheEnteredValues)
{
    // A code change is carried into the files that hold the code. With this table missing, the
    // change from 02 to 08 fails on the way and has to be rolled back as a whole.
    conn().execute(QStringLiteral("DROP TABLE bonus.\"S係数自由1\""));
    frmMastaGiyuu form(1);
    form.moveNext();
    form.editRecord();
    form.fieldBox(0)->setText(QStringLiteral("8"));
    form.updateRecord();
    EXPECT_CHANGE_CANCELLED(messages);
    EXPECT_EQ(form.state(), EditState::Editing);
    // The check had already padded 8 to 08, and the failed save leaves it so: the user can try
    // again without typing anew.
    EXPECT_EQ(form.fieldBox(0)->text(), QStringLiteral("08"));
    // The entry is still found under 02, so the change of the master itself was undone too.
    EXPECT_EQ(name(QStringLiteral("自由マスタ1"), QStringLiteral("自由1"), QStringLiteral("02")),
              QStringLiteral("B型"));
}

TEST_F(MasterFormTest, AFailedDeletionKeepsTheEntryAndShowsTheTableAgain)
{
    // Gives every employee 01, so that nobody holds 02. Otherwise the deletion would be refused as
    // in use and never reach the missing table.
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由1 = '01'"));
    conn().execute(QStringLiteral("DROP TABLE bonus.\"S係数自由1\""));
    frmMastaGiyuu form(1);
    form.moveNext();
    form.deleteRecord(); // Yes
    EXPECT_CHANGE_CANCELLED(messages);
    EXPECT_EQ(form.rowCount(), 5);
    EXPECT_EQ(form.fieldBox(0)->text(), QStringLiteral("02"));
    EXPECT_FALSE(form.grid()->isHidden());
    EXPECT_TRUE(form.deleteButton()->isEnabled());
    // A new store asks the tables themselves, as the row count above tells only what the form
    // lists.
    EXPECT_TRUE(MasterStore(conn(), masters::freeMaster(1)).codeExists(QStringLiteral("02")));
}

TEST_F(MasterFormTest, ADeletionIsRefusedWhileInUseAndOtherwiseConfirmed)
{
    frmMastaSyain category;
    category.moveFirst();
    // The first category is in use in the transfer history, so the deletion ends in a refusal.
    category.deleteRecord();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("異動履歴に使用中のデータがあるため削除できません。"),
                        QStringLiteral("削除制限"), ui::Icon::Critical);
    EXPECT_EQ(category.rowCount(), 4);

    // Frees 02 for the deletion and makes sure that 01 is in use for the refusal at the end.
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由1 = '01'"));
    frmMastaGiyuu form(1);
    form.moveNext();
    // Applies to the next question only; the second deletion below is answered Yes again.
    messages.answer({ui::Answer::No});
    form.deleteRecord();
    EXPECT_EQ(messages.last().text, QStringLiteral(" 02 B型 を削除しますか？"));
    EXPECT_EQ(messages.last().title, QStringLiteral("削除の確認"));
    EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No) << "Enter keeps the code";
    EXPECT_EQ(form.rowCount(), 5);

    form.deleteRecord(); // Yes
    EXPECT_EQ(form.rowCount(), 4);
    EXPECT_EQ(form.fieldBox(0)->text(), QStringLiteral("03")); // the entry that followed
    EXPECT_FALSE(form.grid()->isHidden());
    // Back to 01, the code every employee was given above.
    form.moveFirst();
    form.deleteRecord();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("履歴書に使用中のデータがあるため削除できません。"),
                        QStringLiteral("削除制限"), ui::Icon::Critical);
}

} // namespace

// A free item's name as long as the company record takes it shows whole as
// the label of the name box, twelve Latin capitals as six kanji do (the
// label is set at the right and lost its first letters).
TEST_F(MasterFormTest, AFreeItemNameOfTheFullLengthShowsWholeAsTheNamesLabel)
{
    // Six kanji and twelve Latin letters take the same twelve Shift-JIS bytes but not the same
    // width on screen; a row of W makes about the widest text of that length.
    const struct {
        int item;
        QString name;
    } cases[] = {{1, QStringLiteral("通勤手段区分")},
                 {2, QStringLiteral("ENGLISH TEST")},
                 {4, QStringLiteral("ENGLISH TEST")},
                 {5, QStringLiteral("WWWWWWWWWWWW")}};
    for (const auto& c : cases) {
        // The item number becomes part of the column name, which cannot be bound; the name itself
        // is bound as a value.
        conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ%1 = ?").arg(c.item), {c.name});
        frmMastaGiyuu form(c.item);
        QLabel* label = nullptr;
        for (QLabel* candidate : form.findChildren<QLabel*>()) {
            // Compared by its beginning, since some forms put a colon after the name and the
            // fourth does not.
            if (candidate->text().startsWith(c.name))
                label = candidate;
        }
        ASSERT_TRUE(label) << c.item;
        // sizeHint is the width the whole text needs in the label's font; a narrower label would
        // cut letters off.
        EXPECT_GE(label->width(), label->sizeHint().width()) << c.item << " " << c.name.toStdString();
    }
}
