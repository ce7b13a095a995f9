// Snapshots of rows: moves, find, edits, and the table model.
#include "platform/db/RecordsetModel.h"
#include "tests/platform/db/DbTestFiles.h"

namespace {

// Tests the rows a query returns: cursor moves and their ends, searches, edits, and the Qt table
// model built on top. For each test SetUp builds a fresh company and inserts three rows out of
// code order (03, 01, 02), so a sorted result comes from the query and not from the order of
// insertion. Edits are checked twice, in the recordset itself and through a second query on the
// stored table.
class Recordsets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's links start at an old target, so they are refreshed before the connection
        // opens the files.
        company.refreshAll();
        conn.open(company.files);
        const std::tuple<const char*, const char*> rows[] = {{"03", "課長"}, {"01", "部長"}, {"02", "次長"}};
        for (const auto& [code, name] : rows)
            conn.execute(QStringLiteral("INSERT INTO 役職マスタ (Code, 名称) VALUES (?, ?)"),
                         {QString::fromUtf8(code), QString::fromUtf8(name)});
    }

    // Reads by row index and leaves the cursor alone, so a test can call it between moves and
    // edits.
    static QStringList codes(const db::Recordset& rs)
    {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out.append(rs.value(r, QStringLiteral("Code")).toString());
        return out;
    }

    // Members are destroyed in reverse order, so conn goes before the company whose files it
    // opened. Keep this order.
    dbtest::LinkedCompany company;
    db::CompanyConnection conn;
};

TEST_F(Recordsets, MovesAndBounds)
{
    // CInt is an Access function, which the connection has to accept. With these two-digit codes
    // numeric and text order agree.
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM 役職マスタ ORDER BY CInt(Code)"));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.columnNames(), (QStringList{QStringLiteral("Code"), QStringLiteral("名称")}));
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.text(0), QStringLiteral("01"));
    rs.moveLast();
    EXPECT_EQ(rs.text(QStringLiteral("名称")), QStringLiteral("課長"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // A further step past the end stays at eof and does not throw; only reading a field there
    // does.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field(0), db::DbError);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_THROW(rs.field(QStringLiteral("名称")), db::DbError);
    // From before the first row, move(1) lands on row index 1, code 02, not on the first row.
    rs.move(1);
    // Column names are matched without regard to case.
    EXPECT_EQ(rs.text(QStringLiteral("code")), QStringLiteral("02"));
    EXPECT_THROW(rs.field(QStringLiteral("ない")), db::DbError);

    const db::Recordset empty =
        conn.query(QStringLiteral("SELECT * FROM 役職マスタ WHERE Code = ?"), {QStringLiteral("99")});
    // With no rows bof and eof hold together, while the columns are still known.
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.fieldCount(), 2);
}

TEST_F(Recordsets, Find)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM 役職マスタ ORDER BY Code"));
    ASSERT_TRUE(rs.findValue(QStringLiteral("名称"), QStringLiteral("次長")));
    EXPECT_EQ(rs.text(QStringLiteral("Code")), QStringLiteral("02"));

    // A failed search leaves the cursor at eof, hence the moveFirst before the next one.
    EXPECT_FALSE(rs.findValue(QStringLiteral("Code"), QStringLiteral("99")));
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    // With false the search begins at the current row and does not go back to the start. All three
    // names end in 長, so it stays on row 0; from row 1, 部長 in row 0 is no longer found.
    EXPECT_TRUE(rs.find([](const db::Recordset& r) { return r.text(1).endsWith(QStringLiteral("長")); }, false));
    EXPECT_EQ(rs.position(), 0);
    rs.moveNext();
    EXPECT_TRUE(rs.find([](const db::Recordset& r) { return r.text(1) == QStringLiteral("部長"); }, false) == false);
}

TEST_F(Recordsets, EditsWriteAtOnceAndKeepTheSnapshotInStep)
{
    // The filter leaves 03 out of this recordset only; the row stays in the table and turns up
    // again in the stored query below.
    db::Recordset rs = conn.openTable(QStringLiteral("役職マスタ"), QStringLiteral("Code <> ?"), {QStringLiteral("03")},
                                      QStringLiteral("Code"));
    ASSERT_TRUE(rs.editable());
    EXPECT_EQ(codes(rs), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));

    rs.addNew({{QStringLiteral("Code"), QStringLiteral("04")}, {QStringLiteral("名称"), QStringLiteral("係長")}});
    EXPECT_EQ(rs.text(QStringLiteral("名称")), QStringLiteral("係長"));
    // The added row becomes the current one, placed after the two loaded rows at index 2.
    EXPECT_EQ(rs.position(), 2);

    rs.moveFirst();
    rs.update({{QStringLiteral("名称"), QStringLiteral("本部長")}});
    EXPECT_EQ(rs.text(QStringLiteral("名称")), QStringLiteral("本部長"));
    EXPECT_EQ(codes(rs), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")}));

    // Nothing is saved or committed explicitly before this query, so it shows that addNew and
    // update write straight to the table.
    const db::Recordset stored = conn.query(QStringLiteral("SELECT Code, 名称 FROM 役職マスタ ORDER BY Code"));
    EXPECT_EQ(codes(stored),
              (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}));
    EXPECT_EQ(stored.value(0, 1).toString(), QStringLiteral("本部長"));
    EXPECT_EQ(stored.value(3, 1).toString(), QStringLiteral("係長"));

    EXPECT_THROW(rs.update({{QStringLiteral("ない"), 1}}), db::DbError);
    // Rows from query are read-only even for a plain SELECT on one table; openTable gives the
    // editable kind.
    db::Recordset snapshot = conn.query(QStringLiteral("SELECT * FROM 役職マスタ"));
    EXPECT_FALSE(snapshot.editable());
    EXPECT_THROW(snapshot.update({{QStringLiteral("名称"), QStringLiteral("部長")}}), db::DbError);
}

TEST_F(Recordsets, TableModelForGridsListsAndCombos)
{
    db::RecordsetModel model(
        conn.query(QStringLiteral("SELECT Code, 名称, '2020-04-01' AS 日付 FROM 役職マスタ ORDER BY Code")));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    // One header for three columns: the others fall back to their column names.
    model.setHeaders({QStringLiteral("コード")});
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("コード"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
    // The formatter changes the display role alone: 2020-04-01 shows as 2020/4/1, while the edit
    // role still gives the stored text.
    model.setDisplay(2, db::dates::slash);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("2020/4/1"));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), QStringLiteral("2020-04-01"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("次長"));

    model.setBoundColumn(QStringLiteral("Code"));
    EXPECT_EQ(model.boundValue(2).toString(), QStringLiteral("03"));
    // Row -1, Qt's usual index for no selection, gives a null value, and a value not found gives
    // -1 in return.
    EXPECT_TRUE(model.boundValue(-1).isNull());
    EXPECT_EQ(model.rowOfBoundValue(QStringLiteral("02")), 1);
    EXPECT_EQ(model.rowOfBoundValue(QStringLiteral("99")), -1);
}

} // namespace
