// The schema's column layouts that statements rely on by position, and the
// sample company's files: every table with its columns in order, the link
// list, deterministic data, and personnel data whose codes, dates and texts
// are what the program expects of stored data.

#include "platform/base/Text.h"
#include "platform/db/Db.h"
#include "schema/LinkGroups.h"
#include "schema/Schema.h"
#include "tests/schema/SampleSuite.h"
#include "tests/support/FileMode.h"
#include "tools/sample/Sample.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <set>

namespace {

using schema::DbFile;

// One expected layout: the file a table belongs to and the names at the zero-based positions that
// matter. No column total is kept, so columns may be added after the listed positions without
// touching this list, whereas one inserted before them shifts the names and fails.
struct Layout {
    const char* table;
    DbFile file;
    std::vector<std::pair<size_t, const char*>> at; // position, column name
};

// The ordinals that the employee-code propagation, the master code cascades
// and the readers of "select *" rewrite or read.
TEST(PersonnelAndWageTables, ColumnsStandWhereTheyAreReadByPosition)
{
    // For the employee-code tables the position differs: it is 0 in 異動テーブル, 1 in C改定テーブル and 2 in
    // C改定シミュレーションテーブル. A change of column order in the schema has to be made together with the
    // code that uses the ordinal.
    const std::vector<Layout> layouts{
        {"履歴書テーブル", DbFile::Basic, {{0, "社員Code"}, {3, "氏名"}}},
        {"会社テーブル", DbFile::Basic, {{0, "会社名"}, {6, "代表者名"}, {7, "自由マスタ1"}, {11, "自由マスタ5"}}},
        {"異動テーブル", DbFile::Basic, {{0, "社員Code"}, {1, "異動日"}, {9, "等級"}, {12, "コメント"}}},
        {"家族テーブル", DbFile::Basic, {{0, "社員Code"}, {3, "続柄"}, {8, "障害"}}},
        {"入力可・不可テーブル", DbFile::Basic, {{0, "婚姻区分"}, {18, "コメント"}, {25, "取得年月日"}}},
        {"社員絞込", DbFile::Basic, {{0, "ID"}, {1, "社員Code"}}},
        {"Kaisyamei", DbFile::Evaluation, {{0, "ID"}, {1, "テキスト名称"}}},
        {"C修正基本給", DbFile::Wage, {{1, "社員Code"}}},
        {"C従前賃金", DbFile::Wage, {{1, "社員Code"}}},
        {"C新賃金体系", DbFile::Wage, {{1, "社員Code"}}},
        {"C新賃金体系基本給", DbFile::Wage, {{1, "社員Code"}}},
        {"C新賃金体系手当", DbFile::Wage, {{1, "社員Code"}}},
        {"C改定シミュレーションテーブル", DbFile::Wage, {{2, "社員Code"}, {3, "氏名"}}},
        {"C改定テーブル", DbFile::Wage, {{1, "社員Code"}, {2, "氏名"}}},
        {"C改定ベア新賃金体系基本給", DbFile::Wage, {{1, "社員Code"}}},
        {"C改定ベア新賃金体系手当", DbFile::Wage, {{1, "社員Code"}}},
        {"C改定昇給修正基本給", DbFile::Wage, {{1, "社員Code"}}},
        {"C改定昇給新賃金体系基本給", DbFile::Wage, {{1, "社員Code"}}},
        {"C改定昇給新賃金体系手当", DbFile::Wage, {{1, "社員Code"}}},
        {"C基本給マトリックス",
         DbFile::Wage,
         {{3, "社員区分"}, {16, "自由1"}, {17, "自由2"}, {18, "自由3"}, {19, "自由4"}, {20, "自由5"}}},
        {"C手当マトリックス", DbFile::Wage, {{3, "社員区分"}, {16, "自由1"}, {20, "自由5"}}},
        {"C新賃金体系Group", DbFile::Wage, {{2, "社員区分Code"}}},
        {"C新賃金体系Group手当", DbFile::Wage, {{2, "社員区分Code"}}},
        {"S実行個人別計算", DbFile::Bonus, {{1, "社員Code"}}},
        {"S実行個人別計算決定", DbFile::Bonus, {{1, "社員Code"}}},
        {"S実行総額配分", DbFile::Bonus, {{1, "社員Code"}}},
        {"S実行総額配分決定", DbFile::Bonus, {{1, "社員Code"}}},
        {"S配分基準対応社員", DbFile::Bonus, {{1, "社員Code"}}},
        {"S係数自由1", DbFile::Bonus, {{3, "自由1"}}},
        {"S係数自由5", DbFile::Bonus, {{3, "自由5"}}},
        {"S係数社員区分", DbFile::Bonus, {{3, "社員区分"}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.table);
        const schema::TableDef* table = schema::findTable(layout.table);
        // Fatal, since the pointer is used next. The test ends here, so tables further down the
        // list stay unchecked until this one is found.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->file, layout.file);
        for (const auto& [position, name] : layout.at) {
            // Indexing a vector past its end is undefined, so the range is checked first. A table
            // that became too short then gives a readable failure.
            ASSERT_LT(position, table->columns.size());
            EXPECT_EQ(table->columns[position].name, name) << "position " << position;
        }
    }
}

TEST(Schema, EveryTableIsDefinedOnceAndEveryLinkedTableInItsTargetFile)
{
    std::set<std::string> names;
    // The set refuses a name it already holds and reports false in second, so a table defined
    // twice fails here under its own name.
    for (const schema::TableDef& table : schema::allTables())
        EXPECT_TRUE(names.insert(table.name).second) << table.name;
    // A link names both a table and the file to find it in. If the schema places the table in
    // another file than the target of its group, the link would point where the table does not
    // exist.
    for (const schema::LinkGroup* group : schema::linkGroups()) {
        for (const std::string& name : group->tables) {
            const schema::TableDef* table = schema::findTable(name);
            ASSERT_NE(table, nullptr) << name;
            EXPECT_EQ(table->file, group->target) << name;
        }
    }
    // Pins the size of the basic group, so adding or removing a linked table there needs this
    // number changed as well.
    EXPECT_EQ(schema::basicLinkGroup().tables.size(), 35u);
}

// A counter numbers the rows even when the table's key is another column set;
// key columns refuse NULL; a date column takes only ISO text (or NULL).
TEST(Schema, CreateTableSqlNumbersCountersAndGuardsKeys)
{
    // The counter ID is deliberately not part of the key: the key is A and B together. This is the
    // case where numbering cannot simply rest on the primary key.
    const schema::TableDef table{
        "見本",
        DbFile::Basic,
        {{"ID", schema::ColType::Counter}, {"A", schema::ColType::Text, 6}, {"B", schema::ColType::Date}},
        {"A", "B"}};
    // Declared before the database, so the file is closed before the folder is removed, as locals
    // are destroyed in reverse order.
    QTemporaryDir dir;
    db::Database file(dir.filePath("t.db"), true);
    file.execute(QString::fromStdString(schema::createTableSql(table)));
    // ID is left out of the inserts and must be filled by the table itself. The two rows share A
    // and differ in B, so both are accepted and the highest ID is 2.
    file.execute("INSERT INTO 見本 (A, B) VALUES (?, ?)", {"000001", QDate(2001, 4, 1)});
    file.execute("INSERT INTO 見本 (A, B) VALUES (?, ?)", {"000001", QDate(2001, 4, 2)});
    EXPECT_EQ(file.scalar("SELECT max(ID) FROM 見本").toInt(), 2);
    // Repeats both key values of the second row, which the key on A and B must refuse although the
    // counter would give the row a new ID.
    EXPECT_THROW(file.execute("INSERT INTO 見本 (A, B) VALUES (?, ?)", {"000001", QDate(2001, 4, 2)}), db::DbError);
    // SQLite allows NULL in the key columns of an ordinary table unless they are declared NOT
    // NULL, so the generated SQL has to guard them. The date is a new one, so that a repeated key
    // cannot be the cause of the refusal.
    EXPECT_THROW(file.execute("INSERT INTO 見本 (A, B) VALUES (?, ?)", {QVariant(), QDate(2001, 4, 3)}), db::DbError);
    // The values are bound as plain text, so it is the column that has to refuse them. "2001-4-3"
    // has the right separators but lacks the leading zeros, without which dates no longer sort
    // correctly as text. Code 000002 is not stored yet, so no key conflict can cause the error.
    for (const char* notIso : {"2001/4/3", "2001年4月3日", "", "2001-4-3"})
        EXPECT_THROW(file.execute("INSERT INTO 見本 (A, B) VALUES (?, ?)", {"000002", QString::fromUtf8(notIso)}),
                     db::DbError)
            << notIso;
}

// Every row of every table of a company, as text, in stored order; the link
// list (which names the folder) left out.
QString dump(const QString& folder)
{
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(folder);
    QString out;
    // The files are visited in a fixed order, so that two dumps can be compared as plain text.
    for (DbFile f :
         {DbFile::Evaluation, DbFile::Basic, DbFile::Competency, DbFile::Viewpoint, DbFile::Wage, DbFile::Bonus}) {
        db::Database file(sample::filePath(files, f));
        for (const schema::TableDef* table : schema::tablesOf(f)) {
            if (table->name == db::kLinkTable)
                continue;
            // SQL promises no row order without ORDER BY. Sorting by rowid makes the comparison
            // cover the stored order as well as the contents. The name is quoted because some
            // table names hold characters such as ・.
            db::Recordset rows =
                file.query(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(QString::fromStdString(table->name)));
            out += QString::fromStdString(table->name) + "\n";
            for (int r = 0; r < rows.recordCount(); ++r) {
                // The separator keeps neighbouring values apart: "ab" and "c" would otherwise read
                // the same as "a" and "bc". NULL and empty text both come out as nothing between
                // two separators.
                for (const QVariant& v : rows.row(r))
                    out += v.toString() + "|";
                out += "\n";
            }
        }
    }
    return out;
}

// One sample company, with its wage and bonus files, for the data tests.
class SampleCompany : public schematest::SampleSuite<SampleCompany> {
protected:
    // Made once for the whole suite, so the tests must leave the files unchanged. The options for
    // the wage and bonus files keep their defaults, and tests below rely on both files being
    // there.
    static void SetUpTestSuite()
    {
        sample::Options options;
        options.employees = 150;
        options.seed = 3;
        makeSample("見本商事", options);
    }

    // Opens a new connection on each call. In count it lives until the end of the statement, long
    // enough for the value to be read.
    static db::Database open(DbFile f) { return db::Database(sample::filePath(s_files, f)); }
    static int count(DbFile f, const QString& sql) { return open(f).scalar(sql).toInt(); }
    // The tables of the file, without SQLite's own.
    static QStringList tableNames(db::Database& file)
    {
        // The underscore is a wildcard in LIKE, so it is escaped to match only names that begin
        // with "sqlite_", such as sqlite_sequence. The doubled backslashes are for C++; SQLite
        // sees a single one.
        const db::Recordset tables = file.query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        QStringList names;
        for (int i = 0; i < tables.recordCount(); ++i)
            names.append(tables.value(i, 0).toString());
        return names;
    }
};

TEST_F(SampleCompany, FilesHoldEveryTableWithItsColumnsInOrder)
{
    for (DbFile f :
         {DbFile::Evaluation, DbFile::Basic, DbFile::Competency, DbFile::Viewpoint, DbFile::Wage, DbFile::Bonus}) {
        db::Database file = open(f);
        QStringList expected;
        for (const schema::TableDef* table : schema::tablesOf(f)) {
            const QString name = QString::fromStdString(table->name);
            SCOPED_TRACE(table->name);
            expected << name;
            db::Recordset info = file.query(QString("PRAGMA table_info(\"%1\")").arg(name));
            // Fatal, because the loop takes its length from the file and indexes the schema's
            // columns with it.
            ASSERT_EQ(info.recordCount(), int(table->columns.size()));
            for (int i = 0; i < info.recordCount(); ++i) {
                const schema::ColumnDef& column = table->columns[i];
                EXPECT_EQ(info.value(i, "name").toString().toStdString(), column.name);
                // The type text in the file must be the one the schema derives for the column, so
                // a file made from an older definition shows up here.
                EXPECT_EQ(info.value(i, "type").toString().toStdString(), schema::declaredType(column)) << column.name;
            }
        }
        QStringList actual = tableNames(file);
        // The two lists arrive in different orders and are compared element by element, so both
        // are sorted first. The comparison also finds tables in the file that the schema does not
        // know, which the loop above cannot see.
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected) << schema::fileSuffix(f);
    }
}

TEST_F(SampleCompany, LinkListPointsEveryGroupTableAtItsFile)
{
    db::Database evaluation = open(DbFile::Evaluation);
    int links = 0;
    for (const schema::LinkGroup* group : schema::linkGroups()) {
        const QString target = sample::filePath(s_files, group->target);
        db::Database targetFile(target);
        for (const std::string& table : group->tables) {
            const QString name = QString::fromStdString(table);
            SCOPED_TRACE(table);
            // The link must hold the absolute path, since a relative one would depend on the
            // directory the program runs in.
            EXPECT_EQ(evaluation.scalar("SELECT Connect FROM MSysLinks WHERE Name = ?", {name}).toString(),
                      db::linkConnectString(QFileInfo(target).absoluteFilePath()));
            EXPECT_TRUE(targetFile.tableExists(name));
            // A linked table lives in its target file alone. A second copy in the evaluation file
            // would have the same name and its own, separate rows.
            EXPECT_FALSE(evaluation.tableExists(name));
            ++links;
        }
    }
    // The loop shows that each expected link is present. The equal total shows that the list holds
    // no others.
    EXPECT_EQ(evaluation.scalar("SELECT count(*) FROM MSysLinks").toInt(), links);
    EXPECT_EQ(evaluation.scalar("SELECT count(*) FROM Kaisyamei").toInt(), 0);
}

TEST_F(SampleCompany, OpensThroughTheCompanyConnection)
{
    db::CompanyConnection conn;
    conn.open(s_files);
    // Both optional files were made with this sample, so the connection must report them as
    // present.
    EXPECT_TRUE(conn.hasWage());
    EXPECT_TRUE(conn.hasBonus());
    EXPECT_EQ(conn.scalar("SELECT count(*) FROM 履歴書テーブル").toInt(), 150);
    // The sample is made under the name 見本商事, and the stored company name carries 株式会社 in front of
    // it.
    EXPECT_EQ(conn.scalar("SELECT 会社名 FROM 会社テーブル").toString(), "株式会社見本商事");
}

TEST_F(SampleCompany, OnlyItsOwnerMayReadTheFolderOrItsFiles)
{
    // The helper lists the entries that break the rule, so an empty list is the result wanted.
    EXPECT_EQ(testsupport::notOwnerOnly(s_folder), QStringList());
}

TEST_F(SampleCompany, EmployeeCodesHaveSixDigitsAndNameEmployees)
{
    // The codes are text with leading zeros, so 000001 and 1 would be different employees to a
    // join. Static, so that the pattern is built once.
    static const QRegularExpression sixDigits("^[0-9]{6}$");
    for (const schema::TableDef& table : schema::allTables()) {
        for (const schema::ColumnDef& column : table.columns) {
            // The tables are found through the schema by column name, so a new table with a 社員Code
            // column is checked without being listed here.
            if (column.name != "社員Code")
                continue;
            SCOPED_TRACE(table.name);
            // NULL codes are left out, as this test is about the form of the codes that are
            // stored.
            db::Recordset codes = open(table.file)
                                      .query(QString("SELECT DISTINCT 社員Code FROM \"%1\" WHERE 社員Code IS NOT NULL")
                                                 .arg(QString::fromStdString(table.name)));
            for (int r = 0; r < codes.recordCount(); ++r)
                EXPECT_TRUE(sixDigits.match(codes.value(r, 0).toString()).hasMatch())
                    << codes.value(r, 0).toString().toStdString();
        }
    }
    db::Database basic = open(DbFile::Basic);
    // A well-formed code can still belong to nobody. These rows must each have their employee in
    // 履歴書テーブル.
    for (const char* table : {"異動テーブル", "家族テーブル", "資格・免許テーブル"})
        EXPECT_EQ(basic
                      .scalar(QString("SELECT count(*) FROM %1 t WHERE NOT EXISTS "
                                      "(SELECT 1 FROM 履歴書テーブル r WHERE r.社員Code = t.社員Code)")
                                  .arg(table))
                      .toInt(),
                  0)
            << table;
}

TEST_F(SampleCompany, DateColumnsHoldOnlyIsoDates)
{
    for (const schema::TableDef& table : schema::allTables()) {
        for (const schema::ColumnDef& column : table.columns) {
            if (column.type != schema::ColType::Date)
                continue;
            // The pattern checks the form, and the date function checks the day: 2001-02-30 fits
            // the pattern, but SQLite turns it into 2001-03-02, which differs from the stored
            // text. The type is tested as well, because SQLite can store a number in a column
            // meant for text.
            const QString sql =
                QString("SELECT count(*) FROM \"%1\" WHERE \"%2\" IS NOT NULL AND NOT (typeof(\"%2\") = 'text' "
                        "AND \"%2\" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date(\"%2\") = \"%2\")")
                    .arg(QString::fromStdString(table.name), QString::fromStdString(column.name));
            EXPECT_EQ(count(table.file, sql), 0) << table.name << "." << column.name;
        }
    }
}

TEST_F(SampleCompany, TextsFitTheirColumnsInShiftJisBytes)
{
    for (const schema::TableDef& table : schema::allTables()) {
        for (const schema::ColumnDef& column : table.columns) {
            if (column.type != schema::ColType::Text)
                continue;
            db::Recordset texts =
                open(table.file)
                    .query(QString("SELECT DISTINCT \"%2\" FROM \"%1\" WHERE \"%2\" IS NOT NULL")
                               .arg(QString::fromStdString(table.name), QString::fromStdString(column.name)));
            for (int r = 0; r < texts.recordCount(); ++r) {
                const QString value = texts.value(r, 0).toString();
                // The column size is a limit in bytes and not in characters. In Shift_JIS a kanji
                // takes two bytes and a half-width digit one, so 見本 needs 4 and 000001 needs 6. A
                // negative length fails too.
                const int bytes = text::sjisByteLength(value);
                EXPECT_TRUE(bytes >= 0 && bytes <= column.size)
                    << table.name << "." << column.name << ": " << value.toStdString() << " (" << bytes << " bytes)";
            }
        }
    }
}

// Each transfer lies between hire and retirement (or the sample's today), the
// first is the hire, and every posting code names a master entry in use at
// the transfer date (a section of the transfer's department).
TEST_F(SampleCompany, TransfersFollowTheHistoryAndTheMastersOfTheirDate)
{
    // Dates are stored as ISO text, so today is written the same way and the comparison in SQL
    // follows the calendar.
    const QString today = sample::sampleToday().toString(Qt::ISODate);
    // Counts transfers outside the time of employment. The limits themselves are allowed: a
    // transfer may fall on the day of hire, on the retirement day or on today. The retirement date
    // is compared only for those marked as retired.
    EXPECT_EQ(
        count(DbFile::Basic,
              "SELECT count(*) FROM 異動テーブル t JOIN 履歴書テーブル r USING (社員Code) WHERE t.異動日 < r.入社日 "
              "OR t.異動日 > '" +
                  today + "' OR (r.退職フラグ = 1 AND t.異動日 > r.退職日)"),
        0);
    // Requires a transfer with reason '01' on the day of hire. As the check above rules out
    // anything earlier, no transfer can come before it.
    EXPECT_EQ(count(DbFile::Basic,
                    "SELECT count(*) FROM 履歴書テーブル r WHERE NOT EXISTS (SELECT 1 FROM 異動テーブル t "
                    "WHERE t.社員Code = r.社員Code AND t.異動日 = r.入社日 AND t.異動事由 = '01')"),
              0);
    // The left join keeps a transfer whose code has no master row, and m.Code is then NULL. The
    // second condition finds masters set up too late: an entry dated 2001-04-01 cannot serve a
    // transfer of 2000-10-01. The first element spells out std::pair because bare braces alone
    // give the list no element type.
    for (const auto& [column, master] : {std::pair{"社員区分", "社員区分マスタ"},
                                         {"所属大", "所属大マスタ"},
                                         {"役職", "役職マスタ"},
                                         {"職種", "職種マスタ"},
                                         {"コース", "コースマスタ"}})
        EXPECT_EQ(count(DbFile::Basic, QString("SELECT count(*) FROM 異動テーブル t LEFT JOIN %2 m ON m.Code = t.%1 "
                                               "WHERE m.Code IS NULL OR m.設定年月日 > t.異動日")
                                           .arg(column, master)),
                  0)
            << column;
    // A section is looked up by department and code together, so a code that exists only under
    // another department counts as missing.
    EXPECT_EQ(count(DbFile::Basic,
                    "SELECT count(*) FROM 異動テーブル t LEFT JOIN 所属小マスタ m ON m.所属大 = t.所属大 "
                    "AND m.Code = t.所属小 WHERE m.Code IS NULL OR m.設定年月日 > t.異動日"),
              0);
    // Grades and transfer reasons are checked for existence only, without a date.
    EXPECT_EQ(
        count(DbFile::Basic,
              "SELECT count(*) FROM 異動テーブル t WHERE NOT EXISTS (SELECT 1 FROM 等級マスタ m WHERE m.Code = t.等級) "
              "OR NOT EXISTS (SELECT 1 FROM 異動事由マスタ m WHERE m.Code = t.異動事由)"),
        0);
    // More transfers than the 150 employees, hires not counted. Without them the checks above
    // would cover little beyond the first day of each history.
    EXPECT_GT(count(DbFile::Basic, "SELECT count(*) FROM 異動テーブル WHERE 異動事由 <> '01'"), 150);
}

// The lists and reports join the masters with inner joins: a code without its
// master row would drop the employee or member from them.
TEST_F(SampleCompany, CodesOfThePersonnelTablesFindTheirMasterRows)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> codes{
        {"履歴書テーブル", "性別", "性別マスタ"},
        {"履歴書テーブル", "婚姻区分", "婚姻区分マスタ"},
        {"履歴書テーブル", "世帯主区分", "世帯主区分マスタ"},
        {"履歴書テーブル", "最終学歴", "最終学歴マスタ"},
        {"履歴書テーブル", "出身地", "出身地マスタ"},
        {"履歴書テーブル", "住宅区分", "住宅区分マスタ"},
        {"履歴書テーブル", "採用区分", "採用区分マスタ"},
        {"家族テーブル", "続柄", "続柄マスタ"},
        {"家族テーブル", "性別", "性別マスタ"},
        {"家族テーブル", "扶養", "扶養マスタ"},
        {"家族テーブル", "同居", "同居マスタ"},
        {"家族テーブル", "障害", "障害マスタ"},
        {"資格・免許テーブル", "資格・免許", "資格・免許マスタ"},
        {"資格・免許テーブル", "業務必要性", "業務必要性マスタ"},
        {"続柄マスタ", "続柄グループ", "続柄グループマスタ"},
    };
    // A NULL code matches no master row and is counted as well, so these columns must be filled in
    // every row and not just hold valid codes.
    for (const auto& [table, column, master] : codes)
        EXPECT_EQ(count(DbFile::Basic,
                        QString("SELECT count(*) FROM %1 t WHERE NOT EXISTS (SELECT 1 FROM %3 m WHERE m.Code = t.%2)")
                            .arg(table, column, master)),
                  0)
            << table << "." << column;
    // Unlike the codes above, a free item may be left empty, so NULL is excluded first. The number
    // is put in at each %1, so 自由3 is checked against 自由マスタ3.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(count(DbFile::Basic,
                        QString("SELECT count(*) FROM 履歴書テーブル t WHERE 自由%1 IS NOT NULL AND NOT EXISTS "
                                "(SELECT 1 FROM 自由マスタ%1 m WHERE m.Code = t.自由%1)")
                            .arg(n)),
                  0)
            << n;
    // The checks on family members and licences would also pass on empty tables, so a minimum
    // number of rows is required.
    EXPECT_GT(count(DbFile::Basic, "SELECT count(*) FROM 家族テーブル"), 50);
    EXPECT_GT(count(DbFile::Basic, "SELECT count(*) FROM 資格・免許テーブル"), 50);
}

// "未設定" marks a free item out of use: its switch is off and its master empty.
TEST_F(SampleCompany, FreeItemNamesSwitchesAndMastersAgree)
{
    db::Database basic = open(DbFile::Basic);
    int unused = 0;
    for (int n = 1; n <= 5; ++n) {
        // The name in the company table decides whether the item is in use. The switch and the
        // master are then both compared with that one answer.
        const bool inUse = basic.scalar(QString("SELECT 自由マスタ%1 FROM 会社テーブル").arg(n)).toString() != "未設定";
        unused += inUse ? 0 : 1;
        EXPECT_EQ(basic.scalar(QString("SELECT 自由%1 FROM 入力可・不可テーブル").arg(n)).toInt(), inUse ? 1 : 0) << n;
        // An item in use needs at least one entry to choose from, and an unused one must have
        // none.
        EXPECT_EQ(basic.scalar(QString("SELECT count(*) FROM 自由マスタ%1").arg(n)).toInt() > 0, inUse) << n;
    }
    // Both kinds must occur among the five items, so between one and four are unused. With all of
    // them alike, one side of the rule would never be tested.
    EXPECT_GT(unused, 0);
    EXPECT_LT(unused, 5);
}

TEST_F(SampleCompany, RetireesAndOnlyRetireesCarryARetirementDate)
{
    // Each comparison gives 0 or 1 in SQLite, and the two must agree. A retiree without a date
    // gives 1 and 0, a current employee with a date gives 0 and 1, and both are counted as errors.
    EXPECT_EQ(
        count(DbFile::Basic, "SELECT count(*) FROM 履歴書テーブル WHERE (退職フラグ = 1) <> (退職日 IS NOT NULL)"), 0);
    // Retirees and current employees must both be present, or the rule above would be tested from
    // one side only.
    EXPECT_GT(count(DbFile::Basic, "SELECT count(*) FROM 履歴書テーブル WHERE 退職フラグ = 1"), 0);
    EXPECT_GT(count(DbFile::Basic, "SELECT count(*) FROM 履歴書テーブル WHERE 退職フラグ = 0"), 100);
}

TEST_F(SampleCompany, WageAndBonusRowsCarryEmployeeAndMasterCodes)
{
    // Wage and personnel data lie in separate files that are opened one at a time, so the numbers
    // are compared instead of joining the tables. DISTINCT counts an employee once, however many
    // rows they have in C改定テーブル.
    EXPECT_EQ(count(DbFile::Wage, "SELECT count(DISTINCT 社員Code) FROM C改定テーブル"),
              count(DbFile::Basic, "SELECT count(*) FROM 履歴書テーブル WHERE 退職フラグ = 0"));
    // These tables hold codes from the personnel masters. They must not be empty, so that a change
    // to a master code has rows here to act on.
    EXPECT_GT(count(DbFile::Wage, "SELECT count(*) FROM C基本給マトリックス WHERE 自由1 IS NOT NULL"), 0);
    EXPECT_GT(count(DbFile::Wage, "SELECT count(*) FROM C新賃金体系Group WHERE 社員区分Code = '01'"), 0);
    EXPECT_GT(count(DbFile::Bonus, "SELECT count(*) FROM S係数自由1"), 0);
    EXPECT_GT(count(DbFile::Bonus, "SELECT count(*) FROM S実行個人別計算"), 0);
}

TEST(SampleCompanyMaking, SameSeedGivesSameDataAndAnotherSeedOther)
{
    QTemporaryDir dir;
    sample::Options options;
    options.employees = 40;
    options.seed = 5;
    // The first two companies share name, options and seed and differ only in their parent folder,
    // so any difference in the dumps would come from something other than the input.
    const QString a = sample::makeCompany(dir.filePath("a"), "同", options);
    const QString b = sample::makeCompany(dir.filePath("b"), "同", options);
    options.seed = 6;
    const QString c = sample::makeCompany(dir.filePath("c"), "同", options);
    const QString first = dump(a);
    EXPECT_EQ(first, dump(b));
    // Shows that the seed really reaches the data. If it were ignored, the comparison above would
    // pass all the same.
    EXPECT_NE(first, dump(c));
}

TEST(SampleCompanyMaking, ReplacesTheFolderAndLeavesOutTheFilesNotAskedFor)
{
    QTemporaryDir dir;
    sample::Options options;
    options.employees = 5;
    options.withWage = false;
    options.withBonus = false;
    const QString folder = sample::makeCompany(dir.path(), "再作成", options);
    // A file the maker does not know, put in by hand. It shows whether the second run replaces the
    // folder or merely writes over the files in it.
    QFile stray(QDir(folder).filePath("stray.txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    // The same place and name must give the same path again, not a second folder beside the first.
    EXPECT_EQ(sample::makeCompany(dir.path(), "再作成", options), folder);
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(folder);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("stray.txt")));
    EXPECT_FALSE(QFileInfo::exists(files.wage()));
    EXPECT_FALSE(QFileInfo::exists(files.bonus()));
    // The basic file must be there, so that the missing wage and bonus files are not just the sign
    // of an empty folder.
    EXPECT_TRUE(QFileInfo::exists(files.basic()));
}

TEST(SampleWriter, RefusesUnknownColumnsAndDatesThatAreNotIso)
{
    QTemporaryDir dir;
    // The file set is filled in by hand, as the writer is used here directly and not through
    // makeCompany.
    db::CompanyFileSet files;
    files.folderPath = dir.path();
    files.folderName = "W";
    sample::Options options;
    options.withWage = false;
    options.withBonus = false;
    sample::Writer w(files, options);
    // 性別マスタ is known but 名前 is not one of its columns. Refusing it keeps a mistyped name from
    // leaving a column silently empty.
    EXPECT_THROW(w.insert("性別マスタ", {{"Code", "1"}, {"名前", "－"}}), std::invalid_argument);
    // A date given as text must already be in ISO form. It is refused and not converted.
    EXPECT_THROW(w.insert("社員区分マスタ", {{"Code", "01"}, {"設定年月日", "2001/4/1"}}), std::invalid_argument);
    // The table exists in the schema, but its file was left out through the options, so there is
    // nowhere to put the row.
    EXPECT_THROW(w.insert("C改定テーブル", {{"社員Code", "000001"}}), std::logic_error);
    // Accepted input after the refusals: the writer must still be usable, and code 01 can be
    // inserted although a row with it was just refused.
    w.insert("社員区分マスタ", {{"Code", "01"}, {"社員区分", "正社員"}, {"設定年月日", QDate(2001, 4, 1)}});
    w.insert("入力可・不可テーブル", {{"婚姻区分", true}, {"世帯主区分", false}});
    // Ends the writing before the values are read back.
    w.commitAll();
    // A QDate is stored as ISO text with leading zeros, whereas the same day written as 2001/4/1
    // was refused above.
    EXPECT_EQ(w.file(DbFile::Basic).scalar("SELECT 設定年月日 FROM 社員区分マスタ").toString(), "2001-04-01");
    // Switches are stored as 1 and 0. Joined as text, true and false therefore read "10".
    EXPECT_EQ(w.file(DbFile::Basic).scalar("SELECT 婚姻区分 || 世帯主区分 FROM 入力可・不可テーブル").toString(), "10");
}

} // namespace
