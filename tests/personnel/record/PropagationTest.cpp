// An employee's code change and deletion carried into every table that names
// the employee, in every file, as one unit.
#include "personnel/record/CodePropagation.h"
#include "personnel/record/RirekiStore.h"
#include "tests/common/OtherClerk.h"
#include "tests/personnel/record/RecordFixture.h"

namespace {

using namespace personnel;

const QString kOld = QStringLiteral("777777");
const QString kNew = QStringLiteral("777778");
const QString kOther = QStringLiteral("777779");

QString table(const EmployeeCodeColumn& c)
{
    return c.schemaName.isEmpty() ? c.table : c.schemaName + u'.' + c.table;
}

class PropagationTest : public recordtest::RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        addEmployee(kOld, QStringLiteral("伝播　太郎"));
        addEmployee(kOther, QStringLiteral("他人　花子"));
        // One row naming the employee in every column the propagation reaches,
        // and one naming somebody else that must stay as it is.
        int day = 1;
        for (const EmployeeCodeColumn& c : employeeCodeColumns(conn())) {
            for (const QString& code : {kOld, kOther})
                insertNaming(c, code, day++);
        }
        // A self-evaluation row: the employee as evaluatee and as evaluator.
        conn().execute(QStringLiteral("INSERT INTO H評価入力 (社員Code, 評価者Code) VALUES (?, ?)"), {kOld, kOld});
    }

    static void insertNaming(const EmployeeCodeColumn& c, const QString& code, int day)
    {
        // The keyed tables of the basic file need the rest of their key.
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table(c), c.selectBy);
        db::Params params{code};
        if (c.table == QStringLiteral("異動テーブル")) {
            sql = QStringLiteral("INSERT INTO 異動テーブル (社員Code, 異動日) VALUES (?, ?)");
            params << QDate(2020, 1, 1).addDays(day);
        } else if (c.table == QStringLiteral("家族テーブル")) {
            sql = QStringLiteral("INSERT INTO 家族テーブル (社員Code, 続柄) VALUES (?, '01')");
        } else if (c.table == QStringLiteral("資格・免許テーブル")) {
            sql = QStringLiteral("INSERT INTO 資格・免許テーブル (社員Code, 資格・免許) VALUES (?, '01')");
        }
        conn().execute(sql, params);
    }

    static int naming(const EmployeeCodeColumn& c, const QString& code)
    {
        return count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table(c), c.selectBy), {code});
    }

    // Rows naming `code` per column, for comparing a whole state.
    static QList<int> census(const QString& code)
    {
        QList<int> counts;
        for (const EmployeeCodeColumn& c : employeeCodeColumns(conn()))
            counts << naming(c, code);
        counts << count(QStringLiteral("select count(*) from 履歴書テーブル where 社員Code = ?"), {code});
        return counts;
    }

    static QVariantList editedRow(const QString& code)
    {
        RirekiStore store(conn());
        db::Recordset row = store.lookup(kOld);
        QVariantList values;
        for (int column = 0; column < kColRetired; ++column)
            values << row.field(column);
        values[kColCode] = code;
        values[kColName] = QStringLiteral("伝播　次郎");
        return values;
    }

    // The edit of the employee of kOld, as the record form writes it.
    static MaybeRefusal edit(const QString& code)
    {
        RirekiStore store(conn());
        return store.update(RirekiStore::rowAsRead(store.lookup(kOld)), editedRow(code));
    }

    // The deletion of the employee of kOld, as the record form runs it.
    static MaybeRefusal remove()
    {
        RirekiStore store(conn());
        return store.remove(RirekiStore::rowAsRead(store.lookup(kOld)));
    }
};

TEST_F(PropagationTest, ReachesTheBasicEvaluationWageAndBonusTables)
{
    QStringList tables;
    for (const EmployeeCodeColumn& c : employeeCodeColumns(conn()))
        tables << table(c);
    tables.removeDuplicates();
    EXPECT_EQ(tables.size(), 5 + 9 + 12 + 5);
    EXPECT_TRUE(tables.contains(QStringLiteral("wage.C改定テーブル")));
    EXPECT_TRUE(tables.contains(QStringLiteral("bonus.S配分基準対応社員")));
    EXPECT_TRUE(tables.contains(QStringLiteral("社員絞込")));
    EXPECT_TRUE(tables.contains(QStringLiteral("Ｈ評価実績")));
    EXPECT_TRUE(tables.contains(QStringLiteral("main.H評価データ結合")));
}

TEST_F(PropagationTest, TheFilesHoldEachCodeAndNameColumnAtItsOrdinal)
{
    for (const EmployeeCodeColumn& c : employeeCodeColumns(conn())) {
        if (c.schemaName.isEmpty())
            continue;
        SCOPED_TRACE(table(c).toStdString());
        auto nameAt = [&](int ordinal) {
            return conn()
                .scalar(QStringLiteral("select name from pragma_table_info(?, ?) where cid = ?"),
                        {c.table, c.schemaName, ordinal})
                .toString();
        };
        EXPECT_EQ(nameAt(c.rewriteOrdinal), c.selectBy);
        if (c.nameOrdinal >= 0) {
            EXPECT_EQ(nameAt(c.nameOrdinal), QStringLiteral("氏名"));
        }
    }
}

TEST_F(PropagationTest, ACodeChangeRewritesEveryColumnAndTheKeptNames)
{
    const QList<int> before = census(kOld);
    const QList<int> others = census(kOther);
    ASSERT_FALSE(edit(kNew));

    EXPECT_EQ(census(kNew), before);
    for (int n : census(kOld))
        EXPECT_EQ(n, 0);
    EXPECT_EQ(census(kOther), others);
    // Both columns of the self-evaluation row follow.
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from H評価入力 where 社員Code = ? and 評価者Code = ?"), {kNew, kNew}), 1);
    // The wage tables that keep the employee's name take the new one.
    EXPECT_EQ(
        conn().scalar(QStringLiteral("select 氏名 from wage.C改定テーブル where 社員Code = ?"), {kNew}).toString(),
        QStringLiteral("伝播　次郎"));
    EXPECT_EQ(
        conn()
            .scalar(QStringLiteral("select 氏名 from wage.C改定シミュレーションテーブル where 社員Code = ?"), {kNew})
            .toString(),
        QStringLiteral("伝播　次郎"));
}

// A deletion takes the employee's own rows, the self-evaluation among them,
// and keeps what names the employee only as the evaluator of others: the
// ratings given and the groups' evaluators belong to their evaluations.
TEST_F(PropagationTest, ADeletionRemovesTheEmployeesOwnRowsAndKeepsThoseOfOthers)
{
    conn().execute(QStringLiteral("INSERT INTO H評価入力 (社員Code, 評価者Code) VALUES (?, ?)"), {kOther, kOld});
    // Rows naming the employee as the evaluator of somebody else (a group has
    // no evaluatee of its own).
    std::map<QString, int> asEvaluator;
    for (const EmployeeCodeColumn& c : employeeCodeColumns(conn())) {
        if (c.selectBy == QStringLiteral("社員Code"))
            continue;
        const QString ofOthers =
            c.table == QStringLiteral("H評価シート対応グループ") ? QString() : QStringLiteral(" and 社員Code is not ?");
        asEvaluator[table(c) + u'.' + c.selectBy] =
            count(QStringLiteral("select count(*) from %1 where %2 = ?%3").arg(table(c), c.selectBy, ofOthers),
                  ofOthers.isEmpty() ? db::Params{kOld} : db::Params{kOld, kOld});
    }
    const QList<int> others = census(kOther);

    ASSERT_FALSE(remove());

    for (const EmployeeCodeColumn& c : employeeCodeColumns(conn())) {
        const QString where = table(c) + u'.' + c.selectBy;
        const int expected = c.selectBy == QStringLiteral("社員Code") ? 0 : asEvaluator[where];
        EXPECT_EQ(naming(c, kOld), expected) << where.toStdString();
    }
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from H評価入力 where 社員Code = ? and 評価者Code = ?"), {kOther, kOld}),
        1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 履歴書テーブル where 社員Code = ?"), {kOld}), 0);
    EXPECT_EQ(census(kOther), others);
}

TEST_F(PropagationTest, OneFailingTableKeepsEveryFileAsItWas)
{
    // The bonus file refuses any change to one of its tables.
    for (const char* statement : {"UPDATE", "DELETE"})
        conn().execute(QStringLiteral("CREATE TRIGGER bonus.refuse_%1 BEFORE %1 ON S配分基準対応社員 "
                                      "BEGIN SELECT RAISE(ABORT, 'locked'); END")
                           .arg(QString::fromLatin1(statement)));
    const QList<int> before = census(kOld);
    const QString name =
        conn().scalar(QStringLiteral("select 氏名 from 履歴書テーブル where 社員Code = ?"), {kOld}).toString();

    EXPECT_THROW(edit(kNew), db::DbError);
    EXPECT_EQ(census(kOld), before);
    for (int n : census(kNew))
        EXPECT_EQ(n, 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("select 氏名 from 履歴書テーブル where 社員Code = ?"), {kOld}).toString(),
              name);

    EXPECT_THROW(remove(), db::DbError);
    EXPECT_EQ(census(kOld), before);
    EXPECT_FALSE(conn().inTransaction());
}

// An edit that keeps the code rewrites no code, but the wage file's copies of
// the name follow the record (they kept the old name until the next change
// of the code).
TEST_F(PropagationTest, AnUnchangedCodeCarriesOnlyTheName)
{
    const QList<int> before = census(kOld);
    ASSERT_FALSE(edit(kOld));
    EXPECT_EQ(census(kOld), before);
    for (const char* table : {"履歴書テーブル", "wage.C改定テーブル", "wage.C改定シミュレーションテーブル"}) {
        EXPECT_EQ(
            conn()
                .scalar(QStringLiteral("select 氏名 from %1 where 社員Code = ?").arg(QString::fromUtf8(table)), {kOld})
                .toString(),
            QStringLiteral("伝播　次郎"))
            << table;
    }
    EXPECT_NE(
        conn().scalar(QStringLiteral("select 氏名 from wage.C改定テーブル where 社員Code = ?"), {kOther}).toString(),
        QStringLiteral("伝播　次郎"));
}

// Another clerk writes a file the edit is carried into (ratings entered in
// the evaluation file, a sibling product's wage or bonus file) while the
// edit is saved: the edit waits for that writing to end and is carried, where
// it failed at once as the file in use, having read the file's columns
// before it wrote there.
struct WritingClerk {
    const char* name;
    const char* writes; // what the other clerk has begun to write
    QString code;       // the employee's code after the edit
};

const WritingClerk kWritingClerks[] = {
    {"EvaluationFile", "UPDATE main.H評価入力 SET 評価 = 評価 WHERE 0", kNew},
    {"WageFile", "UPDATE wage.C改定テーブル SET 氏名 = 氏名 WHERE 0", kNew},
    {"BonusFile", "UPDATE bonus.S配分基準対応社員 SET 配分基準Code = 配分基準Code WHERE 0", kNew},
    {"WageFileOnAnEditOfTheNameAlone", "UPDATE wage.C改定テーブル SET 氏名 = 氏名 WHERE 0", kOld},
};

class PropagationWaitTest : public PropagationTest, public ::testing::WithParamInterface<int> {};

TEST_P(PropagationWaitTest, AnEditWaitsForAnotherClerkWritingAFileItIsCarriedInto)
{
    const WritingClerk& c = kWritingClerks[GetParam()];
    const QList<int> before = census(kOld);
    shelltest::OtherClerk otherClerk(conn().files());
    otherClerk.writeForAWhile(QString::fromUtf8(c.writes));

    MaybeRefusal refusal;
    EXPECT_NO_THROW(refusal = edit(c.code));
    otherClerk.waitForTheWrite();

    EXPECT_FALSE(refusal);
    EXPECT_EQ(census(c.code), before);
    EXPECT_EQ(
        conn().scalar(QStringLiteral("select 氏名 from wage.C改定テーブル where 社員Code = ?"), {c.code}).toString(),
        QStringLiteral("伝播　次郎"));
}

INSTANTIATE_TEST_SUITE_P(Files, PropagationWaitTest, ::testing::Range(0, int(std::size(kWritingClerks))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kWritingClerks[info.param].name);
                         });

class PropagationWithoutSiblingsTest : public PropagationTest {
protected:
    bool withWageAndBonus() const override { return false; }
};

TEST_F(PropagationWithoutSiblingsTest, OnlyTheFilesPresentAreReached)
{
    for (const EmployeeCodeColumn& c : employeeCodeColumns(conn()))
        EXPECT_TRUE(c.schemaName != QStringLiteral("wage") && c.schemaName != QStringLiteral("bonus"))
            << c.table.toStdString();
    const QList<int> before = census(kOld);
    ASSERT_FALSE(edit(kNew));
    EXPECT_EQ(census(kNew), before);
}

} // namespace
