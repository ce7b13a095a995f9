// Two clerks edit the same row: the other clerk is a second connection on the
// company's files. An edit is written only over the row as it was read when
// the edit began; a row the other clerk changed or deleted meanwhile stays as
// the other clerk left it, and the edit is refused.
#include "personnel/record/IdouStore.h"
#include "personnel/record/KazokuStore.h"
#include "personnel/record/RirekiStore.h"
#include "personnel/record/SikakuStore.h"
#include "personnel/record/frmRireki.h"
#include "tests/common/OtherClerk.h"
#include "tests/personnel/record/RecordFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <tuple>

namespace {

using namespace personnel;

const QString kCode = QStringLiteral("000777");

// A store whose edit of one column the test makes: the row it plants, the
// row's place in its table, and the edit as the store's form writes it.
struct StoreCase {
    const char* name;
    QString table;
    QString column; // the column both clerks change
    QString where;  // the planted row, with kCode bound
    QVariant mine, theirs;
    std::function<void()> plant; // after the employee's record
    std::function<storedrow::Row()> read;
    std::function<MaybeRefusal(const storedrow::Row&, const QVariant&)> write;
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
         QStringLiteral("AAA"), QStringLiteral("BBB"), [] {}, // the employee alone
         [] { return RirekiStore::rowAsRead(RirekiStore(conn()).lookup(kCode)); },
         [](const storedrow::Row& read, const QVariant& value) {
             QVariantList values = readValues(read, kColRetired);
             values[kColAddress2] = value;
             return RirekiStore(conn()).update(read, values);
         }},
        {"Idou", QStringLiteral("異動テーブル"), QStringLiteral("コメント"),
         QStringLiteral("社員Code = ? AND 異動日 = '2020-04-01'"), QStringLiteral("昇格"), QStringLiteral("配置換え"),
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
         }},
        {"Kazoku", QStringLiteral("家族テーブル"), QStringLiteral("氏名"),
         QStringLiteral("社員Code = ? AND 続柄 = '01'"), QStringLiteral("競合　花子"), QStringLiteral("競合　華子"),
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
         }},
        {"Sikaku", QStringLiteral("資格・免許テーブル"), QStringLiteral("取得年月日"),
         QStringLiteral("社員Code = ? AND 資格・免許 = '01'"), QStringLiteral("2011-04-01"),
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
         }},
    };
    return cases[index];
}
constexpr int kStoreCount = 4;

// What the other clerk does between the edit's reading and its writing.
enum class Other { Nothing, Changes, Deletes };

class RecordConflictTest : public recordtest::RecordFixture,
                           public ::testing::WithParamInterface<std::tuple<int, Other>> {
protected:
    static QVariant stored(const StoreCase& c)
    {
        return conn().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.column, c.table, c.where), {kCode});
    }
    static int rows(const StoreCase& c)
    {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(c.table, c.where), {kCode});
    }
};

TEST_P(RecordConflictTest, AnEditIsWrittenOnlyOverTheRowItRead)
{
    const StoreCase& c = storeCase(std::get<0>(GetParam()));
    const Other other = std::get<1>(GetParam());
    addEmployee(kCode, QStringLiteral("競合　一郎"));
    c.plant();
    const storedrow::Row read = c.read();

    shelltest::OtherClerk otherClerk(recordtest::kCompany);
    if (other == Other::Changes)
        otherClerk.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(c.table, c.column, c.where),
                           {c.theirs, kCode});
    if (other == Other::Deletes)
        otherClerk.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c.table, c.where), {kCode});

    const MaybeRefusal refusal = c.write(read, c.mine);

    EXPECT_FALSE(conn().inTransaction());
    switch (other) {
    case Other::Nothing:
        EXPECT_FALSE(refusal) << refusal->text.toStdString();
        EXPECT_EQ(stored(c), c.mine);
        break;
    case Other::Changes:
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, storedrow::changedRefusal().text);
        EXPECT_EQ(stored(c), c.theirs);
        break;
    case Other::Deletes:
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, storedrow::changedRefusal().text);
        EXPECT_EQ(rows(c), 0);
        break;
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Other>>& info)
{
    const char* others[] = {"OtherDoesNothing", "OtherChanges", "OtherDeletes"};
    return std::string(storeCase(std::get<0>(info.param)).name) + others[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Stores, RecordConflictTest,
                         ::testing::Combine(::testing::Range(0, kStoreCount),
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

} // namespace
