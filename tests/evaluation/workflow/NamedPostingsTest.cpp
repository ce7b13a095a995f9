// IdoChuusyutsuMax3 on a small fixture: who gets a row from either source,
// one row per evaluatee and sheet, and the names (missing ones left empty).
#include "common/ReferenceDateSnapshot.h"
#include "evaluation/workflow/NamedPostings.h"
#include "tests/common/ShellFixture.h"

namespace {

// The builds, the decided scores and the sheet assignments share this date, so no row here drops
// out because of its date. The transfers of 2020-04-01 lie before it.
const QDate kDate(2025, 4, 1);

class NamedPostingsTest : public shelltest::ShellFixture {
protected:
    // The order matters: the company must be open before conn() is used, and the snapshot is built
    // last because it is made from the people and transfers inserted above it. A person or
    // transfer added in a test body would not be in the snapshot.
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCompany(QStringLiteral("名前付き"), false);
        openCompany(QStringLiteral("名前付き"));
        // rows() is compared as a complete list, so rows the new company may already hold in these
        // tables must go first.
        for (const char* table : {"履歴書テーブル", "異動テーブル", "所属大マスタ", "役職マスタ",
                                  "H評価入力計得点＿決定", "H評価シート対応社員"})
            conn().execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        // Code 01 is the one department and the one position with a name; a transfer to 09 finds
        // no master row and keeps an empty name.
        conn().execute(QStringLiteral("INSERT INTO 所属大マスタ (Code, 所属大) VALUES ('01', '営業部')"));
        conn().execute(QStringLiteral("INSERT INTO 役職マスタ (Code, 役職) VALUES ('01', '課長')"));
        // 000010: all names; 000002: department 09 and position 09 lack master rows;
        // 000003: no transfer, so no snapshot row; 000004: no personnel record.
        addPerson("000010", "山田太郎");
        addPerson("000002", "鈴木花子");
        addPerson("000003", "佐藤次郎");
        addTransfer("000010", "01", "01");
        addTransfer("000002", "09", "09");
        addTransfer("000004", "01", "01");
        snapshot::Request request = snapshot::evaluationRequest(kDate, kDate, kDate);
        request.kept = snapshot::Kept::NotRetired;
        request.columns = snapshot::PostingColumns::WithoutAges;
        snapshot::build(conn(), request);
    }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }

    static void addPerson(const char* code, const char* name)
    {
        conn().execute(QStringLiteral("INSERT INTO 履歴書テーブル (社員Code, 退職フラグ, 氏名, 生年月日, 入社日)"
                                      " VALUES (?, 0, ?, '1980-01-01', '2000-04-01')"),
                       {QString::fromUtf8(code), QString::fromUtf8(name)});
    }

    static void addTransfer(const char* code, const char* department, const char* position)
    {
        conn().execute(QStringLiteral("INSERT INTO 異動テーブル (社員Code, 異動日, 社員区分, 所属大, 所属小, 役職,"
                                      " 職種, コース, 等級, 号俸, 評語)"
                                      " VALUES (?, '2020-04-01', '01', ?, '01', ?, '01', '01', '3', 2, 'B')"),
                       {QString::fromUtf8(code), QString::fromUtf8(department), QString::fromUtf8(position)});
    }

    // The date is fixed at kDate. The type can vary because one evaluatee may hold the same sheet
    // under several types, which must still give one row.
    static void addDecided(const char* code, const char* category, const char* sheet, const char* type = "10")
    {
        conn().execute(QStringLiteral("INSERT INTO H評価入力計得点＿決定 (社員Code, 基準日, 評価種別, 調整区分,"
                                      " 評価シート名) VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(code), db::dates::iso(kDate), QString::fromUtf8(type),
                        QString::fromUtf8(category), QString::fromUtf8(sheet)});
    }

    // "社員Code/評価シート/所属大名/役職名/氏名" of every row, in code order.
    static QStringList rows()
    {
        // Sorting by the number in the code and then by sheet fixes the order of two rows of one
        // person, so lists can be compared directly.
        db::Recordset rs = conn().query(QStringLiteral("SELECT * FROM IdoChuusyutsuMax3"
                                                       " ORDER BY CAST(社員Code AS INTEGER), 評価シート"));
        QStringList out;
        // Fields are read by position, so a change in the column order of IdoChuusyutsuMax3 breaks
        // these indexes. A missing name reads as empty text: 000002 without department and
        // position names gives "000002/1///鈴木花子".
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QStringList{rs.text(0), rs.text(19), rs.text(14), rs.text(16), rs.text(21)}.join('/');
        return out;
    }

    // What the code means depends on the source: an adjustment category for AdjustmentCategory, a
    // sheet name for Sheet.
    static void build(workflow::PostingsSource source, const char* code)
    {
        workflow::buildNamedPostings(conn(), {kDate, source, QString::fromUtf8(code)});
    }
};

TEST_F(NamedPostingsTest, CategoryRowsPerEvaluateeAndSheetWithNamesOrEmpty)
{
    addDecided("000010", "1", "1");
    addDecided("000010", "1", "1", "20"); // the same sheet under another type: one row
    addDecided("000010", "1", "2");       // another sheet: a row of its own
    addDecided("000002", "1", "1");
    addDecided("000003", "1", "1"); // not in the snapshot
    addDecided("000004", "1", "1"); // in the snapshot, without a personnel record
    addDecided("000002", "2", "1"); // another category
    // Seven rows were inserted and four come out: the second type of 000010 merges into its first
    // row, 000003 has no snapshot row, and the category 2 row of 000002 does not match.
    build(workflow::PostingsSource::AdjustmentCategory, "1");
    EXPECT_EQ(rows(), (QStringList{"000002/1///鈴木花子", "000004/1/営業部/課長/", "000010/1/営業部/課長/山田太郎",
                                   "000010/2/営業部/課長/山田太郎"}));
    // rows() shows NULL and empty text alike, so the missing name of 000004 is checked here to be
    // stored as NULL.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM IdoChuusyutsuMax3 WHERE 氏名 IS NULL")).toInt(), 1);
}

TEST_F(NamedPostingsTest, SheetSourceReplacesTheLastBuild)
{
    addDecided("000010", "1", "1");
    build(workflow::PostingsSource::AdjustmentCategory, "1");
    for (const char* code : {"000002", "000003"})
        conn().execute(QStringLiteral("INSERT INTO H評価シート対応社員 (社員Code, 評価シート名, 基準日, 評価種別)"
                                      " VALUES (?, '5', ?, '10')"),
                       {QString::fromUtf8(code), db::dates::iso(kDate)});
    // 000003 has the sheet too but no snapshot row, so 000002 alone remains. The row of 000010
    // from the category build must be gone.
    build(workflow::PostingsSource::Sheet, "5");
    EXPECT_EQ(rows(), QStringList{QStringLiteral("000002/5///鈴木花子")});
    // A sheet nobody has is no error: the build succeeds and leaves the table empty.
    build(workflow::PostingsSource::Sheet, "6");
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(NamedPostingsTest, FailedBuildKeepsTheTable)
{
    addDecided("000010", "1", "1");
    build(workflow::PostingsSource::AdjustmentCategory, "1");
    // A null date makes the build throw instead of producing an empty table.
    EXPECT_THROW(workflow::buildNamedPostings(
                     conn(), {QDate(), workflow::PostingsSource::AdjustmentCategory, QStringLiteral("1")}),
                 db::DbError);
    // The connection's own snapshot table and the evaluation file's.
    for (const char* schema : {"temp", "main"})
        conn().execute(
            QStringLiteral("ALTER TABLE %1.IdoChuusyutsuMax2 RENAME TO Max2Away").arg(QString::fromUtf8(schema)));
    // Both tables had to be renamed: SQLite looks up an unqualified name in temp first and then in
    // main, so with one left the build could still find a table to read.
    EXPECT_THROW(build(workflow::PostingsSource::AdjustmentCategory, "1"), db::DbError);
    // The row of the first build has outlived both failures.
    EXPECT_EQ(rows().size(), 1);
}

} // namespace
