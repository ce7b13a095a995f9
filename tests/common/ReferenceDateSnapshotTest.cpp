// The reference-date snapshot on a small personnel fixture: who is kept, which
// transfer is in force, ages and years of service, and the builds of the
// personnel search (its list only, names of the postings).
#include "common/ReferenceDateSnapshot.h"
#include "common/TextChecks.h"
#include "tests/common/OtherClerk.h"
#include "tests/common/ShellFixture.h"

#include <QSet>

namespace {

const QDate kDate(2018, 4, 1);

struct Person {
    const char* code;
    const char* birth;
    const char* hired;
    bool retired;
    const char* left;
};

struct Transfer {
    const char* code;
    const char* date;
    const char* department;
    const char* grade;
};

class ReferenceDateSnapshotTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCompany(QStringLiteral("スナップ"), false);
        openCompany(QStringLiteral("スナップ"));
        conn().execute(QStringLiteral("DELETE FROM 履歴書テーブル"));
        conn().execute(QStringLiteral("DELETE FROM 異動テーブル"));
        const Person people[] = {
            {"000001", "1980-04-01", "2000-04-01", false, nullptr},     // transfers before, on and after the date
            {"000002", "1970-06-15", "1995-04-01", true, "2018-04-01"}, // left on the date: still employed
            {"000003", "1971-07-20", "1996-04-01", true, "2018-03-31"}, // left the day before
            {"000004", "2000-02-29", "2018-05-01", false, nullptr},     // hired after the date, no transfer yet
            {"000005", "1985-10-10", "2008-04-01", false, nullptr},     // transfers in September and October
        };
        for (const Person& p : people)
            addPerson(p);
        const Transfer transfers[] = {
            {"000001", "2000-04-01", "01", "1"}, {"000001", "2010-10-01", "02", "3"},
            {"000001", "2018-04-01", "03", "5"}, {"000001", "2019-04-01", "04", "6"},
            {"000002", "2005-04-01", "02", "4"}, {"000003", "2006-04-01", "03", "4"},
            {"000004", "2018-05-01", "01", "1"}, {"000005", "2017-09-01", "01", "2"},
            {"000005", "2017-10-01", "02", "3"},
        };
        for (const Transfer& t : transfers)
            addTransfer(t);
    }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }

    static void addPerson(const Person& p)
    {
        conn().execute(QStringLiteral("INSERT INTO 履歴書テーブル (社員Code, 生年月日, 入社日, 退職フラグ, 退職日)"
                                      " VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(p.code), QString::fromUtf8(p.birth), QString::fromUtf8(p.hired), p.retired,
                        p.left ? QVariant(QString::fromUtf8(p.left)) : QVariant()});
    }

    static void addTransfer(const Transfer& t)
    {
        conn().execute(QStringLiteral("INSERT INTO 異動テーブル (社員Code, 異動日, 社員区分, 所属大, 所属小, 役職,"
                                      " 職種, コース, 等級, 号俸, 評語) VALUES (?, ?, '01', ?, '01', '01', '01',"
                                      " '01', ?, 3, 'B')"),
                       {QString::fromUtf8(t.code), QString::fromUtf8(t.date), QString::fromUtf8(t.department),
                        QString::fromUtf8(t.grade)});
    }

    static QSet<QString> codesOf(const QString& table)
    {
        QSet<QString> codes;
        db::Recordset rs = conn().query(QStringLiteral("SELECT 社員Code FROM ") + table);
        for (int r = 0; r < rs.recordCount(); ++r)
            codes.insert(rs.value(r, 0).toString());
        return codes;
    }

    static QVariant postingValue(const QString& code, const QString& column)
    {
        return conn().scalar(QStringLiteral("SELECT %1 FROM IdoChuusyutsuMax2 WHERE 社員Code = ?").arg(column), {code});
    }

    static QVariant ageValue(const QString& code, const QString& column)
    {
        return conn().scalar(QStringLiteral("SELECT %1 FROM IdoChuusyutsuNen WHERE 社員Code = ?").arg(column), {code});
    }
};

TEST_F(ReferenceDateSnapshotTest, KeepsTheEmployedAndTheTransferInForce)
{
    snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate));

    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuNen")), (QSet<QString>{"000001", "000002", "000004", "000005"}));
    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuMax")), (QSet<QString>{"000001", "000002", "000003", "000005"}));
    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuMax2")), (QSet<QString>{"000001", "000002", "000005"}));
    EXPECT_EQ(snapshot::postingCount(conn()), 3);

    // The transfer on the date wins over the earlier ones and the later one.
    EXPECT_EQ(postingValue("000001", "MAXIdoubi").toString(), "2018-04-01");
    EXPECT_EQ(postingValue("000001", "所属大").toString(), "03");
    EXPECT_EQ(postingValue("000001", "等級").toString(), "5");
    EXPECT_EQ(postingValue("000001", "年齢").toInt(), 38);
    EXPECT_EQ(postingValue("000001", "勤続年数").toInt(), 18);
    // October comes after September.
    EXPECT_EQ(postingValue("000005", "MAXIdoubi").toString(), "2017-10-01");
    EXPECT_EQ(postingValue("000005", "所属大").toString(), "02");

    EXPECT_EQ(ageValue("000004", "勤続年数").toInt(), -1);
    EXPECT_EQ(ageValue("000004", "年齢算出年月日").toString(), "2018-04-01");
    EXPECT_EQ(conn()
                  .scalar("SELECT COUNT(*) FROM IdoChuusyutsuMax2 WHERE COALESCE(社員区分名, 所属大名, 所属小名,"
                          " 役職名, 職種名, コース名) IS NOT NULL")
                  .toInt(),
              0);
}

TEST_F(ReferenceDateSnapshotTest, AgesCountWholeYearsLikeTheSharedHelper)
{
    struct Case {
        const char* birth;
        QDate ageDate;
        int age;
    };
    const Case cases[] = {
        {"1980-04-01", QDate(2018, 4, 1), 38},   {"1980-04-01", QDate(2018, 3, 31), 37},
        {"2000-02-29", QDate(2019, 2, 28), 18},  {"2000-02-29", QDate(2019, 3, 1), 19},
        {"2000-02-29", QDate(2020, 2, 29), 20},  {"1999-12-31", QDate(2000, 1, 1), 0},
        {"2001-01-01", QDate(2000, 12, 31), -1},
    };
    for (const Case& c : cases) {
        conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 生年月日 = ? WHERE 社員Code = '000001'"),
                       {QString::fromUtf8(c.birth)});
        snapshot::build(conn(), snapshot::evaluationRequest(kDate, c.ageDate, kDate));
        const int age = ageValue("000001", "年齢").toInt();
        EXPECT_EQ(age, c.age) << c.birth << " at " << c.ageDate.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(QString::number(age), wholeYearsBetween(QDate::fromString(c.birth, Qt::ISODate), c.ageDate));
    }
}

TEST_F(ReferenceDateSnapshotTest, ASecondBuildReplacesTheFirst)
{
    conn().execute("INSERT INTO IdoChuusyutsuMax2 (社員Code, 社員区分名) VALUES ('999999', '残り')");
    snapshot::build(conn(), snapshot::evaluationRequest(QDate(2011, 4, 1), kDate, kDate));
    snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate));
    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuMax2")), (QSet<QString>{"000001", "000002", "000005"}));
    EXPECT_EQ(postingValue("000001", "MAXIdoubi").toString(), "2018-04-01");
}

// Two clerks on one company: each works on the snapshot he built, whatever
// date another clerk's evaluation or search builds it for meanwhile.
TEST_F(ReferenceDateSnapshotTest, AnotherClerksBuildLeavesThisClerksSnapshot)
{
    snapshot::Request search = snapshot::evaluationRequest(QDate(2019, 5, 1), QDate(2019, 5, 1), QDate(2019, 5, 1));
    search.kept = snapshot::Kept::NotRetired;
    search.missingDates = snapshot::MissingDates::LeaveEmpty;
    const snapshot::Request otherBuilds[] = {
        snapshot::evaluationRequest(QDate(2011, 4, 1), kDate, kDate),
        search,
    };
    for (const snapshot::Request& other : otherBuilds) {
        SCOPED_TRACE(other.referenceDate.toString(Qt::ISODate).toStdString());
        snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate));
        db::CompanyConnection otherClerk;
        otherClerk.open(db::CompanyFileSet::inFolder(shell::companyFolder(QStringLiteral("スナップ"))));
        snapshot::build(otherClerk, other);

        EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuMax2")), (QSet<QString>{"000001", "000002", "000005"}));
        EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuNen")), (QSet<QString>{"000001", "000002", "000004", "000005"}));
        EXPECT_EQ(postingValue("000001", "MAXIdoubi").toString(), "2018-04-01");
    }
}

// A clerk's first build, in a transaction that then writes the evaluation
// file (a new reference date registered with its snapshot), waits for the
// writing of another copy of the program to end, as the write alone would.
TEST_F(ReferenceDateSnapshotTest, AFirstBuildWaitsForAnotherClerksWriting)
{
    shelltest::OtherClerk otherClerk(QStringLiteral("スナップ"));
    // Filling a list's work table of the evaluation file.
    otherClerk.writeForAWhile(QStringLiteral("DELETE FROM HHyou02"));
    EXPECT_NO_THROW(db::inTransaction(conn(), [] {
        snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate));
        conn().execute(QStringLiteral("INSERT INTO Hデータ取込年月日設計 (基準日, 年齢算出年月日, 勤続年数算出年月日)"
                                      " VALUES ('2018-04-01', '2018-04-01', '2018-04-01')"));
    }));
    otherClerk.waitForTheWrite();
    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuMax2")), (QSet<QString>{"000001", "000002", "000005"}));
}

TEST_F(ReferenceDateSnapshotTest, AFailedBuildLeavesThePreviousSnapshot)
{
    snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate));
    conn().execute("UPDATE 履歴書テーブル SET 入社日 = NULL WHERE 社員Code = '000005'");
    try {
        snapshot::build(conn(), snapshot::evaluationRequest(QDate(2011, 4, 1), kDate, kDate));
        FAIL() << "a missing hire date must stop the build";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.description(), "社員Code 000005 の入社日が日付ではありません。");
    }
    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuNen")).size(), 4);
    EXPECT_EQ(postingValue("000001", "MAXIdoubi").toString(), "2018-04-01");
    EXPECT_FALSE(conn().inTransaction());

    EXPECT_THROW(snapshot::build(conn(), snapshot::evaluationRequest(kDate, QDate(), kDate)), db::DbError);
}

// A stored date that is no day of the calendar stops the build as a missing
// one does, naming the employee, instead of giving an age or years of
// service of nonsense.
TEST_F(ReferenceDateSnapshotTest, ADayThatNeverWasStopsTheBuildByName)
{
    for (const char* stored : {"0000-00-00", "2020-02-30", "1990-13-45", "2019-02-29"}) {
        conn().execute("UPDATE 履歴書テーブル SET 入社日 = ? WHERE 社員Code = '000005'", {QString::fromUtf8(stored)});
        try {
            snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate));
            ADD_FAILURE() << stored << " was taken for a date";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.description(), "社員Code 000005 の入社日が日付ではありません。") << stored;
        }
    }
    conn().execute("UPDATE 履歴書テーブル SET 入社日 = '2020-02-29' WHERE 社員Code = '000005'");
    EXPECT_NO_THROW(snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate)));
}

// A file whose personnel record takes any text (another program wrote it, or
// its table has no date check) may hold a date with its time, or text that is
// no date. The snapshot keeps the day, and, where the build leaves a missing
// date empty, an empty date, instead of failing on its own date check.
TEST_F(ReferenceDateSnapshotTest, AHireDateWithATimeOrNoDateAtAllIsStoredAsADayOrEmpty)
{
    struct Case {
        const char* stored;
        snapshot::MissingDates missing;
        QVariant hired;
        QVariant years;
    };
    const Case cases[] = {
        {"2008-04-01 09:00:00", snapshot::MissingDates::Refuse, "2008-04-01", 10},
        {"2008-04-01 09:00:00", snapshot::MissingDates::LeaveEmpty, "2008-04-01", 10},
        {"2008", snapshot::MissingDates::LeaveEmpty, {}, {}},
        {"", snapshot::MissingDates::LeaveEmpty, {}, {}},
        {"2008/04/01", snapshot::MissingDates::LeaveEmpty, {}, {}},
        {"不明", snapshot::MissingDates::LeaveEmpty, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        conn().execute("PRAGMA ignore_check_constraints = ON");
        conn().execute("UPDATE 履歴書テーブル SET 入社日 = ? WHERE 社員Code = '000005'", {QString::fromUtf8(c.stored)});
        conn().execute("PRAGMA ignore_check_constraints = OFF");
        snapshot::Request request = snapshot::evaluationRequest(kDate, kDate, kDate);
        request.missingDates = c.missing;
        ASSERT_NO_THROW(snapshot::build(conn(), request));
        EXPECT_EQ(ageValue("000005", "入社日"), c.hired);
        EXPECT_EQ(ageValue("000005", "勤続年数"), c.years);
    }
}

// A latest transfer up to the date stored with its time, or as a bare year,
// stops the build by name; one stored so before a later transfer in force
// stands in no snapshot and stops nothing.
TEST_F(ReferenceDateSnapshotTest, ALatestTransferDateThatIsNoDayStopsTheBuildByName)
{
    for (const char* stored : {"2017-10-01 00:00:00", "2018"}) {
        SCOPED_TRACE(stored);
        conn().execute("PRAGMA ignore_check_constraints = ON");
        conn().execute("UPDATE 異動テーブル SET 異動日 = ? WHERE 社員Code = '000005' AND 異動日 LIKE '2017-1%'",
                       {QString::fromUtf8(stored)});
        conn().execute("PRAGMA ignore_check_constraints = OFF");
        try {
            snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate));
            ADD_FAILURE() << "the build went on";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.description(), "社員Code 000005 の異動日が日付ではありません。");
        }
        conn().execute("UPDATE 異動テーブル SET 異動日 = '2017-10-01' WHERE 社員Code = '000005' AND 異動日 = ?",
                       {QString::fromUtf8(stored)});
    }
    conn().execute("PRAGMA ignore_check_constraints = ON");
    conn().execute("UPDATE 異動テーブル SET 異動日 = '2017-09-01 00:00:00' WHERE 社員Code = '000005'"
                   " AND 異動日 = '2017-09-01'");
    conn().execute("PRAGMA ignore_check_constraints = OFF");
    EXPECT_NO_THROW(snapshot::build(conn(), snapshot::evaluationRequest(kDate, kDate, kDate)));
    EXPECT_EQ(postingValue("000005", "MAXIdoubi").toString(), "2017-10-01");
}

TEST_F(ReferenceDateSnapshotTest, TheSearchBuildsItsListWithNames)
{
    conn().execute("DELETE FROM 社員絞込");
    conn().execute("INSERT INTO 社員絞込 (社員Code) VALUES ('000001'), ('000003'), ('000005')");
    snapshot::Request request = snapshot::evaluationRequest(kDate, kDate, kDate);
    request.coverage = snapshot::Coverage::NarrowedEmployees;
    request.kept = snapshot::Kept::NotRetired;
    request.columns = snapshot::PostingColumns::WithoutAges;
    request.names = snapshot::Names::AllRows;
    snapshot::build(conn(), request);

    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuNen")), (QSet<QString>{"000001", "000005"}));
    // Without the age join the retired employee of the list has a posting too.
    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuMax2")), (QSet<QString>{"000001", "000003", "000005"}));
    EXPECT_TRUE(postingValue("000001", "年齢").isNull());
    EXPECT_EQ(postingValue("000001", "評語").toString(), "B");
    EXPECT_EQ(postingValue("000003", "所属大名"), conn().scalar("SELECT 所属大 FROM 所属大マスタ WHERE Code = '03'"));
    EXPECT_EQ(postingValue("000005", "社員区分名"),
              conn().scalar("SELECT 社員区分 FROM 社員区分マスタ WHERE Code = '01'"));
    EXPECT_FALSE(postingValue("000005", "所属小名").isNull());

    request.coverage = snapshot::Coverage::AllEmployees;
    request.rebuildAges = false;
    request.columns = snapshot::PostingColumns::CodesOnly;
    request.names = snapshot::Names::OneEmployee;
    request.nameEmployee = QStringLiteral("000002");
    snapshot::build(conn(), request);
    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuNen")), (QSet<QString>{"000001", "000005"}));
    EXPECT_EQ(codesOf(QStringLiteral("IdoChuusyutsuMax2")).size(), 4);
    EXPECT_TRUE(postingValue("000001", "等級").isNull());
    EXPECT_TRUE(postingValue("000001", "所属大名").isNull());
    EXPECT_FALSE(postingValue("000002", "所属大名").isNull());
}

} // namespace
