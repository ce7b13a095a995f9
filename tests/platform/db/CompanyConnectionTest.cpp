// The one connection of a company: linked tables by plain names, refusals,
// and transactions that span the company's files.
#include "platform/base/FileMark.h"
#include "platform/db/Statement.h"
#include "platform/db/WriteLock.h"
#include "tests/platform/db/DbTestFiles.h"

#include <QFileInfo>

#include <sys/stat.h>

using dbtest::LinkedCompany;

namespace {

// A refreshed company with a wage file holding one table.
class OpenCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        company.refreshAll();
        dbtest::addTables(company.files.wage(), {QStringLiteral("C従前賃金")});
    }

    int rowsIn(const QString& file, const QString& table) const
    {
        db::Database f(file);
        return f.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
    }

    // One row in a table of each of three files.
    void writeThreeFiles(db::CompanyConnection& conn)
    {
        conn.execute(QStringLiteral("INSERT INTO C分野 (Code, 名称) VALUES (?, ?)"),
                     {QStringLiteral("01"), QStringLiteral("分野")});
        conn.execute(QStringLiteral("INSERT INTO 役職マスタ (Code, 名称) VALUES (?, ?)"),
                     {QStringLiteral("01"), QStringLiteral("部長")});
        conn.execute(QStringLiteral("INSERT INTO wage.C従前賃金 (Code, 名称) VALUES (?, ?)"),
                     {QStringLiteral("01"), QStringLiteral("基本給")});
    }

    void expectRows(int n)
    {
        EXPECT_EQ(rowsIn(company.files.competency(), QStringLiteral("C分野")), n);
        EXPECT_EQ(rowsIn(company.files.basic(), QStringLiteral("役職マスタ")), n);
        EXPECT_EQ(rowsIn(company.files.wage(), QStringLiteral("C従前賃金")), n);
    }

    LinkedCompany company;
};

TEST_F(OpenCompany, SeesLinkedLocalAndWageTables)
{
    db::CompanyConnection conn;
    conn.open(company.files);
    EXPECT_TRUE(conn.isOpen());
    EXPECT_TRUE(conn.hasWage());
    EXPECT_FALSE(conn.hasBonus());
    for (const char* table : {"H評価入力", "Ｈ評価実績", "H着眼点分類大", "BBB", "C従前賃金", "wage.C従前賃金"})
        EXPECT_TRUE(conn.tableExists(QString::fromUtf8(table))) << table;
    EXPECT_FALSE(conn.tableExists(QStringLiteral("Kaisyamei")));
    EXPECT_FALSE(conn.tableExists(QStringLiteral("bonus.C従前賃金")));
    EXPECT_EQ(conn.scalar(QStringLiteral("SELECT count(*) FROM Ｈ評価実績")).toInt(), 0);

    db::Recordset wage = conn.openTable(QStringLiteral("wage.C従前賃金"));
    wage.addNew({{QStringLiteral("Code"), QStringLiteral("01")}});
    EXPECT_EQ(rowsIn(company.files.wage(), QStringLiteral("C従前賃金")), 1);
}

TEST(CompanyConnection, RefusesBrokenLinks)
{
    using Files = db::CompanyFileSet;
    struct Case {
        const char* what;
        std::function<void(const Files&)> spoil;
        QString inDescription;
    };
    const Case cases[] = {
        {"linked name also local", [](const Files& f) { dbtest::addTables(f.evaluation(), {QStringLiteral("C分野")}); },
         QStringLiteral("リンク テーブル 'C分野' と同じ名前のテーブル")},
        {"linked table missing from its file",
         [](const Files& f) { db::Database(f.competency()).execute(QStringLiteral("DROP TABLE BBB")); },
         QStringLiteral("にテーブル 'BBB' がありません。")},
        {"linked name also in an earlier file",
         [](const Files& f) { dbtest::addTables(f.competency(), {QStringLiteral("役職マスタ")}); },
         QStringLiteral("'役職マスタ' が")},
        {"evaluation file without a link list",
         [](const Files& f) { db::Database(f.evaluation()).execute(QStringLiteral("DROP TABLE MSysLinks")); },
         QStringLiteral("は会社の評価データベースではありません。")},
        {"linked file emptied", [](const Files& f) { QFile::resize(f.basic(), 0); },
         QStringLiteral("基本db.mdb' はデータベース ファイルではありません。")},
    };
    for (const Case& c : cases) {
        LinkedCompany company;
        company.refreshAll();
        c.spoil(company.files);
        db::CompanyConnection conn;
        try {
            conn.open(company.files);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.description().contains(c.inDescription)) << c.what << ": " << e.what();
        }
        EXPECT_FALSE(conn.isOpen()) << c.what;
    }
}

// A linked file in a folder the user may not enter is told from a missing
// one, both where the company opens and where its links are refreshed.
TEST(CompanyConnection, ALinkedFileBehindAClosedFolderIsToldFromAMissingOne)
{
    LinkedCompany company;
    company.refreshAll();
    const QString folder = QFileInfo(company.files.basic()).absolutePath() + QStringLiteral("/閉じた");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString moved = folder + QStringLiteral("/基本db.mdb");
    ASSERT_TRUE(QFile::rename(company.files.basic(), moved));
    ASSERT_TRUE(db::refreshLinks(company.files.evaluation(), moved, dbtest::groupTables(schema::basicLinkGroup())).ok);
    const QString firstBasic = dbtest::groupTables(schema::basicLinkGroup()).first();
    const auto open = [&] {
        db::CompanyConnection conn;
        conn.open(company.files);
    };
    const auto refresh = [&] {
        const db::LinkRefreshResult result =
            db::refreshLinks(company.files.evaluation(), moved, dbtest::groupTables(schema::basicLinkGroup()));
        if (!result.ok)
            throw db::DbError(result.errorText);
    };
    // The company is open to anyone, the folder of its basic file root's
    // alone against "nobody" and shut to the test's own user otherwise.
    const QString companyFolder = QFileInfo(company.files.evaluation()).absolutePath();
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(companyFolder).absolutePath()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(companyFolder).constData(), 0777), 0);
    for (const QString& file : QDir(companyFolder).entryList(QDir::Files))
        ASSERT_EQ(::chmod(QFile::encodeName(companyFolder + u'/' + file).constData(), 0666), 0);
    const QByteArray closable = QFile::encodeName(folder);
    ASSERT_EQ(::chmod(closable.constData(), ::geteuid() == 0 ? 0700 : 0), 0);
    const QString forbiddenOpen = dbtest::failureAsAUser(open);
    const QString forbiddenRefresh = dbtest::failureAsAUser(refresh);
    ::chmod(closable.constData(), 0777);
    EXPECT_EQ(forbiddenOpen.toStdString(),
              QStringLiteral("リンク テーブル '%1' のリンク先のファイル '%2' を使う権限がありません。")
                  .arg(firstBasic, moved)
                  .toStdString());
    EXPECT_EQ(
        forbiddenRefresh.toStdString(),
        QStringLiteral("%1 : リンク先のファイル '%2' を使う権限がありません。").arg(firstBasic, moved).toStdString());

    ASSERT_TRUE(QFile::remove(moved));
    EXPECT_EQ(dbtest::failureAsAUser(open).toStdString(),
              QStringLiteral("リンク テーブル '%1' のリンク先のファイル '%2' が見つかりません。")
                  .arg(firstBasic, moved)
                  .toStdString());
    EXPECT_EQ(dbtest::failureAsAUser(refresh).toStdString(),
              QStringLiteral("%1 : リンク先のファイル '%2' が見つかりません。").arg(firstBasic, moved).toStdString());
}

// While it is open, the connection marks its files as in use, so that another
// copy of the program does not replace them; it refuses a file that another
// copy is replacing, whose replacement it would miss.
TEST_F(OpenCompany, ItsFilesAreMarkedInUseAndAFileBeingReplacedIsRefused)
{
    using filemark::Mark;
    const QStringList files = {company.files.evaluation(), company.files.basic(), company.files.competency(),
                               company.files.viewpoint(), company.files.wage()};
    db::CompanyConnection conn;
    {
        Mark replacing;
        ASSERT_EQ(Mark::take(company.files.basic(), Mark::Sole, replacing), 0);
        try {
            conn.open(company.files);
            ADD_FAILURE() << "opened a file being replaced";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("データベース ファイル '%1' は他のプログラムが最適化しています。"
                                                      "しばらくしてからやり直してください。")
                                           .arg(company.files.basic()));
        }
        EXPECT_FALSE(conn.isOpen());
    }
    conn.open(company.files);
    Mark sole;
    for (const QString& file : files)
        EXPECT_EQ(Mark::take(file, Mark::Sole, sole), Mark::kTakenElsewhere) << file.toStdString();
    conn.close();
    for (const QString& file : files)
        EXPECT_EQ(Mark::take(file, Mark::Sole, sole), 0) << file.toStdString();
}

TEST_F(OpenCompany, TransactionOverAttachedFilesIsAtomic)
{
    db::CompanyConnection conn;
    conn.open(company.files);

    conn.begin();
    writeThreeFiles(conn);
    EXPECT_THROW(conn.begin(), db::DbError);
    conn.rollback();
    EXPECT_FALSE(conn.inTransaction());
    expectRows(0);

    EXPECT_THROW(db::inTransaction(conn,
                                   [&] {
                                       writeThreeFiles(conn);
                                       conn.execute(QStringLiteral("INSERT INTO ないテーブル VALUES (1)"));
                                   }),
                 db::DbError);
    EXPECT_FALSE(conn.inTransaction());
    expectRows(0);

    db::inTransaction(conn, [&] { writeThreeFiles(conn); });
    expectRows(1);
}

// A file's write lock is taken by its table; a file that lacks the table
// (an older or damaged company's) is told in words, the transaction kept.
TEST_F(OpenCompany, AFilesWriteLockIsTakenByItsTableAndAMissingTableIsToldInWords)
{
    db::CompanyConnection conn;
    conn.open(company.files);
    db::inTransaction(conn, [&] {
        db::lockForWriting(conn, QStringLiteral("C従前賃金"), QStringLiteral("wage"));
        db::lockForWriting(conn, QStringLiteral("役職マスタ"));
        for (const auto& [schema, shown] : {std::pair{QStringLiteral("wage"), QStringLiteral("wage.\"ないテーブル\"")},
                                            std::pair{QString(), QStringLiteral("\"ないテーブル\"")}}) {
            try {
                db::lockForWriting(conn, QStringLiteral("ないテーブル"), schema);
                ADD_FAILURE() << "a missing table was locked";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.description(), QStringLiteral("テーブル '%1' が見つかりません。").arg(shown));
            }
        }
        EXPECT_TRUE(conn.inTransaction());
    });
}

// Every file keeps a rollback journal (an atomic commit across files needs
// it); every file and the connection's work tables have the chosen page cache.
TEST_F(OpenCompany, EveryFileHasARollbackJournalAndTheChosenCache)
{
    db::CompanyConnection conn;
    conn.open(company.files);
    const db::Recordset schemas = conn.query(QStringLiteral("PRAGMA database_list"));
    ASSERT_GE(schemas.recordCount(), 4);
    for (int i = 0; i < schemas.recordCount(); ++i) {
        const QString schema = db::detail::quoteIdentifier(schemas.value(i, 1).toString());
        if (schema != QStringLiteral("\"temp\"")) {
            EXPECT_EQ(conn.scalar(QStringLiteral("PRAGMA %1.journal_mode").arg(schema)).toString(),
                      QStringLiteral("delete"))
                << schema.toStdString();
        }
        EXPECT_EQ(conn.scalar(QStringLiteral("PRAGMA %1.cache_size").arg(schema)).toInt(), -db::detail::kPageCacheKiB)
            << schema.toStdString();
    }
}

// A statement prepared once writes row after row with new values, in and out
// of a transaction; a run with the wrong number of values is refused and the
// next one still runs.
TEST_F(OpenCompany, ARepeatedStatementRunsOnceForEachSetOfValues)
{
    db::CompanyConnection conn;
    conn.open(company.files);
    db::RepeatedStatement insert(conn, QStringLiteral("INSERT INTO 役職マスタ (Code, 名称) VALUES (?, ?)"));
    EXPECT_EQ(insert.run({QStringLiteral("01"), QStringLiteral("部長")}), 1);
    EXPECT_THROW(insert.run({QStringLiteral("02")}), db::DbError);
    EXPECT_THROW(db::inTransaction(conn,
                                   [&] {
                                       insert.run({QStringLiteral("02"), QStringLiteral("課長")});
                                       throw db::DbError(QStringLiteral("中断"));
                                   }),
                 db::DbError);
    db::inTransaction(conn, [&] { insert.run({QStringLiteral("03"), QStringLiteral("係長")}); });
    EXPECT_EQ(conn.scalar(QStringLiteral(
                              "SELECT group_concat(Code || 名称, ',') FROM (SELECT * FROM 役職マスタ ORDER BY Code)"))
                  .toString(),
              QStringLiteral("01部長,03係長"));
}

// Named placeholders take their values by name, one name standing for all
// its places; a placeholder without a value, a value without a placeholder
// and a bare "?" are refused before anything is written.
TEST_F(OpenCompany, ARepeatedStatementBindsNamedPlaceholdersByName)
{
    db::CompanyConnection conn;
    conn.open(company.files);
    db::RepeatedStatement insert(conn,
                                 QStringLiteral("INSERT INTO 役職マスタ (Code, 名称) VALUES (:code, :name || :code)"));
    EXPECT_EQ(insert.runNamed(
                  {{QStringLiteral("name"), QStringLiteral("部長")}, {QStringLiteral("code"), QStringLiteral("01")}}),
              1);
    EXPECT_THROW(insert.runNamed({{QStringLiteral("code"), QStringLiteral("02")}}), db::DbError);
    EXPECT_THROW(insert.runNamed({{QStringLiteral("code"), QStringLiteral("03")},
                                  {QStringLiteral("name"), QStringLiteral("課長")},
                                  {QStringLiteral("date"), QStringLiteral("2025-04-01")}}),
                 db::DbError);
    db::RepeatedStatement bare(conn, QStringLiteral("INSERT INTO 役職マスタ (Code, 名称) VALUES (:code, ?)"));
    EXPECT_THROW(bare.runNamed({{QStringLiteral("code"), QStringLiteral("04")}}), db::DbError);
    EXPECT_EQ(conn.scalar(QStringLiteral(
                              "SELECT group_concat(Code || 名称, ',') FROM (SELECT * FROM 役職マスタ ORDER BY Code)"))
                  .toString(),
              QStringLiteral("01部長01"));
}

// The wage and bonus files are not needed to open a company: one that is no
// database is left out, and only work that writes into it is refused.
TEST_F(OpenCompany, AWageOrBonusFileThatIsNoDatabaseIsLeftOut)
{
    const struct {
        const char* what;
        QString file;
        QString named;
    } cases[] = {
        {"wage", company.files.wage(), QStringLiteral("賃金のデータベース ファイルを使えません。")},
        {"bonus", company.files.bonus(), QStringLiteral("賞与のデータベース ファイルを使えません。")},
    };
    for (const auto& c : cases) {
        QFile::remove(company.files.wage());
        QFile::remove(company.files.bonus());
        const QByteArray garbage(2048, '\x5a');
        dbtest::writeBytes(c.file, garbage);
        db::CompanyConnection conn;
        ASSERT_NO_THROW(conn.open(company.files)) << c.what;
        EXPECT_FALSE(conn.hasWage()) << c.what;
        EXPECT_FALSE(conn.hasBonus()) << c.what;
        try {
            conn.checkOptionalFiles();
            ADD_FAILURE() << c.what << ": the damaged file passed";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.description().startsWith(c.named + u'\n')) << e.what();
            EXPECT_TRUE(e.description().contains(QStringLiteral("はデータベース ファイルではありません。")))
                << e.what();
        }
        // Work on the files the company needs goes on.
        db::inTransaction(conn, [&] {
            conn.execute(QStringLiteral("INSERT INTO 役職マスタ (Code, 名称) VALUES (?, ?)"),
                         {QStringLiteral("01"), QStringLiteral("部長")});
        });
        EXPECT_EQ(rowsIn(company.files.basic(), QStringLiteral("役職マスタ")), 1);
        conn.execute(QStringLiteral("DELETE FROM 役職マスタ"));
        EXPECT_EQ(dbtest::bytesOf(c.file), garbage) << c.what;

        // Mended, it joins the next transaction.
        QFile::remove(c.file);
        dbtest::addTables(c.file, {QStringLiteral("S係数社員区分")});
        conn.begin();
        EXPECT_NO_THROW(conn.checkOptionalFiles()) << c.what;
        conn.rollback();
        EXPECT_TRUE(c.file == company.files.wage() ? conn.hasWage() : conn.hasBonus()) << c.what;
    }
}

TEST_F(OpenCompany, ABonusFileThatAppearsLaterJoinsTheNextTransaction)
{
    db::CompanyConnection conn;
    conn.open(company.files);
    ASSERT_FALSE(conn.hasBonus());
    dbtest::addTables(company.files.bonus(), {QStringLiteral("S係数社員区分")});

    conn.begin();
    EXPECT_TRUE(conn.hasBonus());
    conn.execute(QStringLiteral("INSERT INTO bonus.S係数社員区分 (Code, 名称) VALUES (?, ?)"),
                 {QStringLiteral("01"), QStringLiteral("係数")});
    writeThreeFiles(conn);
    conn.rollback();
    expectRows(0);
    EXPECT_EQ(rowsIn(company.files.bonus(), QStringLiteral("S係数社員区分")), 0);
}

} // namespace
