// Re-pointing and refreshing the links of an evaluation file, one group a pass.
#include "tests/platform/db/DbTestFiles.h"

#include <QFile>

using dbtest::groupTables;
using dbtest::LinkedCompany;

namespace {

// Checks db::refreshLinks on a fixture company whose evaluation file holds linked tables in three
// groups, each with its own target file. A pass takes the given tables in list order, stores a new
// connect string for each one that needs it, and stops at the first that fails. The tests
// therefore compare the returned result with the Connect values read back through connectOf. The
// last test exercises the path parser connectStringPath by itself, without any files.
QString missingTable(const QString& file, const QString& table)
{
    return table + QStringLiteral(" : リンク先のファイル '") + file + QStringLiteral("' にテーブル '") + table +
           QStringLiteral("' がありません。");
}

TEST(LinkRefresh, TargetWithoutATableStopsThePassAtThatTable)
{
    const QString lacking = QStringLiteral("Cコンピテンシー");
    // The competency file is built without this table, so the pass gets through two good tables
    // before it meets the failing one.
    LinkedCompany company({lacking});
    const QString target = company.files.competency();

    const db::LinkRefreshResult result =
        db::refreshLinks(company.files.evaluation(), target, groupTables(schema::competencyLinkGroup()));

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorText, missingTable(target, lacking));
    const QString fresh = db::linkConnectString(target);
    const QString old = db::linkConnectString(dbtest::oldTarget());
    // Tables before the failure keep their new link; the failing one and the
    // rest of the pass are untouched, and so are the other groups.
    EXPECT_EQ(company.connectOf(QStringLiteral("C分野")), fresh);
    EXPECT_EQ(company.connectOf(QStringLiteral("C行動基準")), fresh);
    for (const QString& table : {lacking, QStringLiteral("CCC"), QStringLiteral("BBB")})
        EXPECT_EQ(company.connectOf(table), old) << table.toStdString();
    // The pass was given the competency tables alone, so a new link here would mean it had written
    // to rows outside its list.
    for (const schema::LinkGroup* other : {&schema::viewpointLinkGroup(), &schema::basicLinkGroup()}) {
        for (const QString& table : groupTables(*other))
            EXPECT_EQ(company.connectOf(table), old) << table.toStdString();
    }
}

TEST(LinkRefresh, ThreePassesPointEachGroupAtItsOwnFile)
{
    LinkedCompany company;
    company.refreshAll();

    const std::pair<QString, const schema::LinkGroup*> expected[] = {
        {company.files.competency(), &schema::competencyLinkGroup()},
        {company.files.viewpoint(), &schema::viewpointLinkGroup()},
        {company.files.basic(), &schema::basicLinkGroup()},
    };
    // Each table is compared with its own group's file, so a pass that used another group's
    // target, or overwrote an earlier pass, shows up as a mismatch.
    for (const auto& [file, group] : expected) {
        for (const QString& table : groupTables(*group))
            EXPECT_EQ(company.connectOf(table), db::linkConnectString(file)) << table.toStdString();
    }
}

TEST(LinkRefresh, FailuresNameTheFirstFailingTable)
{
    LinkedCompany company;
    const QString missingFile = company.files.folderPath + QStringLiteral("/ないdb.mdb");
    // With the wrong file as target the pass stops at the start of its list, so the message must
    // carry the group's first table.
    const QString firstBasic = groupTables(schema::basicLinkGroup()).first();
    struct Case {
        const char* what;
        QString target;
        const schema::LinkGroup* group;
        QString errorText;
    };
    // A target that does not exist is reported as a missing file, not as a missing table. Every
    // table would fail there, so the one named is simply the first in the list.
    const Case cases[] = {
        {"missing file", missingFile, &schema::competencyLinkGroup(),
         QStringLiteral("C分野 : リンク先のファイル '") + missingFile + QStringLiteral("' が見つかりません。")},
        {"basic pass aimed at the competency file", company.files.competency(), &schema::basicLinkGroup(),
         missingTable(company.files.competency(), firstBasic)},
    };
    for (const Case& c : cases) {
        const db::LinkRefreshResult result =
            db::refreshLinks(company.files.evaluation(), c.target, groupTables(*c.group));
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.errorText, c.errorText) << c.what;
    }
}

TEST(LinkRefresh, ConnectStringsOfOtherFormsAndEmptyRows)
{
    LinkedCompany company;
    {
        // The block closes this connection before refreshLinks works on the same file.
        db::Database evaluation(company.files.evaluation());
        const QString accessForm = QStringLiteral("MS Access;DATABASE=") + dbtest::oldTarget();
        evaluation.execute(QStringLiteral("UPDATE MSysLinks SET Connect = ? WHERE Name = ?"),
                           {accessForm, QStringLiteral("H着眼点分類大")});
        // Another form pointing at the right file: kept, still refreshed.
        evaluation.execute(
            QStringLiteral("UPDATE MSysLinks SET Connect = ? WHERE Name = ?"),
            {QStringLiteral("Other;DATABASE=") + company.files.viewpoint(), QStringLiteral("H着眼点分類小")});
        // A row that links nothing is passed over.
        evaluation.execute(QStringLiteral("UPDATE MSysLinks SET Connect = '' WHERE Name = ?"),
                           {QStringLiteral("H着眼点ディクショナリ")});
    }
    const QStringList viewpoint = groupTables(schema::viewpointLinkGroup());
    const db::LinkRefreshResult ok = db::refreshLinks(company.files.evaluation(), company.files.viewpoint(), viewpoint);
    EXPECT_TRUE(ok.ok) << ok.errorText.toStdString();
    // This row's path was the old target, so its whole string was replaced and the "MS Access"
    // prefix is gone. The next row already named the right file and keeps its "Other" prefix.
    EXPECT_EQ(company.connectOf(QStringLiteral("H着眼点分類大")), db::linkConnectString(company.files.viewpoint()));
    EXPECT_EQ(company.connectOf(QStringLiteral("H着眼点分類小")),
              QStringLiteral("Other;DATABASE=") + company.files.viewpoint());
    // A null and an empty QString compare equal, so this matches the stored ''.
    EXPECT_EQ(company.connectOf(QStringLiteral("H着眼点ディクショナリ")), QString());

    {
        db::Database evaluation(company.files.evaluation());
        // Unlike the empty string, which is skipped, a connect string that has text but no
        // DATABASE= part makes the pass fail.
        evaluation.execute(QStringLiteral("UPDATE MSysLinks SET Connect = 'ODBC;DSN=人事' WHERE Name = ?"),
                           {QStringLiteral("H着眼点分類大")});
    }
    const db::LinkRefreshResult failed =
        db::refreshLinks(company.files.evaluation(), company.files.viewpoint(), viewpoint);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.errorText,
              QStringLiteral("H着眼点分類大 : 接続文字列 'ODBC;DSN=人事' にリンク先のファイルが指定されていません。"));
    // The failing row keeps its string, so the link can still be inspected after the error.
    EXPECT_EQ(company.connectOf(QStringLiteral("H着眼点分類大")), QStringLiteral("ODBC;DSN=人事"));
}

TEST(LinkRefresh, ConnectStringPath)
{
    // A semicolon inside a folder name does not end the path: ";DATABASE=/a;b/c.mdb;PWD=..." must
    // give "/a;b/c.mdb", where a cut at the first semicolon after the path's start would give
    // "/a". Without a DATABASE= part the result is empty.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(";DATABASE=/data/A社/A社基本db.mdb;PWD=wisperunb;"), QStringLiteral("/data/A社/A社基本db.mdb")},
        {QStringLiteral("MS Access;DATABASE=/x/y.mdb"), QStringLiteral("/x/y.mdb")},
        {QStringLiteral(";DATABASE=/a;b/c.mdb;PWD=wisperunb;"), QStringLiteral("/a;b/c.mdb")},
        {QStringLiteral("ODBC;DSN=x"), QString()},
        {QString(), QString()},
    };
    for (const auto& [connect, path] : cases)
        EXPECT_EQ(db::connectStringPath(connect), path) << connect.toStdString();
}

} // namespace
