// Two clerks edit the same row: the other clerk is a second connection on the
// company's files. An edit is written only over the row as it was read when
// the edit began, and a deletion deletes only the row as it was read; a row
// the other clerk changed or deleted meanwhile stays as the other clerk left
// it, and the edit or deletion is refused.
#include "formkit/FieldControls.h"
#include "personnel/record/IdouStore.h"
#include "personnel/record/InputSwitchStore.h"
#include "personnel/record/KazokuStore.h"
#include "personnel/record/RirekiStore.h"
#include "personnel/record/SikakuStore.h"
#include "personnel/record/TaisyokuStore.h"
#include "personnel/record/frmJinjiCheck.h"
#include "personnel/record/frmJinjiIdou2.h"
#include "personnel/record/frmJinjiKazoku.h"
#include "personnel/record/frmJinjiSikaku.h"
#include "personnel/record/frmJinjiTaisyokusyori.h"
#include "personnel/record/frmRireki.h"
#include "tests/common/OtherClerk.h"
#include "tests/personnel/record/RecordFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <tuple>

namespace {

using namespace personnel;

const QString kCode = QStringLiteral("000777");

// A store whose edit of one column the test makes: the row it plants, the
// row's place in its table, the edit as the store's form writes it, and the
// deletion with what it carries.
struct StoreCase {
    const char* name;
    QString table;
    QString column; // the column both clerks change
    QString where;  // the planted row, with kCode bound where it has a parameter
    QVariant mine, theirs;
    std::function<void()> plant; // after the employee's record
    std::function<storedrow::Row()> read;
    std::function<MaybeRefusal(const storedrow::Row&, const QVariant&)> write;
    std::function<MaybeRefusal(const storedrow::Row&)> remove;
    QString carriedTo; // a table whose rows of the employee the deletion takes too; "" for none
};

db::CompanyConnection& conn()
{
    return shell::companyConnection();
}

QVariantList readValues(const storedrow::Row& read, int count)
{
    return read.values.mid(0, count);
}

const StoreCase& storeCase(int index)
{
    static const StoreCase cases[] = {
        {"Rireki", QStringLiteral("履歴書テーブル"), QStringLiteral("住所2"), QStringLiteral("社員Code = ?"),
         QStringLiteral("AAA"), QStringLiteral("BBB"),
         [] {
             // The employee's self-evaluation, in the evaluation file.
             conn().execute(QStringLiteral("INSERT INTO H評価入力 (社員Code, 評価者Code) VALUES (?, ?)"),
                            {kCode, kCode});
         },
         [] { return RirekiStore::rowAsRead(RirekiStore(conn()).lookup(kCode)); },
         [](const storedrow::Row& read, const QVariant& value) {
             QVariantList values = readValues(read, kColRetired);
             values[kColAddress2] = value;
             return RirekiStore(conn()).update(read, values);
         },
         [](const storedrow::Row& read) { return RirekiStore(conn()).remove(read); }, QStringLiteral("H評価入力")},
        {"Idou",
         QStringLiteral("異動テーブル"),
         QStringLiteral("コメント"),
         QStringLiteral("社員Code = ? AND 異動日 = '2020-04-01'"),
         QStringLiteral("昇格"),
         QStringLiteral("配置換え"),
         [] {
             conn().execute(QStringLiteral("INSERT INTO 異動テーブル (社員Code,異動日,異動事由,社員区分,等級)"
                                           " VALUES (?,'2020-04-01','01','01','3')"),
                            {kCode});
         },
         [] {
             IdouStore store(conn(), kCode);
             return store.rowAsRead(store.rows(), 0);
         },
         [](const storedrow::Row& read, const QVariant& value) {
             QVariantList values = readValues(read, kIdouColumnCount);
             values[kIdouComment] = value;
             return IdouStore(conn(), kCode).update(read, values);
         },
         [](const storedrow::Row& read) { return IdouStore(conn(), kCode).remove(read); },
         {}},
        {"Kazoku",
         QStringLiteral("家族テーブル"),
         QStringLiteral("氏名"),
         QStringLiteral("社員Code = ? AND 続柄 = '01'"),
         QStringLiteral("競合　花子"),
         QStringLiteral("競合　華子"),
         [] {
             conn().execute(
                 QStringLiteral("INSERT INTO 家族テーブル (社員Code,氏名,続柄) VALUES (?,'競合　はな子','01')"),
                 {kCode});
         },
         [] {
             KazokuStore store(conn(), kCode);
             return store.rowAsRead(store.rows(), 0);
         },
         [](const storedrow::Row& read, const QVariant& value) {
             return KazokuStore(conn(), kCode).update(read, {{QStringLiteral("氏名"), value}});
         },
         [](const storedrow::Row& read) { return KazokuStore(conn(), kCode).remove(read); },
         {}},
        {"Sikaku",
         QStringLiteral("資格・免許テーブル"),
         QStringLiteral("取得年月日"),
         QStringLiteral("社員Code = ? AND 資格・免許 = '01'"),
         QStringLiteral("2011-04-01"),
         QStringLiteral("2012-04-01"),
         [] {
             conn().execute(QStringLiteral("INSERT INTO 資格・免許テーブル (社員Code,資格・免許,取得年月日)"
                                           " VALUES (?,'01','2010-04-01')"),
                            {kCode});
         },
         [] {
             SikakuStore store(conn(), kCode);
             return store.rowAsRead(store.rows(), 0);
         },
         [](const storedrow::Row& read, const QVariant& value) {
             return SikakuStore(conn(), kCode).update(read, {{QStringLiteral("取得年月日"), value}});
         },
         [](const storedrow::Row& read) { return SikakuStore(conn(), kCode).remove(read); },
         {}},
        // The other clerk retires the employee on another day.
        {"Taisyoku",
         QStringLiteral("履歴書テーブル"),
         QStringLiteral("退職日"),
         QStringLiteral("社員Code = ?"),
         QStringLiteral("2011-03-31"),
         QStringLiteral("2012-03-31"),
         [] {},
         [] { return TaisyokuStore(conn()).load(kCode).read; },
         [](const storedrow::Row& read, const QVariant& value) {
             return TaisyokuStore(conn()).record(read, QDate::fromString(value.toString(), Qt::ISODate));
         },
         {},
         {}},
        // The company's one row of switches; tel never set counts as on.
        {"InputSwitches",
         QStringLiteral("入力可・不可テーブル"),
         QStringLiteral("tel"),
         QStringLiteral("TRUE"),
         0,
         1,
         [] { conn().execute(QStringLiteral("UPDATE 入力可・不可テーブル SET tel = NULL")); },
         [] { return InputSwitchStore(conn()).open({}); },
         [](const storedrow::Row& read, const QVariant& value) {
             QVector<bool> switches = InputSwitchStore::switches(read);
             switches[5] = value.toBool(); // tel
             return InputSwitchStore(conn()).save(read, switches);
         },
         {},
         {}},
    };
    return cases[index];
}
constexpr int kStoreCount = 6;
// The first of them are the stores of the forms with 削除.
constexpr int kDeletingStoreCount = 4;

// The forms without 編集 tell the clerk to open them again.
Refusal changedRefusal(const StoreCase& c)
{
    const bool reopened = qstrcmp(c.name, "Taisyoku") == 0 || qstrcmp(c.name, "InputSwitches") == 0;
    return storedrow::changedRefusal(reopened ? storedrow::AfterRefusal::Reopen : storedrow::AfterRefusal::EditAgain);
}

db::Params whereParams(const StoreCase& c)
{
    return c.where.contains(u'?') ? db::Params{kCode} : db::Params{};
}

// What the other clerk does between the edit's reading and its writing.
enum class Other { Nothing, Changes, Deletes };

class RecordConflictTest : public recordtest::RecordFixture,
                           public ::testing::WithParamInterface<std::tuple<int, Other>> {
protected:
    static QVariant stored(const StoreCase& c)
    {
        return conn().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.column, c.table, c.where),
                             whereParams(c));
    }
    static int rows(const StoreCase& c)
    {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(c.table, c.where), whereParams(c));
    }
    static int carried(const StoreCase& c)
    {
        return c.carriedTo.isEmpty()
                   ? 0
                   : count(QStringLiteral("SELECT count(*) FROM %1 WHERE 社員Code = ?").arg(c.carriedTo), {kCode});
    }

    // The employee and the case's row, as the form reads them.
    static storedrow::Row planted(const StoreCase& c)
    {
        addEmployee(kCode, QStringLiteral("競合　一郎"));
        c.plant();
        return c.read();
    }

    static void otherClerkDoes(Other other, const StoreCase& c)
    {
        shelltest::OtherClerk otherClerk(recordtest::kCompany);
        if (other == Other::Changes)
            otherClerk.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(c.table, c.column, c.where),
                               db::Params{c.theirs} + whereParams(c));
        if (other == Other::Deletes)
            otherClerk.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c.table, c.where), whereParams(c));
    }
};

TEST_P(RecordConflictTest, AnEditIsWrittenOnlyOverTheRowItRead)
{
    const StoreCase& c = storeCase(std::get<0>(GetParam()));
    const Other other = std::get<1>(GetParam());
    const storedrow::Row read = planted(c);

    otherClerkDoes(other, c);
    const MaybeRefusal refusal = c.write(read, c.mine);

    EXPECT_FALSE(conn().inTransaction());
    switch (other) {
    case Other::Nothing:
        EXPECT_FALSE(refusal) << refusal->text.toStdString();
        EXPECT_EQ(stored(c), c.mine);
        break;
    case Other::Changes:
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, changedRefusal(c).text);
        EXPECT_EQ(stored(c), c.theirs);
        break;
    case Other::Deletes:
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, changedRefusal(c).text);
        EXPECT_EQ(rows(c), 0);
        break;
    }
}

// A deletion deletes the row only as it was read, and what it carries (the
// employee's rows elsewhere) in the same transaction: a row the other clerk
// changed or deleted meanwhile is refused, and nothing is deleted anywhere.
using RecordDeletionConflictTest = RecordConflictTest;

TEST_P(RecordDeletionConflictTest, ADeletionTakesOnlyTheRowItRead)
{
    const StoreCase& c = storeCase(std::get<0>(GetParam()));
    const Other other = std::get<1>(GetParam());
    const storedrow::Row read = planted(c);
    const int carriedBefore = carried(c);
    ASSERT_EQ(carriedBefore > 0, !c.carriedTo.isEmpty());

    otherClerkDoes(other, c);
    const MaybeRefusal refusal = c.remove(read);

    EXPECT_FALSE(conn().inTransaction());
    if (other == Other::Nothing) {
        EXPECT_FALSE(refusal) << refusal->text.toStdString();
        EXPECT_EQ(rows(c), 0);
        EXPECT_EQ(carried(c), 0);
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, storedrow::deletionRefusal().text);
    EXPECT_EQ(carried(c), carriedBefore);
    if (other == Other::Changes) {
        EXPECT_EQ(stored(c), c.theirs);
    } else {
        EXPECT_EQ(rows(c), 0);
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Other>>& info)
{
    const char* others[] = {"OtherDoesNothing", "OtherChanges", "OtherDeletes"};
    return std::string(storeCase(std::get<0>(info.param)).name) + others[int(std::get<1>(info.param))];
}

// A row added to an employee the other clerk deleted meanwhile would be
// stored for nobody, and shown under whoever is given the code next: the
// addition is refused and nothing is stored.
using AdditionConflictTest = recordtest::RecordFixture;

TEST_F(AdditionConflictTest, ARowAddedToAnEmployeeDeletedMeanwhileIsRefused)
{
    const struct {
        const char* name;
        QString table;
        std::function<MaybeRefusal()> add;
    } cases[] = {
        {"Idou", QStringLiteral("異動テーブル"),
         [] {
             QVariantList values(kIdouColumnCount);
             values[kIdouDate] = QStringLiteral("2020-04-01");
             values[kIdouReason] = QStringLiteral("01");
             return IdouStore(conn(), kCode).insert(values);
         }},
        {"Kazoku", QStringLiteral("家族テーブル"),
         [] {
             return KazokuStore(conn(), kCode)
                 .insert({{QStringLiteral("氏名"), QStringLiteral("競合　花子")}, {QStringLiteral("続柄"), "01"}});
         }},
        {"Sikaku", QStringLiteral("資格・免許テーブル"),
         [] {
             return SikakuStore(conn(), kCode)
                 .insert({{QStringLiteral("資格・免許"), "01"}, {QStringLiteral("取得年月日"), "2010-04-01"}});
         }},
    };
    addEmployee(kCode, QStringLiteral("競合　一郎"));
    shelltest::OtherClerk(recordtest::kCompany)
        .execute(QStringLiteral("DELETE FROM 履歴書テーブル WHERE 社員Code = ?"), {kCode});

    for (const auto& c : cases) {
        const MaybeRefusal refusal = c.add();
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->text, storedrow::changedRefusal(storedrow::AfterRefusal::Reopen).text) << c.name;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE 社員Code = ?").arg(c.table), {kCode}), 0)
            << c.name;
        EXPECT_FALSE(conn().inTransaction());
    }
}

// A row added while the other clerk saves another employee's record waits
// for that save to end and is stored, where it was refused at once as the
// file in use elsewhere.
TEST_F(AdditionConflictTest, ARowAddedWhileAnotherClerkSavesWaitsForTheSave)
{
    addEmployee(kCode, QStringLiteral("競合　一郎"));
    addEmployee(QStringLiteral("000778"), QStringLiteral("競合　二郎"));
    shelltest::OtherClerk otherClerk(conn().files());
    otherClerk.writeForAWhile(QStringLiteral("UPDATE 履歴書テーブル SET 住所2 = 'BBB' WHERE 社員Code = '000778'"));
    MaybeRefusal refusal;
    EXPECT_NO_THROW(refusal = KazokuStore(conn(), kCode)
                                  .insert({{QStringLiteral("氏名"), QStringLiteral("競合　花子")},
                                           {QStringLiteral("続柄"), "01"}}));
    otherClerk.waitForTheWrite();
    EXPECT_FALSE(refusal);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 家族テーブル WHERE 社員Code = ?"), {kCode}), 1);
}

// The other clerk changes a free master's code, and the employees holding
// it, while the record form has that code chosen: the record would be stored
// naming a code its master no longer has. The save is refused and nothing is
// written; a code the row already held stays as it was, master or not.
TEST_F(AdditionConflictTest, ACodeTheOtherClerkTookOutOfItsMasterIsNotWritten)
{
    const QString chosen = conn().scalar(QStringLiteral("SELECT MIN(Code) FROM 自由マスタ1")).toString();
    ASSERT_FALSE(chosen.isEmpty());
    const QString item = RirekiStore(conn()).freeMasterNames().value(0);
    addEmployee(kCode, QStringLiteral("競合　一郎"));
    RirekiStore store(conn());
    const storedrow::Row read = RirekiStore::rowAsRead(store.lookup(kCode));
    QVariantList edited = readValues(read, kColRetired);
    edited[kColFree1] = chosen;
    QVariantList added = edited;
    added[kColCode] = QStringLiteral("000778");
    shelltest::OtherClerk otherClerk(recordtest::kCompany);
    otherClerk.execute(QStringLiteral("UPDATE 自由マスタ1 SET Code = '99' WHERE Code = ?"), {chosen});
    otherClerk.execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由1 = '99' WHERE 自由1 = ?"), {chosen});

    for (const auto& [name, refusal] :
         {std::pair{"edit", store.update(read, edited)}, std::pair{"addition", store.insert(added)}}) {
        ASSERT_TRUE(refusal) << name;
        EXPECT_EQ(refusal->text, storedrow::goneChoiceRefusal(item, chosen).text) << name;
        EXPECT_FALSE(conn().inTransaction()) << name;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 履歴書テーブル WHERE 自由1 = ?"), {chosen}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 履歴書テーブル WHERE 社員Code = '000778'")), 0);

    otherClerk.execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由1 = 'ZZ' WHERE 社員Code = ?"), {kCode});
    const storedrow::Row held = RirekiStore::rowAsRead(store.lookup(kCode));
    QVariantList renamed = readValues(held, kColRetired);
    renamed[kColName] = QStringLiteral("競合　次郎");
    EXPECT_FALSE(store.update(held, renamed));
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM 履歴書テーブル WHERE 社員Code = ? AND 自由1 = 'ZZ' AND 氏名 = ?"),
              {kCode, QStringLiteral("競合　次郎")}),
        1);
}

// The same for a transfer's 社員区分, the other master a clerk can change.
TEST_F(AdditionConflictTest, ACategoryTheOtherClerkTookOutOfItsMasterIsNotWritten)
{
    const QString chosen = conn().scalar(QStringLiteral("SELECT MIN(Code) FROM 社員区分マスタ")).toString();
    ASSERT_FALSE(chosen.isEmpty());
    addEmployee(kCode, QStringLiteral("競合　一郎"));
    conn().execute(QStringLiteral("INSERT INTO 異動テーブル (社員Code, 異動日) VALUES (?, '2020-04-01')"), {kCode});
    IdouStore store(conn(), kCode);
    const db::Recordset rows = store.rows();
    const storedrow::Row read = store.rowAsRead(rows, 0);
    QVariantList edited = readValues(read, kIdouColumnCount);
    edited[kIdouCategory] = chosen;
    QVariantList added = edited;
    added[kIdouDate] = QStringLiteral("2021-04-01");
    shelltest::OtherClerk otherClerk(recordtest::kCompany);
    otherClerk.execute(QStringLiteral("UPDATE 社員区分マスタ SET Code = '99' WHERE Code = ?"), {chosen});
    otherClerk.execute(QStringLiteral("UPDATE 異動テーブル SET 社員区分 = '99' WHERE 社員区分 = ?"), {chosen});

    for (const auto& [name, refusal] :
         {std::pair{"edit", store.update(read, edited)}, std::pair{"addition", store.insert(added)}}) {
        ASSERT_TRUE(refusal) << name;
        EXPECT_EQ(refusal->text, storedrow::goneChoiceRefusal(QStringLiteral("社員区分"), chosen).text) << name;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 異動テーブル WHERE 社員Code = ?"), {kCode}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 異動テーブル WHERE 社員区分 = ?"), {chosen}), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, RecordConflictTest,
                         ::testing::Combine(::testing::Range(0, kStoreCount),
                                            ::testing::Values(Other::Nothing, Other::Changes, Other::Deletes)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Stores, RecordDeletionConflictTest,
                         ::testing::Combine(::testing::Range(0, kDeletingStoreCount),
                                            ::testing::Values(Other::Nothing, Other::Changes, Other::Deletes)),
                         caseName);

class RecordConflictFormTest : public recordtest::RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        // An employee of the sample, whose record is complete.
        m_code = conn().scalar(QStringLiteral("SELECT MIN(社員Code) FROM 履歴書テーブル")).toString();
    }
    QString stored(const char* column) const
    {
        return conn()
            .scalar(QStringLiteral("SELECT %1 FROM 履歴書テーブル WHERE 社員Code = ?").arg(QString::fromUtf8(column)),
                    {m_code})
            .toString();
    }

    QString m_code;
};

// The other clerk saves the employee while this one edits; this clerk's 更新
// is refused and keeps what was typed, and the next 編集 opens on what the
// other clerk stored, so that an edit of another field keeps it.
TEST_F(RecordConflictFormTest, ARefusedEditKeepsItsInputAndTheNextEditOpensOnTheStoredRow)
{
    context::current().personnel.employeeCode = m_code;
    frmRireki form;
    shelltest::OtherClerk otherClerk(recordtest::kCompany);
    const QString update = QStringLiteral("UPDATE 履歴書テーブル SET 住所2 = ? WHERE 社員Code = ?");

    form.editRecord();
    otherClerk.execute(update, {QStringLiteral("BBB"), m_code});
    form.textField(7)->setText(QStringLiteral("AAA"));
    form.updateRecord();

    const Refusal refused = storedrow::changedRefusal();
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_TRUE(form.editingRecord());
    EXPECT_FALSE(form.updateButton()->isHidden());
    EXPECT_TRUE(form.textField(7)->isEnabled());
    EXPECT_EQ(form.textField(7)->text(), QStringLiteral("AAA"));
    EXPECT_EQ(stored("住所2"), QStringLiteral("BBB"));

    form.cancelRecord();
    otherClerk.execute(update, {QStringLiteral("CCC"), m_code});
    form.editRecord();
    EXPECT_EQ(form.textField(7)->text(), QStringLiteral("CCC"));
    form.textField(8)->setText(QStringLiteral("03-1234-5678"));
    messages.clear();
    form.updateRecord();
    EXPECT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(stored("住所2"), QStringLiteral("CCC"));
    EXPECT_EQ(stored("電話番号"), QStringLiteral("03-1234-5678"));

    // An employee the other clerk deleted is not opened for an edit.
    otherClerk.execute(QStringLiteral("DELETE FROM 履歴書テーブル WHERE 社員Code = ?"), {m_code});
    form.editRecord();
    const Refusal gone = storedrow::goneRefusal();
    EXPECT_LAST_MESSAGE(messages, gone.text, gone.title, gone.icon);
    EXPECT_TRUE(form.browsing());
    EXPECT_EQ(form.rowCount(), 0);
}

// A company file another program holds locked: the save waits for it in a
// worker while the program's thread goes on (and so the other program's
// letting go comes), and the row is written once the file is free.
// The record form reads its choice lists as it opens: after a save refused
// for a code the other clerk took out of its master, the lists are read
// again, the refused choice shows empty, and the entry as the master now
// codes it is chosen and saved.
TEST_F(RecordConflictFormTest, AfterAGoneCodeIsRefusedTheListShowsTheMasterAsItIsNow)
{
    context::current().personnel.employeeCode = m_code;
    frmRireki form;
    MasterCombo* free1 = form.choiceField(4);
    const QString chosen =
        conn()
            .scalar(QStringLiteral("SELECT MIN(Code) FROM 自由マスタ1 WHERE Code <> ?"), {stored("自由1")})
            .toString();
    const QString name =
        conn().scalar(QStringLiteral("SELECT 自由1 FROM 自由マスタ1 WHERE Code = ?"), {chosen}).toString();
    shelltest::OtherClerk otherClerk(recordtest::kCompany);

    form.editRecord();
    free1->setCode(chosen);
    otherClerk.execute(QStringLiteral("UPDATE 自由マスタ1 SET Code = '99' WHERE Code = ?"), {chosen});
    form.updateRecord();

    const Refusal refused = storedrow::goneChoiceRefusal(RirekiStore(conn()).freeMasterNames().value(0), chosen);
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_TRUE(form.editingRecord());
    EXPECT_EQ(free1->currentIndex(), -1);
    free1->setCurrentIndex(free1->findText(name));
    EXPECT_EQ(free1->code().toString(), QStringLiteral("99"));
    messages.clear();
    form.updateRecord();
    EXPECT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(stored("自由1"), QStringLiteral("99"));
}

TEST_F(RecordConflictFormTest, ASaveWaitsForALockedFileWhileTheProgramGoesOn)
{
    context::current().personnel.employeeCode = m_code;
    frmRireki form;
    form.editRecord();
    form.textField(7)->setText(QStringLiteral("AAA"));
    shelltest::OtherClerk otherProgram(recordtest::kCompany);
    otherProgram.holdLockedFor(1500);

    form.updateRecord();

    EXPECT_TRUE(otherProgram.letGo());
    EXPECT_TRUE(form.browsing()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(stored("住所2"), QStringLiteral("AAA"));
}

// The other clerk changes, then deletes, the employee this clerk deletes:
// each deletion is refused and deletes nothing, the employee's transfers
// among it, and the form shows the employee as stored now, then no more.
TEST_F(RecordConflictFormTest, ADeletionOfARowChangedOrDeletedMeanwhileDeletesNothing)
{
    context::current().personnel.employeeCode = m_code;
    frmRireki form;
    ASSERT_EQ(form.rowCount(), 1);
    const QString transfers = QStringLiteral("SELECT count(*) FROM 異動テーブル WHERE 社員Code = ?");
    const int transferRows = count(transfers, {m_code});
    ASSERT_GT(transferRows, 0);
    shelltest::OtherClerk otherClerk(recordtest::kCompany);
    const Refusal refused = storedrow::deletionRefusal();

    otherClerk.execute(QStringLiteral("UPDATE 履歴書テーブル SET 住所2 = 'BBB' WHERE 社員Code = ?"), {m_code});
    form.deleteRecord(); // answered Yes
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_EQ(form.rowCount(), 1);
    EXPECT_EQ(form.textField(7)->text(), QStringLiteral("BBB"));
    EXPECT_EQ(stored("住所2"), QStringLiteral("BBB"));
    EXPECT_EQ(count(transfers, {m_code}), transferRows);

    otherClerk.execute(QStringLiteral("DELETE FROM 履歴書テーブル WHERE 社員Code = ?"), {m_code});
    messages.clear();
    form.deleteRecord();
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_EQ(form.rowCount(), 0);
    EXPECT_EQ(count(transfers, {m_code}), transferRows);
}

// A company file another program holds locked: the deletion waits for it in
// a worker while the program's thread goes on, and deletes once it is free.
TEST_F(RecordConflictFormTest, ADeletionWaitsForALockedFileWhileTheProgramGoesOn)
{
    context::current().personnel.employeeCode = m_code;
    frmRireki form;
    shelltest::OtherClerk otherProgram(recordtest::kCompany);
    otherProgram.holdLockedFor(1500);

    form.deleteRecord(); // answered Yes

    EXPECT_TRUE(otherProgram.letGo());
    EXPECT_EQ(form.rowCount(), 0) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 履歴書テーブル WHERE 社員Code = ?"), {m_code}), 0);
}

// The forms that write one row as they read it when they opened, 退職処理 and
// 入力項目の設定: each is opened on the row, given its input and saved.
struct OneRowForm {
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> open; // with its input given
    std::function<void(ui::Form&)> save;
    QString stored; // what the save writes
    QVariant saved;
    QString otherClerkDoes; // between the opening and the save
    QString theirs;         // what the other clerk wrote
    QVariant theirValue;
};

const OneRowForm& oneRowForm(int index)
{
    static const OneRowForm forms[] = {
        {"Taisyoku",
         [] {
             context::current().personnel.employeeCode = kCode;
             auto form = std::make_unique<frmJinjiTaisyokusyori>();
             form->dateBox()->setText(QStringLiteral("2011/3/31"));
             return std::unique_ptr<ui::Form>(std::move(form));
         },
         [](ui::Form& form) { static_cast<frmJinjiTaisyokusyori&>(form).recordRetirement(); },
         QStringLiteral("SELECT 退職日 FROM 履歴書テーブル WHERE 社員Code = '000777'"), QStringLiteral("2011-03-31"),
         QStringLiteral("UPDATE 履歴書テーブル SET 退職日 = '2012-03-31', 退職フラグ = 1 WHERE 社員Code = '000777'"),
         QStringLiteral("SELECT 退職日 FROM 履歴書テーブル WHERE 社員Code = '000777'"), QStringLiteral("2012-03-31")},
        // This clerk switches tel off while the other switches 氏名 off.
        {"InputSwitches",
         [] {
             auto form = std::make_unique<frmJinjiCheck>();
             form->switchBox(5)->setChecked(false);
             return std::unique_ptr<ui::Form>(std::move(form));
         },
         [](ui::Form& form) { static_cast<frmJinjiCheck&>(form).updateSwitches(); },
         QStringLiteral("SELECT tel FROM 入力可・不可テーブル"), 0,
         QStringLiteral("UPDATE 入力可・不可テーブル SET 氏名 = 0"),
         QStringLiteral("SELECT 氏名 FROM 入力可・不可テーブル"), 0},
    };
    return forms[index];
}

class OneRowFormTest : public recordtest::RecordFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        addEmployee(kCode, QStringLiteral("競合　一郎"));
        setSwitch(QStringLiteral("tel"), true);
        setSwitch(QStringLiteral("氏名"), true);
    }
};

// A company file another program holds locked: the save waits for it in a
// worker while the program's thread goes on (and so the other program's
// letting go comes), and the row is written once the file is free.
TEST_P(OneRowFormTest, ASaveWaitsForALockedFileWhileTheProgramGoesOn)
{
    const OneRowForm& c = oneRowForm(GetParam());
    const std::unique_ptr<ui::Form> form = c.open();
    shelltest::OtherClerk otherProgram(recordtest::kCompany);
    otherProgram.holdLockedFor(1500);

    c.save(*form);

    EXPECT_TRUE(otherProgram.letGo());
    EXPECT_EQ(form->result(), int(QDialog::Accepted)) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(conn().scalar(c.stored), c.saved);
}

// The other clerk changes the row after the form read it: the save writes
// nothing over the change, says so, and the form stays open.
TEST_P(OneRowFormTest, ASaveOverAnotherClerksChangeIsRefusedAndTheFormStaysOpen)
{
    const OneRowForm& c = oneRowForm(GetParam());
    const std::unique_ptr<ui::Form> form = c.open();
    shelltest::OtherClerk otherClerk(recordtest::kCompany);
    otherClerk.execute(c.otherClerkDoes);

    c.save(*form);

    const Refusal refused = storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
    EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
    EXPECT_NE(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(conn().scalar(c.theirs), c.theirValue);
    EXPECT_NE(conn().scalar(c.stored), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Forms, OneRowFormTest, ::testing::Range(0, 2), [](const ::testing::TestParamInfo<int>& info) {
    return std::string(oneRowForm(info.param).name);
});

// The duplicate checks of an addition look the company's files up: the
// employee's code, the transfer's date, the relation and the qualification.
// Each field of a new row is given a value the employee's rows hold already.
struct DuplicateCheck {
    const char* name;
    QString table, column; // where a row gives the employee and the taken value
    QString message;       // the refusal of the taken value
    // Builds the form of the context's employee, begins an addition with
    // `taken` in the field, lets `lockFiles` lock the company's files and
    // answers the field's check.
    std::function<bool(const QVariant& taken, const std::function<void()>& lockFiles)> addTaken;
};

const DuplicateCheck& duplicateCheck(int index)
{
    static const DuplicateCheck checks[] = {
        {"EmployeeCode", QStringLiteral("履歴書テーブル"), QStringLiteral("社員Code"),
         QStringLiteral("社員Codeが重複しています。"),
         [](const QVariant& taken, const std::function<void()>& lockFiles) {
             context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
             frmRireki form;
             form.addRecord();
             form.textField(0)->setText(taken.toString());
             lockFiles();
             return form.textFieldRefused(0);
         }},
        {"TransferDate", QStringLiteral("異動テーブル"), QStringLiteral("異動日"),
         QStringLiteral("異動日が重複しています。"),
         [](const QVariant& taken, const std::function<void()>& lockFiles) {
             frmJinjiIdou2 form;
             form.addRecord();
             form.textField(0)->setText(QDate::fromString(taken.toString(), Qt::ISODate).toString(u"yyyy/M/d"));
             lockFiles();
             return form.dateRefused();
         }},
        {"Relation", QStringLiteral("家族テーブル"), QStringLiteral("続柄"), QStringLiteral("続柄が重複しています。"),
         [](const QVariant& taken, const std::function<void()>& lockFiles) {
             frmJinjiKazoku form;
             form.addRecord();
             form.relationChoice()->setCode(taken);
             lockFiles();
             return form.validateFamilyField(form.relationChoice());
         }},
        {"Qualification", QStringLiteral("資格・免許テーブル"), QStringLiteral("資格・免許"),
         QStringLiteral("資格・免許が重複しています。"),
         [](const QVariant& taken, const std::function<void()>& lockFiles) {
             frmJinjiSikaku form;
             form.addRecord();
             form.qualificationChoice()->setCode(taken);
             lockFiles();
             return form.validateQualificationField(form.qualificationChoice());
         }},
    };
    return checks[index];
}

class DuplicateCheckTest : public recordtest::RecordFixture, public ::testing::WithParamInterface<int> {};

// A company file another program holds locked: the check waits for it in a
// worker while the program's thread goes on (and so the other program's
// letting go comes), and refuses the taken value once the file is free.
TEST_P(DuplicateCheckTest, WaitsForALockedFileWhileTheProgramGoesOn)
{
    const DuplicateCheck& c = duplicateCheck(GetParam());
    const db::Recordset taken =
        conn().query(QStringLiteral("SELECT 社員Code, %1 FROM %2 ORDER BY 社員Code LIMIT 1").arg(c.column, c.table));
    ASSERT_EQ(taken.recordCount(), 1);
    context::current().personnel.employeeCode = taken.value(0, 0).toString();
    shelltest::OtherClerk otherProgram(recordtest::kCompany);

    EXPECT_TRUE(c.addTaken(taken.value(0, 1), [&] { otherProgram.holdLockedFor(1500); }));

    EXPECT_TRUE(otherProgram.letGo());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text.toStdString(), c.message.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Fields, DuplicateCheckTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(duplicateCheck(info.param).name);
                         });

} // namespace
