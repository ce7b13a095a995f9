// Compaction of a company's files through a work file that replaces each file
// in one rename.
#include "company/Compactor.h"
#include "tests/common/ShellFixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

using company::Compactor;

class CompactorTest : public shelltest::ShellFixture {
protected:
    static int employees(const QString& basicFile)
    {
        db::Database file(basicFile);
        return file.scalar(QStringLiteral("select count(*) from 履歴書テーブル")).toInt();
    }
    static QString success(const QString& path) { return path + QStringLiteral("の最適化に成功しました。"); }
};

TEST_F(CompactorTest, ALeftoverWorkFileStopsOnlyItsOwnFile)
{
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事")));
    const QString leftover = files.evaluation() + QStringLiteral("wk");
    {
        QFile work(leftover);
        ASSERT_TRUE(work.open(QIODevice::WriteOnly));
        work.write("left over");
    }
    const qint64 evaluationSize = QFileInfo(files.evaluation()).size();
    const int before = employees(files.basic());
    {
        db::Database basic(files.basic());
        basic.execute(QStringLiteral("CREATE TABLE 詰め物 (x TEXT)"));
        basic.execute(QStringLiteral("INSERT INTO 詰め物 SELECT hex(randomblob(20000)) FROM 履歴書テーブル"));
        basic.execute(QStringLiteral("DROP TABLE 詰め物"));
    }
    const qint64 basicSize = QFileInfo(files.basic()).size();

    EXPECT_TRUE(Compactor::CompactCompanyFiles(QStringLiteral("テスト商事")));

    const QStringList expected = {
        QStringLiteral("『テスト商事』を最適化します。"),
        success(files.basic()),
        success(files.wage()),
        leftover + QStringLiteral(" (ﾜｰｸﾌｧｲﾙ) があるので処理できません。"),
        success(files.bonus()),
        success(files.viewpoint()),
        success(files.competency()),
    };
    EXPECT_EQ(messages.texts(), expected);
    EXPECT_EQ(messages.calls().at(3).title, QStringLiteral("処理の中止"));
    EXPECT_EQ(messages.calls().at(3).icon, ui::Icon::Critical);
    // The stopped file and its work file are as they were; the others are
    // smaller or equal, hold their rows and leave no work file behind.
    EXPECT_EQ(QFileInfo(files.evaluation()).size(), evaluationSize);
    EXPECT_EQ(QFileInfo(leftover).size(), 9);
    EXPECT_LT(QFileInfo(files.basic()).size(), basicSize);
    EXPECT_EQ(employees(files.basic()), before);
    EXPECT_FALSE(QFileInfo::exists(files.basic() + QStringLiteral("wk")));
}

TEST_F(CompactorTest, OnlyTheFilesPresentAreCompacted)
{
    const db::CompanyFileSet files =
        db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("小さな会社"), false));
    EXPECT_EQ(Compactor::companyFiles(QStringLiteral("小さな会社")),
              QStringList({files.basic(), files.evaluation(), files.viewpoint(), files.competency()}));
}

TEST_F(CompactorTest, TheOpenCompanyIsClosedBeforeItsFilesAreCompacted)
{
    makeCompany(QStringLiteral("テスト商事"));
    openCompany(QStringLiteral("テスト商事"));

    messages.answer({ui::Answer::No});
    EXPECT_FALSE(Compactor::CompactCompanyFiles(QStringLiteral("テスト商事")));
    EXPECT_EQ(messages.last().text, QStringLiteral("『テスト商事』は現在使用中ですが、閉じて最適化しますか？"));
    EXPECT_TRUE(shell::companyConnection().isOpen());
    EXPECT_EQ(messages.count(), 1);

    EXPECT_TRUE(Compactor::CompactCompanyFiles(QStringLiteral("テスト商事")));
    EXPECT_FALSE(shell::companyConnection().isOpen());
    EXPECT_FALSE(shell::CompanyOpenTest());
    EXPECT_EQ(messages.count(), 2 + 6);
}

TEST_F(CompactorTest, NoChoiceCompactsNothing)
{
    EXPECT_FALSE(Compactor::CompactCompanyFiles(QString()));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("最適化するデータを指定してください。"),
                        QStringLiteral("データ最適化の確認"), ui::Icon::None);
}

TEST_F(CompactorTest, AFileThatIsNoDatabaseFailsAndStaysAsItWas)
{
    const QString path = shell::dataFolder() + QStringLiteral("/壊れたdb.mdb");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const company::CompactionOutcome outcome = Compactor::compactFile(path);
    EXPECT_EQ(outcome.kind, company::CompactionOutcome::Failed);
    EXPECT_EQ(QFileInfo(path).size(), 4096);
    EXPECT_FALSE(QFileInfo::exists(outcome.workFile()));
}

} // namespace
