// Two clerks edit the same master entry: the other clerk is a second
// connection on the company's files. An edit is written only over the entry
// as it was read when the edit began, and a deletion deletes only the entry as
// it was read; an entry the other clerk changed or deleted meanwhile stays as
// the other clerk left it, and the edit or deletion is refused.
#include "masters/MasterCascades.h"
#include "masters/frmMastaGiyuu.h"
#include "masters/frmMastaSyain.h"
#include "tests/common/OtherClerk.h"
#include "tests/masters/MasterFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>
#include <tuple>

namespace {

using masters::MasterDef;
using masters::MasterStore;

// What the other clerk does between the edit's reading and its writing.
enum class Other { Nothing, Changes, Deletes };

const QString kCompany = QStringLiteral("テスト商事");
const QString kCode = QStringLiteral("02");

MasterDef masterOf(int index)
{
    return index == 0 ? masters::freeMaster(1) : masters::employeeCategoryMaster();
}

class MasterConflictTest : public masterstest::MasterFixture {
protected:
    void SetUp() override
    {
        MasterFixture::SetUp();
        openSample(true);
        m_otherClerk.emplace(kCompany);
    }
    void TearDown() override
    {
        m_otherClerk.reset();
        MasterFixture::TearDown();
    }

    void otherClerkDoes(Other other, const MasterDef& def)
    {
        if (other == Other::Changes)
            m_otherClerk->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Code = ?").arg(def.table, def.nameColumn),
                                  {QStringLiteral("他の名称"), kCode});
        if (other == Other::Deletes)
            m_otherClerk->execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(def.table), {kCode});
    }

    static QVariant storedName(const MasterDef& def, const QString& code)
    {
        return conn().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Code = ?").arg(def.nameColumn, def.table), {code});
    }

    // Rows of the other files that hold kCode, which a deletion of its entry
    // deletes too; with `plantOne` one row more in each table first. No
    // employee holds the code, or it could not be deleted.
    static int carried(const MasterDef& def, bool plantOne = false)
    {
        int rows = 0;
        for (const masters::CodeColumn& c : masters::cascadeColumns(def, conn())) {
            const QString table = c.schema.isEmpty() ? c.table : c.schema + u'.' + c.table;
            if (table == def.usageTable && c.column == def.usageColumn)
                continue;
            if (plantOne)
                plant(table, c.column, kCode);
            rows += count(table, c.column, kCode);
        }
        return rows;
    }

    // No employee holds kCode any longer.
    static void releaseCode(const MasterDef& def)
    {
        conn().execute(QStringLiteral("UPDATE %1 SET %2 = '01' WHERE %2 = ?").arg(def.usageTable, def.usageColumn),
                       {kCode});
    }

    std::optional<shelltest::OtherClerk> m_otherClerk;
};

class MasterStoreConflictTest : public MasterConflictTest,
                                public ::testing::WithParamInterface<std::tuple<int, Other>> {};

// The edit also changes the code, which a refused edit must not carry into
// the files that hold it.
TEST_P(MasterStoreConflictTest, AnEditIsWrittenOnlyOverTheEntryItRead)
{
    const MasterDef def = masterOf(std::get<0>(GetParam()));
    const Other other = std::get<1>(GetParam());
    const QString usage = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(def.usageTable, def.usageColumn);
    const int holding = conn().scalar(usage, {kCode}).toInt();
    MasterStore store(conn(), def);
    const storedrow::Row read = entryAsRead(store, kCode);

    otherClerkDoes(other, def);
    const MaybeRefusal refusal =
        store.update(read, {QStringLiteral("09"), QStringLiteral("新名称"), QStringLiteral("2020-04-01")});

    EXPECT_FALSE(conn().inTransaction());
    if (other == Other::Nothing) {
        EXPECT_FALSE(refusal) << refusal->text.toStdString();
        EXPECT_EQ(storedName(def, QStringLiteral("09")), QStringLiteral("新名称"));
        EXPECT_EQ(conn().scalar(usage, {QStringLiteral("09")}).toInt(), holding);
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, storedrow::changedRefusal().text);
    EXPECT_FALSE(store.codeExists(QStringLiteral("09")));
    EXPECT_EQ(conn().scalar(usage, {kCode}).toInt(), holding);
    if (other == Other::Changes) {
        EXPECT_EQ(storedName(def, kCode), QStringLiteral("他の名称"));
    } else {
        EXPECT_FALSE(store.codeExists(kCode));
    }
}

// A deletion deletes the entry only as it was read, and the code's rows in the
// other files in the same transaction: an entry the other clerk changed or
// deleted meanwhile is refused, and nothing is deleted anywhere.
TEST_P(MasterStoreConflictTest, ADeletionTakesOnlyTheEntryItRead)
{
    const MasterDef def = masterOf(std::get<0>(GetParam()));
    const Other other = std::get<1>(GetParam());
    releaseCode(def);
    const int carriedBefore = carried(def, true);
    MasterStore store(conn(), def);
    const storedrow::Row read = entryAsRead(store, kCode);

    otherClerkDoes(other, def);
    const MaybeRefusal refusal = store.remove(read);

    EXPECT_FALSE(conn().inTransaction());
    if (other == Other::Nothing) {
        EXPECT_FALSE(refusal) << refusal->text.toStdString();
        EXPECT_FALSE(store.codeExists(kCode));
        EXPECT_EQ(carried(def), 0);
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, storedrow::deletionRefusal().text);
    EXPECT_EQ(carried(def), carriedBefore);
    if (other == Other::Changes) {
        EXPECT_EQ(storedName(def, kCode), QStringLiteral("他の名称"));
    } else {
        EXPECT_FALSE(store.codeExists(kCode));
    }
}

// The form asked whether an employee holds the code before its question; the
// other clerk gave it to one while the question was up: nothing is deleted.
TEST_F(MasterConflictTest, ADeletionOfACodeGivenToAnEmployeeMeanwhileIsRefused)
{
    for (const int index : {0, 1}) {
        const MasterDef def = masterOf(index);
        releaseCode(def);
        const int carriedBefore = carried(def, true);
        MasterStore store(conn(), def);
        const storedrow::Row read = entryAsRead(store, kCode);
        ASSERT_FALSE(store.codeInUse(kCode));

        m_otherClerk->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT min(rowid) FROM %1)")
                                  .arg(def.usageTable, def.usageColumn),
                              {kCode});
        const MaybeRefusal refusal = store.remove(read);

        ASSERT_TRUE(refusal) << def.table.toStdString();
        EXPECT_EQ(refusal->text, store.usageRefusal().text);
        EXPECT_TRUE(store.codeExists(kCode));
        EXPECT_EQ(carried(def), carriedBefore);
        EXPECT_FALSE(conn().inTransaction());
    }
}

// Another clerk writes a file a code change or deletion is carried into
// (ratings entered in the evaluation file, a sibling product's wage file)
// while it is saved: it waits for that writing to end and is carried, where
// it failed at once as the file in use, having read the file's columns
// before it wrote there.
TEST_F(MasterConflictTest, AChangeWaitsForAnotherClerkWritingAFileItIsCarriedInto)
{
    const QString moved = QStringLiteral("09");
    const struct {
        const char* name;
        MasterDef def;
        const char* writes; // what the other clerk has begun to write
        std::function<MaybeRefusal(MasterStore&)> change;
        QString gone; // the code no entry holds afterwards
    } cases[] = {
        {"the category's code changed", masters::employeeCategoryMaster(),
         "UPDATE main.H評価シート対応グループ SET 備考 = 備考 WHERE 0",
         [&](MasterStore& store) {
             return edit(store, kCode, {moved, QStringLiteral("移動"), QStringLiteral("2020-04-01")});
         },
         kCode},
        {"the category deleted", masters::employeeCategoryMaster(),
         "UPDATE main.H評価者ウエイトグループ SET 基準日 = 基準日 WHERE 0",
         [&](MasterStore& store) {
             conn().execute(QStringLiteral("UPDATE 異動テーブル SET 社員区分 = '01' WHERE 社員区分 = ?"), {moved});
             return remove(store, moved);
         },
         moved},
        {"a free master's code changed", masters::freeMaster(1),
         "UPDATE wage.C基本給マトリックス SET 自由1 = 自由1 WHERE 0",
         [&](MasterStore& store) {
             return edit(store, kCode, {moved, QStringLiteral("移動"), {}});
         },
         kCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MasterStore store(conn(), c.def);
        shelltest::OtherClerk otherClerk(conn().files());
        otherClerk.writeForAWhile(QString::fromUtf8(c.writes));

        MaybeRefusal refusal;
        EXPECT_NO_THROW(refusal = c.change(store));
        otherClerk.waitForTheWrite();

        EXPECT_FALSE(refusal);
        EXPECT_FALSE(store.codeExists(c.gone));
        EXPECT_FALSE(conn().inTransaction());
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Other>>& info)
{
    const char* masters[] = {"FreeMaster", "EmployeeCategory"};
    const char* others[] = {"OtherDoesNothing", "OtherChanges", "OtherDeletes"};
    return std::string(masters[std::get<0>(info.param)]) + others[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Masters, MasterStoreConflictTest,
                         ::testing::Combine(::testing::Range(0, 2),
                                            ::testing::Values(Other::Nothing, Other::Changes, Other::Deletes)),
                         caseName);

// The form keeps what was typed and stays open for input when its 更新 is
// refused; its next 編集 opens on what the other clerk stored, and an entry
// the other clerk deleted is not opened at all.
TEST_F(MasterConflictTest, TheFormKeepsARefusedEditAndOpensTheNextOnTheStoredEntry)
{
    const MasterDef def = masters::employeeCategoryMaster();
    frmMastaSyain form;
    form.moveNext();
    ASSERT_EQ(form.fieldBox(0)->text(), kCode);

    form.editRecord();
    otherClerkDoes(Other::Changes, def);
    form.fieldBox(1)->setText(QStringLiteral("新名称"));
    form.updateRecord();
    const Refusal refused = storedrow::changedRefusal();
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_EQ(form.state(), masters::EditState::Editing);
    EXPECT_FALSE(form.updateButton()->isHidden());
    EXPECT_EQ(form.fieldBox(1)->text(), QStringLiteral("新名称"));
    EXPECT_EQ(storedName(def, kCode), QStringLiteral("他の名称"));

    form.cancelEdit();
    m_otherClerk->execute(QStringLiteral("UPDATE 社員区分マスタ SET 社員区分 = '三番目の名称' WHERE Code = ?"),
                          {kCode});
    form.editRecord();
    EXPECT_EQ(form.fieldBox(1)->text(), QStringLiteral("三番目の名称"));
    form.cancelEdit();

    otherClerkDoes(Other::Deletes, def);
    const int before = form.rowCount();
    form.editRecord();
    const Refusal gone = storedrow::goneRefusal();
    EXPECT_LAST_MESSAGE(messages, gone.text, gone.title, gone.icon);
    EXPECT_EQ(form.state(), masters::EditState::Browsing);
    EXPECT_EQ(form.rowCount(), before - 1);
}

// A company file another program holds locked: the save waits for it in a
// worker while the program's thread goes on, and is written once it is free.
TEST_F(MasterConflictTest, ASaveWaitsForALockedFileWhileTheProgramGoesOn)
{
    frmMastaSyain form;
    form.moveNext();
    form.editRecord();
    form.fieldBox(1)->setText(QStringLiteral("新名称"));
    shelltest::OtherClerk otherProgram(kCompany);
    otherProgram.holdLockedFor(1500);

    form.updateRecord();

    EXPECT_TRUE(otherProgram.letGo());
    EXPECT_EQ(form.state(), masters::EditState::Browsing) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(storedName(masters::employeeCategoryMaster(), kCode), QStringLiteral("新名称"));
}

// A company file another program holds locked: the check of a new entry's
// code, which looks it up among the entries, waits for it in a worker while
// the program's thread goes on, and refuses a code taken once it is free.
TEST_F(MasterConflictTest, TheCodeCheckOfANewEntryWaitsForALockedFileWhileTheProgramGoesOn)
{
    frmMastaSyain form;
    form.moveLast();
    const QString taken = form.fieldBox(0)->text();
    form.addRecord();
    form.fieldBox(0)->setText(taken);
    shelltest::OtherClerk otherProgram(kCompany);
    otherProgram.holdLockedFor(1500);

    EXPECT_TRUE(form.validateField(0));

    EXPECT_TRUE(otherProgram.letGo());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text.toStdString(), "Codeが重複しています。");
}

// The other clerk changes, then deletes, the entry this clerk deletes: each
// deletion is refused and deletes nothing, and the form shows the entry as
// stored now, then no more.
TEST_F(MasterConflictTest, ADeletionOfAnEntryChangedOrDeletedMeanwhileDeletesNothing)
{
    const MasterDef def = masters::freeMaster(1);
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由1 = '01'")); // no employee's code
    const int carriedBefore = carried(def, true);
    frmMastaGiyuu form(1);
    form.moveNext();
    ASSERT_EQ(form.fieldBox(0)->text(), kCode);
    const int entries = form.rowCount();
    const Refusal refused = storedrow::deletionRefusal();

    otherClerkDoes(Other::Changes, def);
    form.deleteRecord(); // answered Yes
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_EQ(form.rowCount(), entries);
    EXPECT_EQ(form.fieldBox(0)->text(), kCode);
    EXPECT_EQ(form.fieldBox(1)->text(), QStringLiteral("他の名称"));
    EXPECT_EQ(storedName(def, kCode), QStringLiteral("他の名称"));
    EXPECT_EQ(carried(def), carriedBefore);

    otherClerkDoes(Other::Deletes, def);
    messages.clear();
    form.deleteRecord();
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_EQ(form.rowCount(), entries - 1);
    EXPECT_EQ(carried(def), carriedBefore);
}

// A company file another program holds locked: 削除 waits for it in a worker
// while the program's thread goes on, whether the other program keeps the
// files from being read (the check that no employee has the code waits) or
// only from being written (the deletion waits), and deletes once it is free.
TEST_F(MasterConflictTest, ADeletionWaitsForALockedFileWhileTheProgramGoesOn)
{
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由1 = '01'"));
    frmMastaGiyuu form(1);
    for (const auto lock : {shelltest::OtherClerk::Lock::ReadingAndWriting, shelltest::OtherClerk::Lock::Writing}) {
        form.moveLast();
        const QString code = form.fieldBox(0)->text();
        shelltest::OtherClerk otherProgram(kCompany);
        otherProgram.holdLockedFor(1500, lock);

        form.deleteRecord(); // answered Yes

        EXPECT_TRUE(otherProgram.letGo());
        EXPECT_FALSE(MasterStore(conn(), masters::freeMaster(1)).codeExists(code))
            << messages.texts().join(u'\n').toStdString();
    }
}

} // namespace
