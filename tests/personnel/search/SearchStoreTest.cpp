// The personnel search on a handful of employees: who each shape lists, ages
// and years of service at the reference date, the reading taken literally in
// any kana form, the master lists of the combos, 社員絞込 and the postings the
// lists print.

#include "personnel/search/SearchListQueries.h"
#include "personnel/search/SearchStore.h"
#include "tests/personnel/search/SearchFixture.h"

using personnel::SearchConditions;

namespace {

const QDate kDate(2018, 4, 1);

class SearchStoreTest : public searchtest::SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        const searchtest::Person people[] = {
            {"000001", "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ", "2", "1980-04-01", "2000-04-01"},
            {"000002", "山本花子", "ﾔﾏﾓﾄﾊﾅｺ", "3", "1972-02-29", "1995-04-01"},
            {"000010", "佐藤一郎", "ｻﾄｳｲﾁﾛｳ", "2", "1970-04-02", "2018-04-02"}, // hired after the date
            {"000003", "鈴木次郎", "ｽｽﾞｷｼﾞﾛｳ", "2", "1960-01-01", "1985-04-01", "2017-03-31"},
            {"000004", "大野ケン", "ｵ'ﾉ", "2", "1990-05-05", "2012-04-01"},
            {"000005", "試験一", "ﾃｽﾄ%1", "1", "1991-01-01", "2013-04-01"},
            {"000006", "試験二", "ﾃｽﾄ12", "1", "1991-01-01", "2013-04-01"},
            {"000007", "生年不明", "ﾌﾒｲ", "2", nullptr, "2010-04-01"},
        };
        for (const searchtest::Person& p : people)
            addPerson(p);
        addTransfer("000001", "2000-04-01", "01", "01");
        addTransfer("000001", "2015-04-01", "02", "01", "03"); // 経理部 経理課, 課長
        addTransfer("000002", "1995-04-01", "01", "02");       // 総務部 人事課
        addTransfer("000003", "1985-04-01", "02", "01");
        addTransfer("000007", "2010-04-01", "02", "02");
    }

    SearchConditions onDate(const QDate& date = kDate) const
    {
        SearchConditions c;
        c.referenceDate = date;
        return c;
    }

    QStringList listed(const SearchConditions& c)
    {
        return column(personnel::SearchStore(conn()).list(c), QStringLiteral("社員Code"));
    }
};

TEST_F(SearchStoreTest, EachShapeListsCurrentEmployeesInCodeOrder)
{
    EXPECT_EQ(listed(onDate()), (QStringList{"000001", "000002", "000004", "000005", "000006", "000007"}))
        << "retired and later-hired employees are left out";
    EXPECT_EQ(listed(onDate(QDate(2018, 4, 2))).last(), "000010") << "10 comes after 7";

    SearchConditions byCode = onDate();
    byCode.employeeCode = "000010";
    byCode.reading = "ﾔﾏ";
    EXPECT_EQ(listed(byCode), QStringList{"000010"}) << "a code ignores the date and every other condition";
    byCode.employeeCode = "000003";
    EXPECT_TRUE(listed(byCode).isEmpty()) << "a retired employee is not found by code";

    SearchConditions reading = onDate();
    reading.reading = "ﾔﾏ";
    reading.sexCode = "3";
    EXPECT_EQ(listed(reading), QStringList{"000002"});

    SearchConditions department = onDate();
    department.masterCodes[personnel::Department] = "02";
    EXPECT_EQ(listed(department), (QStringList{"000001", "000007"}));
    department.masterCodes[personnel::Position] = "03";
    EXPECT_EQ(listed(department), QStringList{"000001"});
    department.referenceDate = QDate(2010, 4, 1);
    EXPECT_TRUE(listed(department).isEmpty()) << "in 2010 000001 was in department 01";
}

TEST_F(SearchStoreTest, AgeAndServiceCountAtTheReferenceDate)
{
    conn().execute(
        "UPDATE 履歴書テーブル SET 生年月日 = '1970-04-02', 入社日 = '1990-04-01' WHERE 社員Code = '000010'");
    struct Case {
        const char* code;
        const char* reading;
        QDate date;
        int age;
        int service;
    };
    const Case cases[] = {
        {"000010", "ｻﾄｳ", QDate(2000, 4, 1), 29, 10},  {"000010", "ｻﾄｳ", QDate(2000, 4, 2), 30, 10},
        {"000002", "ﾔﾏﾓﾄ", QDate(2001, 2, 28), 28, 5}, {"000002", "ﾔﾏﾓﾄ", QDate(2001, 3, 1), 29, 5},
        {"000002", "ﾔﾏﾓﾄ", QDate(2004, 2, 29), 32, 8}, {"000001", "ﾔﾏﾀﾞ", QDate(2000, 3, 31), 19, -1},
    };
    for (const Case& k : cases) {
        const std::string when = k.date.toString(Qt::ISODate).toStdString();
        SearchConditions c = onDate(k.date);
        c.reading = QString::fromUtf8(k.reading);
        c.ageFrom = c.ageTo = k.age;
        c.serviceFrom = c.serviceTo = k.service;
        const QStringList exact = listed(c);
        c.ageFrom = k.age + 1;
        const QStringList older = listed(c);
        if (k.service < 0) {
            EXPECT_TRUE(exact.isEmpty()) << k.code << " is hired after " << when;
            continue;
        }
        EXPECT_EQ(exact, QStringList{k.code}) << k.code << " at " << when;
        EXPECT_TRUE(older.isEmpty()) << k.code << " at " << when;
    }
    EXPECT_EQ(conn().scalar("SELECT 勤続年数 FROM IdoChuusyutsuNen WHERE 社員Code = '000001'").toInt(), -1);
}

TEST_F(SearchStoreTest, TheReadingMatchesWhatWasTypedLiterally)
{
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"ｵ'", {"000004"}}, {"'", {}},     {"ﾃｽﾄ%", {"000005"}},
        {"ﾃｽﾄ_", {}},       {"ﾃｽﾄ＿", {}}, {"ﾃｽﾄ", {"000005", "000006"}},
        {"%", {}},          {"％", {}},
    };
    for (const auto& k : cases) {
        SearchConditions c = onDate();
        c.reading = QString::fromUtf8(k.typed);
        EXPECT_EQ(listed(c), k.codes) << k.typed;
    }
}

// A company's readings come in the kana form chosen when each was typed: the
// typed reading finds them whichever form either side is in, and ｼﾀ stays
// apart from ｼﾀﾞ although its half-width form begins the same way.
TEST_F(SearchStoreTest, TheReadingMatchesWhicheverKanaFormEachSideIsIn)
{
    const searchtest::Person people[] = {
        {"000011", "山下次郎", "ﾔﾏｼﾀﾞ ｼﾞﾛｳ", "2", "1980-01-01", "2000-04-01"},
        {"000012", "山下二郎", "ヤマシダ　ジロウ", "2", "1980-01-01", "2000-04-01"},
        {"000013", "山下治郎", "やましだ じろう", "2", "1980-01-01", "2000-04-01"},
        {"000014", "山下四郎", "ﾔﾏｼﾀ ｼﾛｳ", "2", "1980-01-01", "2000-04-01"},
    };
    for (const searchtest::Person& p : people)
        addPerson(p);
    const QStringList voiced{"000011", "000012", "000013"};
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"ﾔﾏｼﾀﾞ ｼﾞ", voiced},        {"ヤマシダ　ジ", voiced}, {"やましだ　じ", voiced}, {"ヤマシダ ジ", voiced},
        {"やましだ じろう", voiced}, {"ﾔﾏｼﾀ", {"000014"}},     {"やました", {"000014"}}, {"ヤマシタ　シ", {"000014"}},
        {"テスト１", {"000006"}},    {"てすと％", {"000005"}},
    };
    for (const auto& k : cases) {
        SearchConditions c = onDate();
        c.reading = QString::fromUtf8(k.typed);
        EXPECT_EQ(listed(c), k.codes) << k.typed;
    }
}

// A reading pasted from a spreadsheet's cell ends in a line break, which its
// box shows as a blank: it finds what the box shows, as the reading typed
// does, a line break or tab between words taken as the blank it shows as.
TEST_F(SearchStoreTest, AReadingPastedWithALineBreakFindsWhatItsBoxShows)
{
    addPerson({"000011", "山下次郎", "ﾔﾏｼﾀﾞ ｼﾞﾛｳ", "2", "1980-01-01", "2000-04-01"});
    addPerson({"000012", "山下二郎", "ヤマシダジロウ", "2", "1980-01-01", "2000-04-01"});
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"ﾔﾏｼﾀﾞ\n", {"000011", "000012"}}, {"ﾔﾏｼﾀﾞ\r\n", {"000011", "000012"}},
        {"\tﾔﾏｼﾀﾞ", {"000011", "000012"}}, {"ﾔﾏｼﾀﾞ\nｼﾞ", {"000011"}},
        {"ﾔﾏｼﾀﾞ\r\nｼﾞﾛｳ\n", {"000011"}},   {"ﾔﾏｼﾀﾞ ", {"000011"}}, // a typed blank is kept
    };
    for (const auto& k : cases) {
        SearchConditions c = onDate();
        c.reading = QString::fromUtf8(k.typed);
        EXPECT_EQ(listed(c), k.codes) << k.typed;
    }
}

TEST_F(SearchStoreTest, AnEmployeeWithoutBirthDateFailsOnlyAnAgeRange)
{
    SearchConditions c = onDate();
    c.reading = "ﾌﾒｲ";
    EXPECT_EQ(listed(c), QStringList{"000007"});
    c.reading.clear();
    c.masterCodes[personnel::Department] = "02";
    c.serviceTo = 8;
    EXPECT_EQ(listed(c), QStringList{"000007"}) << "the service count does not need the birth date";
    c.ageTo = 200;
    EXPECT_TRUE(listed(c).isEmpty());
    EXPECT_TRUE(conn().scalar("SELECT 年齢 FROM IdoChuusyutsuMax2 WHERE 社員Code = '000007'").isNull());

    // Without a hire date nobody is hired by the date, yet the search still runs.
    conn().execute("UPDATE 履歴書テーブル SET 入社日 = NULL WHERE 社員Code = '000001'");
    SearchConditions reading = onDate();
    reading.reading = "ﾔﾏ";
    reading.ageFrom = 0;
    EXPECT_EQ(listed(reading), QStringList{"000002"});
    EXPECT_TRUE(conn().scalar("SELECT 勤続年数 FROM IdoChuusyutsuNen WHERE 社員Code = '000001'").isNull());
}

TEST_F(SearchStoreTest, MasterListsFollowTheDateAndTheDepartment)
{
    personnel::SearchStore store(conn());
    EXPECT_EQ(store.masterList(personnel::Department).recordCount(), 7);
    EXPECT_EQ(column(store.masterListAt(personnel::Department, QDate(2000, 4, 1), {}), "所属大").last(), "品質管理部")
        << "情報システム部 is set up in 2001";
    EXPECT_EQ(column(store.masterListAt(personnel::Section, QDate(2018, 4, 1), "01"), "所属小"),
              (QStringList{"総務課", "人事課", "法務課"}));
    EXPECT_EQ(column(store.masterListAt(personnel::Section, QDate(2000, 4, 1), "01"), "所属小"),
              (QStringList{"総務課", "人事課"}));
    EXPECT_EQ(store.masterListAt(personnel::Section, {}, "02").recordCount(), 2);
    EXPECT_EQ(store.masterListAt(personnel::Section, kDate, {}).recordCount(), 0) << "no department, no section";
}

// A master code that reads as no number (an empty text, "A1", kept by
// another program) is offered first, where ordering the codes as numbers
// failed on it and the search form's choices could not be read.
TEST_F(SearchStoreTest, AMasterCodeThatReadsAsNoNumberIsOfferedFirst)
{
    personnel::SearchStore store(conn());
    for (const QString& odd : {QString(), QStringLiteral("A1")}) {
        SCOPED_TRACE(odd.toStdString());
        conn().execute(
            QStringLiteral("INSERT INTO 所属大マスタ (Code, 所属大, 設定年月日) VALUES (?, '旧', '1990-01-01')"),
            {odd});
        conn().execute(QStringLiteral("INSERT INTO 所属小マスタ (所属大, Code, 所属小, 設定年月日)"
                                      " VALUES ('01', ?, '旧', '1990-01-01')"),
                       {odd});
        EXPECT_EQ(column(store.masterList(personnel::Department), "Code").value(0), odd);
        EXPECT_EQ(column(store.masterListAt(personnel::Department, kDate, {}), "Code").value(0), odd);
        EXPECT_EQ(column(store.masterListAt(personnel::Section, kDate, "01"), "Code").value(0), odd);
        conn().execute(QStringLiteral("DELETE FROM 所属大マスタ WHERE Code = ?"), {odd});
        conn().execute(QStringLiteral("DELETE FROM 所属小マスタ WHERE Code = ?"), {odd});
    }
}

TEST_F(SearchStoreTest, NarrowedEmployeesAreReplacedInListOrder)
{
    personnel::SearchStore store(conn());
    store.fillNarrowedEmployees({"000010", "000002", "000001"});
    store.fillNarrowedEmployees({"000002", "000010"});
    EXPECT_EQ(narrowed(), (QStringList{"000002", "000010"}));
    store.fillNarrowedEmployees({});
    EXPECT_TRUE(narrowed().isEmpty());
    // Whatever a code holds arrives as it is.
    const QStringList odd{"a\"b", "c\\d", QStringLiteral("e\tf\x01"), "社員", ""};
    store.fillNarrowedEmployees(odd);
    EXPECT_EQ(narrowed(), odd);
}

// After a search by code (or with no condition) nothing rebuilt the ages, and
// an evaluation build may have left them for another date: the list's own
// postings still cover every listed employee, with their names.
TEST_F(SearchStoreTest, ThePostingsOfTheListCoverEveryListedEmployee)
{
    conn().execute("DELETE FROM IdoChuusyutsuNen");
    personnel::SearchStore store(conn());
    store.fillNarrowedEmployees(column(store.list(onDate()), "社員Code"));
    store.buildPostings(personnel::ListScope::AllListed, kDate, {});

    const personnel::ListQuery ledger = personnel::employeeListQuery(
        personnel::ListScope::AllListed, {}, personnel::ListDate::Hire, personnel::Standing::Current);
    const db::Recordset rows = conn().query(ledger.sql, ledger.params);
    EXPECT_EQ(column(rows, "社員Code"), (QStringList{"000001", "000002", "000007"}))
        << "every listed employee with a posting at the date";
    EXPECT_EQ(column(rows, "所属小名"), (QStringList{"経理課", "人事課", "財務課"}))
        << "a section is named within its department";
    EXPECT_EQ(column(rows, "役職名").first(), "課長");

    store.buildPostings(personnel::ListScope::OneEmployee, QDate(2010, 4, 1), "000001");
    const personnel::ListQuery one = personnel::employeeListQuery(
        personnel::ListScope::OneEmployee, "000001", personnel::ListDate::Hire, personnel::Standing::Current);
    EXPECT_EQ(column(conn().query(one.sql, one.params), "所属大名"), QStringList{"総務部"});
}

// Where a master holds a code more than once, its name is the one in force at
// the reference date.
TEST_F(SearchStoreTest, NamesAreThoseInForceAtTheReferenceDate)
{
    QString schema;
    const db::Recordset files = conn().query("PRAGMA database_list");
    for (int r = 0; r < files.recordCount() && schema.isEmpty(); ++r) {
        const QString name = files.value(r, "name").toString();
        if (conn()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\".sqlite_master WHERE name = '役職マスタ'").arg(name))
                .toInt())
            schema = name;
    }
    ASSERT_FALSE(schema.isEmpty());
    conn().execute(QStringLiteral("DROP TABLE \"%1\".役職マスタ").arg(schema));
    conn().execute(
        QStringLiteral("CREATE TABLE \"%1\".役職マスタ (Code TEXT, 役職 TEXT, 設定年月日 TEXT)").arg(schema));
    conn().execute("INSERT INTO 役職マスタ VALUES ('03', '課長', '1970-04-01'), ('03', 'マネージャー', '2016-04-01'),"
                   " ('03', '未来', '2030-04-01'), ('01', '理事', '2020-04-01'), ('01', '部長', '2019-04-01')");
    conn().execute("UPDATE 異動テーブル SET 役職 = '01' WHERE 社員Code = '000002'");
    personnel::SearchStore store(conn());
    store.fillNarrowedEmployees({"000001", "000002"});

    const struct {
        QDate date;
        QStringList names;
    } cases[] = {
        {QDate(2016, 3, 31), {"課長", "部長"}},
        {QDate(2016, 4, 1), {"マネージャー", "部長"}},
        {QDate(2019, 4, 1), {"マネージャー", "部長"}},
        {QDate(2020, 4, 1), {"マネージャー", "理事"}},
    };
    for (const auto& k : cases) {
        store.buildPostings(personnel::ListScope::AllListed, k.date, {});
        EXPECT_EQ(column(conn().query("SELECT 役職名 FROM IdoChuusyutsuMax2 ORDER BY 社員Code"), "役職名"), k.names)
            << k.date.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
