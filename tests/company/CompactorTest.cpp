// Compaction of a company's files through a work file that replaces each file
// in one rename.
#include "company/Compactor.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/FileMode.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using company::CompactionOutcome;
using company::Compactor;

// The tests give the compactor real database files in a scratch company and judge it by three
// things: the messages recorded during compactCompanyFiles, the CompactionOutcome that compactFile
// returns, and the state of the files on disk (size, mode, owner, inode, rows).
class CompactorTest : public shelltest::ShellFixture {
protected:
    // The connection lives only for this one count. That matters before a compaction, because a
    // file still open elsewhere fails with the "in use" message.
    static int employees(const QString& basicFile)
    {
        db::Database file(basicFile);
        return file.scalar(QStringLiteral("select count(*) from 履歴書テーブル")).toInt();
    }
    static QString success(const QString& path) { return path + QStringLiteral("の最適化に成功しました。"); }
    // Renaming a rebuilt file over the path gives the path another inode, while writing in place
    // keeps it. Equal numbers before and after therefore show that the file was not replaced.
    static ino_t inodeOf(const QString& path)
    {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_ino;
    }
};

TEST_F(CompactorTest, AStaleWorkFileIsRemovedAndEveryFileIsCompacted)
{
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事")));
    // What a compaction killed before its first page leaves behind.
    const QString leftover = files.evaluation() + QStringLiteral("wk");
    {
        // The work file's name is the full file name with "wk" appended, so it lies in the same
        // folder as the file it will replace. The inner block closes this handle before the
        // compaction starts.
        QFile work(leftover);
        ASSERT_TRUE(work.open(QIODevice::WriteOnly));
        work.write("left over");
    }
    const int before = employees(files.basic());
    {
        // Each employee row adds 40000 hex characters, and dropping the table leaves those pages
        // in the file as free pages, which SQLite does not give back by default. Without them the
        // file might have nothing to lose and the strict size check below would prove nothing.
        db::Database basic(files.basic());
        basic.execute(QStringLiteral("CREATE TABLE 詰め物 (x TEXT)"));
        basic.execute(QStringLiteral("INSERT INTO 詰め物 SELECT hex(randomblob(20000)) FROM 履歴書テーブル"));
        basic.execute(QStringLiteral("DROP TABLE 詰め物"));
    }
    // Taken after the drop, so the size still includes the free pages.
    const qint64 basicSize = QFileInfo(files.basic()).size();

    EXPECT_TRUE(Compactor::compactCompanyFiles(QStringLiteral("テスト商事")));

    // Message 0 is the question, then comes one result for each file in this fixed order. Other
    // tests index by it: evaluation is message 3, bonus 4, viewpoint 5 and competency 6. Comparing
    // the whole list also shows that removing the stale work file is not announced.
    const QStringList expected = {
        QStringLiteral("『テスト商事』を最適化します。"),
        success(files.basic()),
        success(files.wage()),
        success(files.evaluation()),
        success(files.bonus()),
        success(files.viewpoint()),
        success(files.competency()),
    };
    EXPECT_EQ(messages.texts(), expected);
    // Each file is smaller or equal, holds its rows and leaves no work file.
    EXPECT_LT(QFileInfo(files.basic()).size(), basicSize);
    EXPECT_EQ(employees(files.basic()), before);
    for (const QString& path : Compactor::companyFiles(QStringLiteral("テスト商事")))
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("wk"))) << path.toStdString();
    // This is the file that had the leftover beside it. Rows in MSysLinks show that it holds real
    // content and not the leftover's bytes.
    db::Database evaluation(files.evaluation());
    EXPECT_GT(evaluation.scalar(QStringLiteral("select count(*) from MSysLinks")).toInt(), 0);
}

// The progress window's bar follows the rebuilt file as it grows towards the
// bytes the file holds in use (the last pages, up to the connection's page
// cache, reach the file as the rebuilding ends).
TEST_F(CompactorTest, AFilesProgressIsToldAsItsRebuiltFileGrows)
{
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事")));
    {
        db::Database basic(files.basic());
        basic.execute(QStringLiteral("CREATE TABLE 詰め物 (x BLOB)"));
        // 150000 rows of 200 bytes make about 30 MB. The table is kept, unlike in the test above,
        // so these bytes are in use and have to be written to the rebuilt file, which takes long
        // enough for several reports.
        basic.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                                     "INSERT INTO 詰め物 (x) SELECT randomblob(200) FROM n"));
    }
    QList<int> told;
    const CompactionOutcome outcome =
        Compactor::compactFile(files.basic(), [&](int permille) { told.append(permille); });

    ASSERT_EQ(outcome.kind, CompactionOutcome::Compacted) << outcome.reason.toStdString();
    // This has to stop the test when it fails, since told.last() below needs a list that is not
    // empty.
    ASSERT_GE(told.size(), 5);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // Sorted order alone would accept repeats such as 100, 350, 350. With no equal neighbours
    // either, each report must be larger than the one before.
    EXPECT_EQ(std::adjacent_find(told.begin(), told.end()), told.end());
    EXPECT_GE(told.last(), 500);
    // The callback stops short of the full value even when the file is compacted, so a caller
    // learns of completion from the outcome and not from a last report of kPermille.
    EXPECT_LT(told.last(), Compactor::kPermille);
}

TEST_F(CompactorTest, AWorkFileThatCannotBeRemovedStopsOnlyItsOwnFile)
{
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事")));
    // A folder in the work file's place, with something in it.
    const QString blocked = files.evaluation() + QStringLiteral("wk");
    // A directory that is not empty can be removed neither by unlink nor by rmdir, so the work
    // file's name stays taken.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/中身")));
    const qint64 evaluationSize = QFileInfo(files.evaluation()).size();

    // True means that the run was carried out, not that each file succeeded: here evaluation is
    // left out and the result is still true.
    EXPECT_TRUE(Compactor::compactCompanyFiles(QStringLiteral("テスト商事")));

    ASSERT_EQ(messages.count(), 7);
    EXPECT_EQ(messages.texts().at(3), blocked + QStringLiteral(" (ﾜｰｸﾌｧｲﾙ) があるので処理できません。"));
    EXPECT_EQ(messages.calls().at(3).title, QStringLiteral("処理の中止"));
    EXPECT_EQ(messages.calls().at(3).icon, ui::Icon::Critical);
    EXPECT_EQ(messages.texts().at(4), success(files.bonus()));
    EXPECT_EQ(QFileInfo(files.evaluation()).size(), evaluationSize);
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/中身")).isDir());
}

TEST_F(CompactorTest, CompactedFilesAreOwnerOnly)
{
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事")));
    // A file of an older program, readable by everyone.
    ASSERT_EQ(::chmod(QFile::encodeName(files.basic()).constData(), 0644), 0);
    // Under 022 a file created with the usual 0666 would become 0644, so the 0600 expected below
    // cannot come from the umask. The mask belongs to the whole process and is put back right
    // after the call.
    const mode_t old = ::umask(022);
    const company::CompactionOutcome outcome = Compactor::compactFile(files.basic());
    ::umask(old);
    EXPECT_EQ(outcome.kind, company::CompactionOutcome::Compacted);
    EXPECT_EQ(testsupport::fileMode(files.basic()), mode_t(0600));
}

// Clerks of one group share a company in a folder set up for the group (its
// files take the folder's group): a compacted file keeps what the original
// gave the group, so that the other clerks can still open the company.
TEST_F(CompactorTest, InAFolderTheGroupSharesTheCompactedFileKeepsTheGroupsRights)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(folder);
    // The leading 2 is the set-group-ID bit, which makes new files take the folder's group. With
    // it and group write on the folder, the file keeps its owner and group bits and loses those of
    // others: 0664 becomes 0660. If either is absent, the group bits go too: 0660 becomes 0600.
    const struct {
        mode_t folder;
        mode_t file;
        mode_t compacted;
    } cases[] = {
        {02770, 0660, 0660}, {02770, 0640, 0640}, {02770, 0664, 0660}, // never to others
        {0770, 0660, 0600},                                            // its files would not take the folder's group
        {02750, 0660, 0600},                                           // the group may not write into it
    };
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folder), 0);
        // Set anew in each round, because the compaction before has left its own mode on the file.
        ASSERT_EQ(::chmod(QFile::encodeName(files.basic()).constData(), c.file), 0);
        const company::CompactionOutcome outcome = Compactor::compactFile(files.basic());
        EXPECT_EQ(outcome.kind, company::CompactionOutcome::Compacted) << outcome.reason.toStdString();
        EXPECT_EQ(testsupport::fileMode(files.basic()), c.compacted) << std::oct << c.folder << ' ' << c.file;
    }
}

// Clerks of the group compact the company one after the other: a clerk may
// not give a file to another, so the compacted file is the compacting clerk's,
// and the others go on using it through the group.
TEST_F(CompactorTest, ClerksOfTheGroupCompactTheFilesOneAfterTheOther)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser acts as two clerks";
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(folder);
    const int before = employees(files.basic());
    const testsupport::OrdinaryUser clerk(shell::programFolder());
    ASSERT_TRUE(clerk.acting());
    // To reach the file, the other clerk needs search rights on the folders leading to it, and to
    // replace it by a rename, write rights in the company's folder. Mode 02770 gives both through
    // the group.
    ASSERT_EQ(::chmod(QFile::encodeName(shell::programFolder()).constData(), 02770), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shell::dataFolder()).constData(), 02770), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(files.basic()).constData(), 0660), 0);
    constexpr uid_t kOtherClerk = 1;
    {
        const testsupport::AnotherClerk other(kOtherClerk);
        ASSERT_TRUE(other.acting());
        const company::CompactionOutcome outcome = Compactor::compactFile(files.basic());
        EXPECT_EQ(outcome.kind, company::CompactionOutcome::Compacted) << outcome.reason.toStdString();
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(files.basic()).constData(), &info), 0);
    // The owner changes because the rebuilt file was created by the clerk who compacted. The group
    // and the 0660 stay, and the next step depends on them.
    EXPECT_EQ(info.st_uid, kOtherClerk);
    EXPECT_EQ(info.st_gid, ::getegid());
    EXPECT_EQ(testsupport::fileMode(files.basic()), mode_t(0660));

    // Now the first clerk compacts a file owned by uid 1, which is open to the first clerk only
    // through its group bits.
    const company::CompactionOutcome outcome = Compactor::compactFile(files.basic());

    EXPECT_EQ(outcome.kind, company::CompactionOutcome::Compacted) << outcome.reason.toStdString();
    EXPECT_EQ(testsupport::fileMode(files.basic()), mode_t(0660));
    EXPECT_EQ(employees(files.basic()), before);
}

TEST_F(CompactorTest, OnlyTheFilesPresentAreCompacted)
{
    // With false the company is made without wage and bonus files. The list leaves them out and
    // keeps the order of the rest.
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("小さな会社"), false));
    EXPECT_EQ(Compactor::companyFiles(QStringLiteral("小さな会社")),
              QStringList({files.basic(), files.evaluation(), files.viewpoint(), files.competency()}));
}

TEST_F(CompactorTest, TheOpenCompanyIsClosedBeforeItsFilesAreCompacted)
{
    makeCompany(QStringLiteral("テスト商事"));
    openCompany(QStringLiteral("テスト商事"));

    // Declining the single question must leave the company open and produce no further message.
    messages.answer({ui::Answer::No});
    EXPECT_FALSE(Compactor::compactCompanyFiles(QStringLiteral("テスト商事")));
    EXPECT_EQ(messages.last().text, QStringLiteral("『テスト商事』は現在使用中ですが、閉じて最適化しますか？"));
    EXPECT_TRUE(shell::companyConnection().isOpen());
    EXPECT_EQ(messages.count(), 1);

    // No answer is queued this time, and the recorder's default reply lets the run go ahead.
    EXPECT_TRUE(Compactor::compactCompanyFiles(QStringLiteral("テスト商事")));
    EXPECT_FALSE(shell::companyConnection().isOpen());
    EXPECT_FALSE(shell::companyIsOpen());
    // The messages add up over both runs: two questions, one for each run, and six file results.
    // Closing the company does not bring a second question.
    EXPECT_EQ(messages.count(), 2 + 6);
}

// Another copy of the program (another program folder whose Data is the same
// folder) has the company open: replacing its files would leave it writing
// into the files replaced, and its saves would be lost.
TEST_F(CompactorTest, FilesAnotherCopyHasOpenFailAndStayAsTheyWere)
{
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事")));
    const QStringList paths = Compactor::companyFiles(QStringLiteral("テスト商事"));
    // This connection is separate from shell::companyConnection(), so the compactor cannot close
    // it the way it closes the program's own.
    db::CompanyConnection otherCopy;
    otherCopy.open(files);
    const ino_t basicInode = inodeOf(files.basic());

    EXPECT_TRUE(Compactor::compactCompanyFiles(QStringLiteral("テスト商事")));

    ASSERT_EQ(messages.count(), 1 + paths.size());
    // Message 0 is the question, so the result for paths[i] is at i + 1.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(
            messages.texts().at(i + 1),
            QStringLiteral("最適化に失敗しました。もう一度やり直してください。\nファイル: %1\n"
                           "他のプログラムが使用中です。ほかの利用者やパソコンのふくろう帳でこの会社を閉じてから、"
                           "もう一度最適化してください。")
                .arg(paths.at(i)));
        EXPECT_EQ(messages.calls().at(i + 1).title, QStringLiteral("データ最適化失敗"));
        EXPECT_FALSE(QFileInfo::exists(paths.at(i) + QStringLiteral("wk")));
    }
    EXPECT_EQ(inodeOf(files.basic()), basicInode);
    // What the other copy saves is in the company's files.
    otherCopy.execute(QStringLiteral("UPDATE 履歴書テーブル SET 氏名 = ?"), {QStringLiteral("保存した名前")});
    otherCopy.close();
    // The file is opened afresh by its path. The update had no WHERE clause, so the count of the
    // saved name must equal the count of all rows. Had the path been given a new file, the update
    // would have gone into the old one and the count here would be 0.
    db::Database basic(files.basic());
    EXPECT_EQ(basic.scalar(QStringLiteral("SELECT count(*) FROM 履歴書テーブル WHERE 氏名 = ?"),
                           {QStringLiteral("保存した名前")}),
              employees(files.basic()));

    // Once the other copy has closed the company, its files are compacted.
    messages.clear();
    EXPECT_TRUE(Compactor::compactCompanyFiles(QStringLiteral("テスト商事")));
    EXPECT_EQ(messages.texts().at(1), success(files.basic()));
}

TEST_F(CompactorTest, NoChoiceCompactsNothing)
{
    EXPECT_FALSE(Compactor::compactCompanyFiles(QString()));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("最適化するデータを指定してください。"),
                        QStringLiteral("データ最適化の確認"), ui::Icon::None);
}

TEST_F(CompactorTest, ADamagedFileIsNamedWithWhyItFailed)
{
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事")));
    // Garbage over the pages after the first: the header still says SQLite.
    {
        QFile file(files.viewpoint());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The first 4096 bytes stay, and they include the SQLite header. The rest is overwritten
        // at equal length: a file of 12288 bytes gets 8192 bytes of 0xff.
        ASSERT_TRUE(file.seek(4096));
        file.write(QByteArray(int(file.size()) - 4096, '\xff'));
    }
    // The whole content is kept for a byte comparison at the end, since a size check would miss
    // changes made in place.
    const QByteArray damaged = [&] {
        QFile file(files.viewpoint());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    EXPECT_TRUE(Compactor::compactCompanyFiles(QStringLiteral("テスト商事")));

    ASSERT_EQ(messages.count(), 7);
    const QString text = messages.texts().at(5);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("最適化に失敗しました。もう一度やり直してください。\nファイル: %1\n").arg(files.viewpoint())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("データベース ファイルが壊れているか、データベースではありません。")))
        << text.toStdString();
    EXPECT_EQ(messages.calls().at(5).title, QStringLiteral("データ最適化失敗"));
    EXPECT_EQ(messages.texts().at(6), success(files.competency()));
    QFile file(files.viewpoint());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(CompactorTest, AFolderWithoutDatabaseFilesIsToldAndLeavesTheDialogOpen)
{
    ASSERT_TRUE(QDir(shell::dataFolder()).mkpath(QStringLiteral("空の会社")));

    // False here, as for an empty name or a refusal: no compaction was started. A run in which
    // files fail returns true.
    EXPECT_FALSE(Compactor::compactCompanyFiles(QStringLiteral("空の会社")));
    EXPECT_EQ(messages.count(), 1); // nothing to ask about
    EXPECT_LAST_MESSAGE(
        messages,
        QStringLiteral("『空の会社』にはデータベース ファイルが見つかりません。\n最適化するものはありません。"),
        QStringLiteral("データ最適化の確認"), ui::Icon::Exclamation);
}

TEST_F(CompactorTest, AFileThatIsNoDatabaseFailsAndStaysAsItWas)
{
    // compactFile takes a path directly and needs no company around it; the result comes back in
    // the outcome.
    const QString path = shell::dataFolder() + QStringLiteral("/壊れたdb.mdb");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const company::CompactionOutcome outcome = Compactor::compactFile(path);
    EXPECT_EQ(outcome.kind, company::CompactionOutcome::Failed);
    EXPECT_EQ(QFileInfo(path).size(), 4096);
    // The outcome names its work file even after a failure, and that file must be gone by then.
    EXPECT_FALSE(QFileInfo::exists(outcome.workFile()));
}

TEST_F(CompactorTest, AFolderThatCannotBeWrittenIsNamedAndItsFilesStayAsTheyWere)
{
    // Permission bits do not hold back the superuser, so the test has to act as an ordinary user.
    // This comes before makeCompany, so that the folder is created by that user, who can then
    // change its mode.
    const testsupport::OrdinaryUser clerk(shell::programFolder());
    if (!clerk.acting())
        GTEST_SKIP() << "the superuser could not act as an ordinary user";
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(folder);
    const ino_t basic = inodeOf(files.basic());
    // Mode 0500 allows listing and opening the files, but no entry can be created or renamed in
    // the folder, so neither a work file nor the replacement is possible.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);

    EXPECT_TRUE(Compactor::compactCompanyFiles(QStringLiteral("テスト商事")));

    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The folder was made writable again before this first ASSERT, which may leave the test early
    // and would otherwise leave a folder that cannot be emptied.
    ASSERT_GE(messages.count(), 2);
    const QString text = messages.texts().at(1);
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("\nフォルダ「%1」に書き込めません。フォルダに書き込む権限があるか確かめてください。")
            .arg(QDir::toNativeSeparators(folder))))
        << text.toStdString();
    EXPECT_EQ(inodeOf(files.basic()), basic);
}

// The superuser compacting a clerk's company leaves each file the clerk's.
TEST_F(CompactorTest, ACompactedFileKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives a file to another user";
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事")));
    constexpr uid_t kClerk = 65534;
    constexpr gid_t kClerksGroup = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(files.basic()).constData(), kClerk, kClerksGroup), 0);

    // A file created by the superuser would belong to uid 0, so finding 65534 afterwards shows
    // that the owner and group were carried over to the rebuilt file.
    const company::CompactionOutcome outcome = Compactor::compactFile(files.basic());

    EXPECT_EQ(outcome.kind, company::CompactionOutcome::Compacted);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(files.basic()).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, kClerk);
    EXPECT_EQ(info.st_gid, kClerksGroup);
    EXPECT_EQ(testsupport::fileMode(files.basic()), mode_t(0600));
}

} // namespace
