// A changed or deleted master code reaches every table of the company that
// holds it (evaluation, wage, bonus, the employees' own rows) in one
// transaction with the master row: a failure anywhere changes nothing.
#include "masters/MasterCascades.h"
#include "masters/MasterStore.h"
#include "tests/masters/MasterFixture.h"

#include <QFile>

namespace {

using masters::EditState;
using masters::MasterDef;
using masters::MasterStore;

// The table name carries the attached file's prefix (wage. or bonus.) where it has one, and
// inSibling goes by that prefix. The code is searched for by column name, while ordinal is its
// place in a select *, so the tests can hold the two against each other.
struct Target {
    QString table;
    QString column;
    int ordinal; // where the sibling products read the code; -1 for the employees' rows
};

// Every table that holds the code of free master 1, 3 or the category.
QVector<Target> targetsOf(const MasterDef& def)
{
    // A freeItem of 0 stands for the employee category here, so a master of another kind would get
    // the category's tables without notice.
    if (def.freeItem != 0) {
        const QString column = def.nameColumn;
        // Free master 1 gives 16 and free master 3 gives 18, the same place in both wage matrices.
        // The bonus table has one file of coefficients per free item, hence its fixed place 3.
        const int matrix = 15 + def.freeItem;
        return {{QStringLiteral("wage.C基本給マトリックス"), column, matrix},
                {QStringLiteral("wage.C手当マトリックス"), column, matrix},
                {QStringLiteral("bonus.S係数自由%1").arg(def.freeItem), column, 3},
                {QStringLiteral("履歴書テーブル"), column, -1}};
    }
    return {{QStringLiteral("H評価シート対応グループ"), QStringLiteral("社員区分Code"), 1},
            {QStringLiteral("H評価者ウエイトグループ"), QStringLiteral("社員区分Code"), 1},
            {QStringLiteral("wage.C基本給マトリックス"), QStringLiteral("社員区分"), 3},
            {QStringLiteral("wage.C手当マトリックス"), QStringLiteral("社員区分"), 3},
            {QStringLiteral("wage.C新賃金体系Group"), QStringLiteral("社員区分Code"), 2},
            {QStringLiteral("wage.C新賃金体系Group手当"), QStringLiteral("社員区分Code"), 2},
            {QStringLiteral("bonus.S係数社員区分"), QStringLiteral("社員区分"), 3},
            {QStringLiteral("異動テーブル"), QStringLiteral("社員区分"), -1}};
}

// These tables are there only when the wage and bonus files are attached; tests that open a
// company without them have to leave these targets out.
bool inSibling(const Target& target)
{
    return target.table.startsWith(QStringLiteral("wage.")) || target.table.startsWith(QStringLiteral("bonus."));
}

class MasterCascadeTest : public masterstest::MasterFixture {
protected:
    // Every target holds the code (the employees' rows by rewriting one of
    // them) and a one-digit decoy that no two-digit code matches.
    void plantEverywhere(const MasterDef& def, const QString& code, const QString& decoy, bool siblings = true)
    {
        // The employees' tables get the code only, never the decoy, because a row of theirs is
        // rewritten and none is added.
        for (const Target& t : targetsOf(def)) {
            if (t.ordinal < 0) {
                // One row is rewritten, the one with the lowest rowid, so planting a second code
                // for the same master overwrites the first one there. The code is bound, which
                // keeps its leading zero as text.
                conn().execute(QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE rowid = (select min(rowid) from %1)")
                                   .arg(quoted(t.table), t.column),
                               {code});
            } else if (siblings || !inSibling(t)) {
                plant(t.table, t.column, code);
                plant(t.table, t.column, decoy);
            }
        }
    }

    // Rows holding each code in each target that exists.
    QMap<QString, int> census(const MasterDef& def, const QStringList& codes, bool siblings = true)
    {
        // The key is table/code, such as 異動テーブル/03. A table that does not exist gets no key at
        // all, so two censuses also differ when a table vanishes between them, and value() on such
        // a key reads 0.
        QMap<QString, int> counts;
        for (const Target& t : targetsOf(def)) {
            if ((siblings || !inSibling(t)) && conn().tableExists(t.table)) {
                for (const QString& code : codes)
                    counts.insert(t.table + QLatin1Char('/') + code, count(t.table, t.column, code));
            }
        }
        return counts;
    }

    // Finds a row by the column's name but reads it by the column's place, so a wrong ordinal in
    // targetsOf shows as a different text. No matching row gives an empty text.
    static QString codeAtPosition(const Target& t, const QString& code)
    {
        const db::Recordset rows =
            conn().query(QStringLiteral("select * from %1 where \"%2\" = ?").arg(quoted(t.table), t.column), {code});
        return rows.recordCount() > 0 ? rows.text(t.ordinal) : QString();
    }
};

TEST_F(MasterCascadeTest, ACodeChangeReachesEveryTableThatHoldsTheCode)
{
    openSample(true);
    const struct {
        MasterDef def;
        QString before, after, decoy;
    } cases[] = {
        {masters::freeMaster(1), QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("3")},
        {masters::freeMaster(3), QStringLiteral("02"), QStringLiteral("09"), QStringLiteral("2")},
        {masters::employeeCategoryMaster(), QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("2")},
    };
    // The cases share one company, and each works on the columns of its own master. Code 03 with
    // decoy 3 catches a cascade that compares codes as numbers or by part of their text.
    for (const auto& c : cases) {
        plantEverywhere(c.def, c.before, c.decoy);
        // Taken after the planting and before the edit, as the expected numbers come from here.
        const QMap<QString, int> before = census(c.def, {c.before, c.decoy});

        MasterStore store(conn(), c.def);
        // A false result means that the edit was not refused; a failure in the database is thrown
        // instead.
        ASSERT_FALSE(edit(store, c.before, {c.after, QStringLiteral("新名称"), QStringLiteral("2020-04-01")}));

        EXPECT_FALSE(store.codeExists(c.before));
        EXPECT_TRUE(store.codeExists(c.after));
        for (const Target& t : targetsOf(c.def)) {
            const std::string where = (t.table + QLatin1Char('.') + t.column).toStdString();
            EXPECT_EQ(count(t.table, t.column, c.before), 0) << where;
            // Rows under the new code must equal the rows the old code had, which holds only
            // because the new code is in no target beforehand: had a row held 07 already, the
            // count after 03 became 07 would be one too high.
            EXPECT_EQ(count(t.table, t.column, c.after), before.value(t.table + QLatin1Char('/') + c.before)) << where;
            EXPECT_EQ(count(t.table, t.column, c.decoy), before.value(t.table + QLatin1Char('/') + c.decoy)) << where;
            if (t.ordinal >= 0) {
                EXPECT_EQ(codeAtPosition(t, c.after), c.after) << where;
            }
        }
    }
}

TEST_F(MasterCascadeTest, ADeletionRemovesTheCodesRowsAndKeepsTheOthers)
{
    openSample(true);
    for (const MasterDef& def : {masters::freeMaster(1), masters::employeeCategoryMaster()}) {
        plantEverywhere(def, QStringLiteral("04"), QStringLiteral("4"));
        // The code is no employee's any more, so it may be deleted.
        conn().execute(QStringLiteral("UPDATE %1 SET %2 = '01' WHERE %2 = '04'").arg(def.usageTable, def.usageColumn));
        // Counted after the employees were moved from 04 to 01, since that move itself raises the
        // count of 01.
        const QMap<QString, int> before = census(def, {QStringLiteral("01"), QStringLiteral("4")});

        MasterStore store(conn(), def);
        ASSERT_FALSE(remove(store, QStringLiteral("04")));

        // A new store is asked, so the answer does not rest on anything the deleting store may
        // still hold.
        EXPECT_FALSE(MasterStore(conn(), def).codeExists(QStringLiteral("04")));
        // Comparing the whole maps covers every target at once: neither the employees now on 01
        // nor the decoy 4 may lose a row to the deletion of 04.
        EXPECT_EQ(census(def, {QStringLiteral("01"), QStringLiteral("4")}), before);
        for (const Target& t : targetsOf(def))
            EXPECT_EQ(count(t.table, t.column, QStringLiteral("04")), 0) << t.table.toStdString();
    }
}

TEST_F(MasterCascadeTest, WithoutTheWageAndBonusFilesTheOtherTablesStillFollow)
{
    openSample(false);
    ASSERT_FALSE(conn().hasWage());
    const MasterDef category = masters::employeeCategoryMaster();
    // The last argument keeps the planting, and the census below, away from the wage and bonus
    // tables, which this company does not have.
    plantEverywhere(category, QStringLiteral("03"), QStringLiteral("3"), false);
    const QMap<QString, int> before = census(category, {QStringLiteral("03")}, false);

    MasterStore store(conn(), category);
    ASSERT_FALSE(edit(store, QStringLiteral("03"),
                      {QStringLiteral("08"), QStringLiteral("嘱託"), QStringLiteral("1970-04-01")}));

    const QMap<QString, int> after = census(category, {QStringLiteral("08")}, false);
    // Each key of the first census is turned into its counterpart, 異動テーブル/03 into 異動テーブル/08, and
    // must have kept its number. The slash in the pattern ties the replacement to the code part of
    // the key.
    for (auto it = before.begin(); it != before.end(); ++it) {
        QString moved = it.key();
        moved.replace(QStringLiteral("/03"), QStringLiteral("/08"));
        EXPECT_EQ(after.value(moved), it.value()) << it.key().toStdString();
    }
    // Apart from the employees' own rows, the targets of a free master are all in the wage and
    // bonus files, so with neither file its list of cascade columns is empty.
    EXPECT_TRUE(masters::cascadeColumns(masters::freeMaster(1), conn()).isEmpty());

    // A deletion reaches the evaluation tables without the sibling files too.
    conn().execute(QStringLiteral("UPDATE 異動テーブル SET 社員区分 = '01' WHERE 社員区分 = '08'"));
    ASSERT_FALSE(remove(store, QStringLiteral("08")));
    EXPECT_FALSE(MasterStore(conn(), category).codeExists(QStringLiteral("08")));
    for (const Target& t : targetsOf(category)) {
        if (!inSibling(t)) {
            EXPECT_EQ(count(t.table, t.column, QStringLiteral("08")), 0) << t.table.toStdString();
        }
    }
}

TEST_F(MasterCascadeTest, OneFailingTableRollsEveryFileBack)
{
    openSample(true);
    const MasterDef free1 = masters::freeMaster(1);
    // SQLite runs a trigger once per affected row, so the bonus table needs a row with 03 for the
    // locking trigger below to stop the change.
    plantEverywhere(free1, QStringLiteral("03"), QStringLiteral("3"));
    // With no employee left on 04, the deletion is not refused for being in use and gets as far as
    // the failing table.
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由1 = '01' WHERE 自由1 = '04'"));
    const QStringList failures = {
        // The last file treated refuses its change...
        QStringLiteral("CREATE TRIGGER bonus.locked BEFORE UPDATE ON \"S係数自由1\" "
                       "BEGIN SELECT RAISE(ABORT, 'locked'); END"),
        // ...or a wage table is missing.
        QStringLiteral("DROP TABLE wage.\"C手当マトリックス\""),
    };
    // Both failures are tried on the same company. The dropped table is not put back, so it has to
    // be the last of the two.
    for (const QString& failure : failures) {
        conn().execute(failure);
        // Counted with the failure already in place: the dropped wage table is then missing from
        // both censuses and does not count as a difference.
        const QMap<QString, int> before = census(free1, {QStringLiteral("03"), QStringLiteral("04")});
        MasterStore store(conn(), free1);

        EXPECT_THROW(edit(store, QStringLiteral("03"), {QStringLiteral("07"), QStringLiteral("O型"), {}}), db::DbError);
        // The update trigger exists in the first round only, hence IF EXISTS. A delete trigger
        // takes its place, so that the deletion meets a failure in the bonus file in its turn.
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS bonus.locked"));
        conn().execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS bonus.undeletable BEFORE DELETE ON \"S係数自由1\" "
                                      "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        EXPECT_THROW(remove(store, QStringLiteral("04")), db::DbError);
        conn().execute(QStringLiteral("DROP TRIGGER bonus.undeletable"));

        EXPECT_TRUE(store.codeExists(QStringLiteral("03")));
        EXPECT_TRUE(store.codeExists(QStringLiteral("04")));
        EXPECT_FALSE(store.codeExists(QStringLiteral("07")));
        EXPECT_EQ(census(free1, {QStringLiteral("03"), QStringLiteral("04")}), before) << failure.toStdString();
        // A transaction left open would run on into the next round's statements and hide whether
        // this one was rolled back.
        EXPECT_FALSE(conn().inTransaction());
    }
}

// A bonus file that is no database does not keep the company closed, but a
// code change, which the bonus file would miss, is refused and changes nothing.
TEST_F(MasterCascadeTest, ADamagedBonusFileStopsTheCascadeAndChangesNothing)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString bonus = db::CompanyFileSet::inFolder(folder).bonus();
    {
        // The inner scope closes the file, and so writes it out, before the company is opened.
        QFile file(bonus);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 0x5A lack the header that SQLite expects at the start of a database file,
        // so the file exists but cannot be read as one.
        file.write(QByteArray(4096, '\x5a'));
    }
    openCompany(QStringLiteral("テスト商事"));
    ASSERT_TRUE(conn().hasWage());
    ASSERT_FALSE(conn().hasBonus());
    const MasterDef free1 = masters::freeMaster(1);
    // The wage file is sound and could take the change by itself; its count and that of the
    // employees show later that no part was carried out alone.
    const int wageRows =
        count(QStringLiteral("wage.C基本給マトリックス"), QStringLiteral("自由1"), QStringLiteral("03"));
    const int employees = count(QStringLiteral("履歴書テーブル"), QStringLiteral("自由1"), QStringLiteral("03"));
    MasterStore store(conn(), free1);

    EXPECT_THROW(edit(store, QStringLiteral("03"), {QStringLiteral("07"), QStringLiteral("O型"), {}}), db::DbError);
    // A code no employee holds, which 削除 could delete but for the file.
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 自由1 = '01' WHERE 自由1 = '05'"));
    EXPECT_THROW(remove(store, QStringLiteral("05")), db::DbError);

    EXPECT_TRUE(store.codeExists(QStringLiteral("03")));
    EXPECT_TRUE(store.codeExists(QStringLiteral("05")));
    EXPECT_FALSE(store.codeExists(QStringLiteral("07")));
    EXPECT_EQ(count(QStringLiteral("wage.C基本給マトリックス"), QStringLiteral("自由1"), QStringLiteral("03")),
              wageRows);
    EXPECT_EQ(count(QStringLiteral("履歴書テーブル"), QStringLiteral("自由1"), QStringLiteral("03")), employees);
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(MasterCascadeTest, ACodeOutOfPlaceInASiblingTableIsNotTouched)
{
    openSample(true);
    // A wage file whose matrix has lost its first column: 自由1 now stands at 15.
    conn().execute(QStringLiteral("ALTER TABLE wage.\"C基本給マトリックス\" DROP COLUMN \"基本給Code\""));
    const MasterDef free1 = masters::freeMaster(1);
    // Counted after the column was dropped. The column 自由1 is still found by its name, but stands
    // at 15 where 16 is expected.
    const int before = count(QStringLiteral("wage.C基本給マトリックス"), QStringLiteral("自由1"), QStringLiteral("03"));

    MasterStore store(conn(), free1);
    // The mismatch of name and place has to stop the whole edit with an error rather than skip the
    // table, and the rows with 03 stay as counted.
    EXPECT_THROW(edit(store, QStringLiteral("03"), {QStringLiteral("07"), QStringLiteral("O型"), {}}), db::DbError);
    EXPECT_EQ(count(QStringLiteral("wage.C基本給マトリックス"), QStringLiteral("自由1"), QStringLiteral("03")), before);
}

} // namespace
