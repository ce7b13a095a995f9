// Backup of a company folder, closing the open company first when it is the
// one backed up.
#include "company/Backup.h"
#include "company/frmBackup.h"
#include "platform/base/FileMark.h"
#include "platform/db/Db.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/DamagedPage.h"
#include "tests/support/FileMode.h"
#include "tests/support/OrdinaryUser.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <climits>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

using company::Backup;

class BackupTest : public shelltest::ShellFixture {
protected:
    static QStringList filesOf(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    // Every file below `folder` by its path there, with a digest of its bytes.
    static QMap<QString, QByteArray> contentsOf(const QString& folder)
    {
        QMap<QString, QByteArray> contents;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            contents.insert(QDir(folder).relativeFilePath(file.fileName()),
                            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        }
        return contents;
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QStringList journalsIn(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral("*-journal"), QStringLiteral("*-wal"), QStringLiteral("*-shm")},
                                      QDir::Files | QDir::Hidden);
    }

    // What a program that stopped in the middle of `change` to `file` leaves
    // beside it: the rollback journal, with the pages the change wrote as they
    // stood before it.
    static QByteArray journalOfAnUnfinishedChange(const QString& file, const QString& change)
    {
        db::Database writer(file);
        // Without syncs the journal's header is complete before the commit.
        writer.execute(QStringLiteral("PRAGMA synchronous=OFF"));
        writer.begin();
        writer.execute(change);
        QFile journal(file + QStringLiteral("-journal"));
        const QByteArray bytes = journal.open(QIODevice::ReadOnly) ? journal.readAll() : QByteArray();
        writer.rollback();
        return bytes;
    }

    // A company テスト商事 whose basic file holds one mark, 'old', and the
    // journal a crash in the middle of changing it to 'crash' would leave
    // beside that file.
    QByteArray markedCompanyAndItsCrashJournal()
    {
        const QString folder = makeCompany(QStringLiteral("テスト商事"));
        const QString basic = folder + QStringLiteral("/テスト商事基本db.mdb");
        {
            db::Database file(basic);
            file.execute(QStringLiteral("CREATE TABLE 印 (v TEXT); INSERT INTO 印 VALUES ('old')"));
        }
        return journalOfAnUnfinishedChange(basic, QStringLiteral("UPDATE 印 SET v = 'crash'"));
    }

    // A value of a file read as a restore of it would read it: a journal
    // beside it is played back first.
    static QVariant valueIn(const QString& file, const QString& sql)
    {
        db::Database copy(file);
        return copy.scalar(sql);
    }
};

// Another copy of the program that has a company open (a program folder of its
// own whose Data is the same folder), in a process of its own: this test
// program run again for one test, which acts as that copy when it finds what
// to do in its environment (`role`). It has begun once it says so, and ends
// when it is told to.
class OtherCopy {
public:
    enum Role { Saving, Holding };

    OtherCopy(const char* test, Role role, const QString& companyFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kCompanyVariable), companyFolder);
        environment.insert(QString::fromLatin1(kRoleVariable), QString::number(role));
        environment.insert(QString::fromLatin1(kSignalsVariable), m_signals.path());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=BackupTest.") + QString::fromLatin1(test)});
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(m_signals.filePath(QStringLiteral("begun"))) && waited.elapsed() < 30000 &&
               m_process.state() != QProcess::NotRunning)
            QThread::msleep(10);
    }

    ~OtherCopy() { stop(); }

    bool hasBegun() const { return QFileInfo::exists(m_signals.filePath(QStringLiteral("begun"))); }

    // Tells the copy to end and waits for it; what it wrote when it failed.
    QString stop()
    {
        QFile(m_signals.filePath(QStringLiteral("stop"))).open(QIODevice::WriteOnly);
        m_process.waitForFinished(30000);
        return m_process.exitCode() == 0 ? QString() : QString::fromLocal8Bit(m_process.readAll());
    }

    // In the process of the copy: does its work and returns true.
    static bool actHere()
    {
        const QString folder = qEnvironmentVariable(kCompanyVariable);
        if (folder.isEmpty())
            return false;
        const QDir signalFolder(qEnvironmentVariable(kSignalsVariable));
        const auto say = [&](const char* what) {
            QFile(signalFolder.filePath(QString::fromLatin1(what))).open(QIODevice::WriteOnly);
        };
        const auto told = [&] { return QFileInfo::exists(signalFolder.filePath(QStringLiteral("stop"))); };
        if (qEnvironmentVariableIntValue(kRoleVariable) == Holding) {
            // A writer in the middle of its commit holds the file it writes.
            db::Database basic(db::CompanyFileSet::inFolder(folder).basic());
            basic.execute(QStringLiteral("BEGIN EXCLUSIVE"));
            say("begun");
            while (!told())
                QThread::msleep(10);
            basic.rollback();
            return true;
        }
        db::CompanyConnection conn;
        conn.open(db::CompanyFileSet::inFolder(folder));
        // Each save raises a count in the evaluation file and one in the
        // basic file, in one transaction, a moment after the one before.
        for (bool begun = false; !told(); begun = true) {
            db::inTransaction(conn, [&] {
                conn.execute(QStringLiteral("UPDATE 評価の数 SET n = n + 1"));
                conn.execute(QStringLiteral("UPDATE 基本の数 SET n = n + 1"));
            });
            if (!begun)
                say("begun");
            QThread::msleep(2);
        }
        return true;
    }

private:
    static constexpr const char* kCompanyVariable = "FK_OTHER_COPY_COMPANY";
    static constexpr const char* kRoleVariable = "FK_OTHER_COPY_ROLE";
    static constexpr const char* kSignalsVariable = "FK_OTHER_COPY_SIGNALS";
    QTemporaryDir m_signals;
    QProcess m_process;
};

// While it lives, no file of the process may grow past `bytes`: a write beyond
// fails with EFBIG, as a disk that cannot take a file fails, also for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        const rlimit limit{bytes, m_previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN); // else the signal ends the process
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST_F(BackupTest, BackingUpTheOpenCompanyClosesItFirst)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    openCompany(QStringLiteral("テスト商事"));
    shell::setMenuButtonEnabled(true);
    const QStringList dataBefore = QDir(shell::dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    messages.answer({ui::Answer::No});
    EXPECT_FALSE(Backup::run(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    EXPECT_TRUE(shell::companyConnection().isOpen());

    EXPECT_TRUE(Backup::run(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    EXPECT_EQ(messages.texts(),
              QStringList(2, QStringLiteral("『テスト商事』は現在使用中ですが、閉じてバックアップしますか？")));
    EXPECT_FALSE(shell::companyConnection().isOpen());
    EXPECT_EQ(shell::panelText(shell::Panel::CompanyNamePanel), shell::kNoCompanyPrompt);
    EXPECT_FALSE(shell::StatusState::instance().menuButtonEnabled());
    EXPECT_EQ(shell::panelText(shell::Panel::CompanyFolderPanel), QStringLiteral("テスト商事"));
    const QString copy = shell::backupFolder() + QStringLiteral("/テスト商事");
    EXPECT_EQ(filesOf(copy), filesOf(folder));
    // Nothing was created in Data.
    EXPECT_EQ(QDir(shell::dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), dataBefore);
}

TEST_F(BackupTest, EachStepIsToldAsItGoes)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString basic = folder + QStringLiteral("/テスト商事基本db.mdb");
    {
        db::Database file(basic);
        file.execute(QStringLiteral("CREATE TABLE 詰め物 (x BLOB)"));
        file.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                    "INSERT INTO 詰め物 (x) SELECT randomblob(1000) FROM n"));
    }
    writeFile(folder + QStringLiteral("/メモ.txt"), "memo");
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("書き出し")));
    writeFile(folder + QStringLiteral("/書き出し/一覧.xlsx"), "sheet");
    const QFileInfoList databases = QDir(folder).entryInfoList({QStringLiteral("*.mdb")}, QDir::Files | QDir::Hidden);
    qint64 databaseBytes = 0;
    for (const QFileInfo& database : databases)
        databaseBytes += database.size();
    const qint64 megabytes = (databaseBytes + 1024 * 1024 - 1) / (1024 * 1024);
    const int count = int(2 * ((databaseBytes + 1023) / 1024));

    struct Told {
        QString line;
        int done;
        int count;
    };
    QList<Told> told;
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget(), nullptr,
                                    [&](const QString& line, int done, int count) {
                                        told.append({line, done, count});
                                    }));

    QStringList lines;
    for (const Told& each : told) {
        EXPECT_EQ(each.count, count) << each.line.toStdString();
        EXPECT_LE(each.done, each.count);
        if (&each != &told.first()) {
            EXPECT_GE(each.done, (&each - 1)->done) << each.line.toStdString();
        }
        lines << each.line;
    }
    // The megabytes copied, each told once, then each file checked, then the
    // other files counted as they are copied, the bar full.
    QStringList expected;
    for (qint64 mb = 0; mb <= megabytes; ++mb)
        expected << QStringLiteral("手順 1 / 3：データベースのコピー（%1 / %2 MB）").arg(mb).arg(megabytes);
    for (const QFileInfo& database : databases)
        expected << QStringLiteral("手順 2 / 3：コピーの確認（%1）").arg(database.fileName());
    expected << QStringLiteral("手順 3 / 3：その他のファイルのコピー")
             << QStringLiteral("手順 3 / 3：その他のファイルのコピー（1 ファイル）")
             << QStringLiteral("手順 3 / 3：その他のファイルのコピー（2 ファイル）");
    EXPECT_EQ(lines, expected);
    EXPECT_GE(megabytes, 5);
    EXPECT_EQ(told.last().done, count);
}

TEST_F(BackupTest, BackingUpAnotherCompanyLeavesTheOpenOneAlone)
{
    makeCompany(QStringLiteral("開いた会社"));
    const QString other = makeCompany(QStringLiteral("別の会社"));
    openCompany(QStringLiteral("開いた会社"));
    QTemporaryDir chosen;

    EXPECT_TRUE(Backup::run(QStringLiteral("別の会社"), chosen.path()));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("『別の会社』をバックアップします。")});
    EXPECT_TRUE(shell::companyConnection().isOpen());
    EXPECT_TRUE(shell::companyIsOpen());
    EXPECT_EQ(filesOf(chosen.path() + QStringLiteral("/別の会社")), filesOf(other));
}

// A link inside the company folder that leads back to it (or to a folder
// holding it) is kept as a link, where the backup copied the company again
// at every level of the link until the system refused the path; a link to a
// folder elsewhere is still copied as that folder. No backup writes through
// a link into the company folder.
TEST_F(BackupTest, ALinkBackIntoTheCompanyFolderIsKeptAsALink)
{
    const QString folder = makeCompany(QStringLiteral("リンク商事"), false);
    QTemporaryDir elsewhere;
    QFile note(elsewhere.path() + QStringLiteral("/メモ.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder + QStringLiteral("/資料")));
    ASSERT_EQ(::symlink(".", QFile::encodeName(folder + QStringLiteral("/自分")).constData()), 0);
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("保管")));
    ASSERT_TRUE(QFile::link(folder, folder + QStringLiteral("/保管/会社")));
    ASSERT_TRUE(QFile::link(shell::dataFolder(), folder + QStringLiteral("/保管/データ")));
    const QMap<QString, QByteArray> before = contentsOf(folder);
    QTemporaryDir chosen;
    const QString copy = chosen.path() + QStringLiteral("/リンク商事");
    for (int run = 0; run < 2; ++run) { // the second replaces the first
        SCOPED_TRACE(run);
        ASSERT_TRUE(Backup::run(QStringLiteral("リンク商事"), chosen.path()))
            << messages.texts().join('|').toStdString();
        EXPECT_EQ(QFileInfo(copy + QStringLiteral("/自分")).symLinkTarget(), QFileInfo(copy).canonicalFilePath());
        for (const char* link : {"/保管/会社", "/保管/データ"})
            EXPECT_EQ(QFileInfo(copy + QString::fromUtf8(link)).symLinkTarget(),
                      QFileInfo(folder + QString::fromUtf8(link)).symLinkTarget());
        EXPECT_FALSE(QFileInfo(copy + QStringLiteral("/資料")).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/資料/メモ.txt")));
        EXPECT_EQ(filesOf(copy), filesOf(folder));
        EXPECT_EQ(contentsOf(folder), before);
    }
}

TEST_F(BackupTest, ASecondBackupReplacesTheFirstCopysFiles)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString copy = shell::backupFolder() + QStringLiteral("/テスト商事");
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    QFile::resize(copy + QStringLiteral("/テスト商事基本db.mdb"), 10);
    QFile extra(copy + QStringLiteral("/メモ.txt"));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.close();

    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    EXPECT_EQ(QFileInfo(copy + QStringLiteral("/テスト商事基本db.mdb")).size(),
              QFileInfo(folder + QStringLiteral("/テスト商事基本db.mdb")).size());
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/メモ.txt")));
}

TEST_F(BackupTest, ABackupThatFailsPartWayLeavesTheEarlierOneWhole)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString target = Backup::defaultTarget();
    const QString copy = target + QStringLiteral("/テスト商事");
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target));
    // The earlier backup: one file of it told apart, one file only it holds.
    QFile::resize(copy + QStringLiteral("/テスト商事Compdb.mdb"), 10);
    writeFile(copy + QStringLiteral("/メモ.txt"), "earlier");
    const QMap<QString, QByteArray> earlier = contentsOf(copy);
    // The company has changed since: a new file, listed first, and files too
    // large to be written beside small ones that are written before them.
    writeFile(folder + QStringLiteral("/あたらしい.txt"), "new");
    ASSERT_GT(QFileInfo(folder + QStringLiteral("/テスト商事評価db.mdb")).size(), 256 * 1024);
    ASSERT_LT(QFileInfo(folder + QStringLiteral("/テスト商事Compdb.mdb")).size(), 256 * 1024);

    QString failure;
    {
        const FileSizeLimit limit(256 * 1024);
        EXPECT_FALSE(Backup::copyCompany(QStringLiteral("テスト商事"), target, &failure));
    }
    EXPECT_EQ(failure,
              QStringLiteral("ファイルが大きすぎます。\nファイル: テスト商事基本db.mdb\n保存先: %1").arg(target));
    EXPECT_EQ(contentsOf(copy), earlier);
    // Nothing of the failed copy is left, hidden or not.
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("テスト商事")});

    // Once the copy can be made, the whole set is the company's, with the
    // file only the earlier backup held.
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target));
    QMap<QString, QByteArray> expected = contentsOf(folder);
    expected.insert(QStringLiteral("メモ.txt"), earlier.value(QStringLiteral("メモ.txt")));
    EXPECT_EQ(contentsOf(copy), expected);
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("テスト商事")});
    EXPECT_EQ(testsupport::notOwnerOnly(copy), QStringList());
}

// A path below `folder` as long as the system takes one (PATH_MAX, its
// ending zero left out), the folders above it made: its last name is
// `lastLength` bytes long, the folders' names fill the rest. The same path
// below a folder whose path is longer is refused (ENAMETOOLONG).
QString longestPathBelow(const QString& folder, int lastLength)
{
    constexpr int kFolderNameBytes = 200;
    QString path = folder;
    int room = PATH_MAX - 1 - int(QFile::encodeName(folder).size());
    while (room > lastLength + 1) {
        const int name = std::min(kFolderNameBytes, room - lastLength - 2);
        if (name < 1)
            break;
        path += QLatin1Char('/') + QString(name, u'd');
        EXPECT_TRUE(QDir().mkdir(path)) << path.size();
        room -= name + 1;
    }
    return path + QLatin1Char('/') + QString(room - 1, u'n');
}

// A file or folder of the company the target cannot take (a name the file
// system of a USB stick refuses, or here a path past the system's limit, as
// the copy is made in a hidden folder whose path is longer, or a file past
// the size a disk takes) fails the backup naming it by its path in the
// company folder, beside the cause and the target, so that the clerk knows
// what to rename or remove; the earlier backup stays as it was.
TEST_F(BackupTest, AFileOrFolderTheTargetCannotTakeIsNamedAndTheEarlierBackupStays)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString target = Backup::defaultTarget();
    const QString copy = target + QStringLiteral("/テスト商事");
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target));
    const QMap<QString, QByteArray> earlier = contentsOf(copy);
    qint64 largestDatabase = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        largestDatabase = std::max(largestDatabase, file.size());
    const QString deep = folder + QStringLiteral("/深い");
    ASSERT_TRUE(QDir().mkdir(deep));

    struct Case {
        const char* what;
        QString cause;
        QString kind;
        std::function<QString()> make; // makes the entry, and returns its path
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };
    const Case cases[] = {
        {"a file whose path is too long", QStringLiteral("ファイル名が長すぎます。"), QStringLiteral("ファイル"),
         [&] {
             const QString file = longestPathBelow(deep, 100);
             writeFile(file, "note");
             return file;
         }},
        {"a folder whose path is too long", QStringLiteral("ファイル名が長すぎます。"), QStringLiteral("フォルダ"),
         [&] {
             const QString made = longestPathBelow(deep, 100);
             EXPECT_TRUE(QDir().mkdir(made));
             return made;
         }},
        {"a file too large for the disk", QStringLiteral("ファイルが大きすぎます。"), QStringLiteral("ファイル"),
         [&] {
             const QString file = deep + QStringLiteral("/大きいメモ.txt");
             writeFile(file, QByteArray(largestDatabase + 1, 'x'));
             return file;
         },
         rlim_t(largestDatabase)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString entry = c.make();
        ASSERT_TRUE(QFileInfo::exists(entry));
        QString failure;
        {
            const FileSizeLimit limit(c.fileSizeLimit);
            EXPECT_FALSE(Backup::copyCompany(QStringLiteral("テスト商事"), target, &failure));
        }
        EXPECT_EQ(failure,
                  c.cause +
                      QStringLiteral("\n%1: %2\n保存先: %3").arg(c.kind, QDir(folder).relativeFilePath(entry), target));
        EXPECT_EQ(contentsOf(copy), earlier);
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("テスト商事")});
        ASSERT_TRUE(QDir(deep).removeRecursively());
        ASSERT_TRUE(QDir().mkdir(deep));
    }
}

// A backup stopped part-way (the program killed, the computer off) leaves its
// hidden folders in the target: a partial copy, and on a disk that cannot
// exchange two folders in one step perhaps the earlier copy moved aside while
// the new one had not yet taken its place. The next backup of the company
// clears them, putting such an earlier copy back first, and leaves alone the
// folders of a backup another copy of the program is making, and those of
// other companies.
TEST_F(BackupTest, WhatABackupStoppedPartWayLeftIsClearedByTheNext)
{
    struct Case {
        const char* name;
        bool earlierInPlace; // else moved aside into a hidden -old- folder
    };
    for (const Case& c : {Case{"copy stopped before it took the earlier one's place", true},
                          Case{"copy stopped with the earlier one moved aside", false}}) {
        SCOPED_TRACE(c.name);
        const QString folder = makeCompany(QStringLiteral("テスト商事"));
        const QString target = Backup::defaultTarget();
        const QString copy = target + QStringLiteral("/テスト商事");
        ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target));
        writeFile(copy + QStringLiteral("/メモ.txt"), "earlier");
        const QString partial = target + QStringLiteral("/.テスト商事-new-AbCdEf");
        ASSERT_TRUE(QDir().mkpath(partial));
        writeFile(partial + QStringLiteral("/テスト商事評価db.mdb"), "partial");
        const QString aside = target + QStringLiteral("/.テスト商事-old-GhIjKl");
        if (c.earlierInPlace)
            ASSERT_TRUE(QDir().mkpath(aside));
        else
            ASSERT_TRUE(QDir().rename(copy, aside));
        const QString otherCompanys = target + QStringLiteral("/.別会社-new-MnOpQr");
        const QString anotherCopys = target + QStringLiteral("/.テスト商事-new-StUvWx");
        ASSERT_TRUE(QDir().mkpath(otherCompanys));
        ASSERT_TRUE(QDir().mkpath(anotherCopys));
        filemark::Mark anotherCopysMark;
        ASSERT_EQ(filemark::Mark::take(anotherCopys, filemark::Mark::InUse, anotherCopysMark), 0);

        ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target));
        QMap<QString, QByteArray> expected = contentsOf(folder);
        expected.insert(QStringLiteral("メモ.txt"),
                        QCryptographicHash::hash("earlier", QCryptographicHash::Sha1).toHex());
        EXPECT_EQ(contentsOf(copy), expected);
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{QStringLiteral(".テスト商事-new-StUvWx"), QStringLiteral(".別会社-new-MnOpQr"),
                               QStringLiteral("テスト商事")}));

        anotherCopysMark.release();
        QDir(target).removeRecursively();
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(target));
    }
}

// A rollback journal beside a database file holds pages as they stood before
// an unfinished transaction: played back over a copy of a later moment, it
// rolls the copy back. The journal a crash left beside the company's file is
// played back as the file is read, and goes into no backup.
TEST_F(BackupTest, TheJournalACrashLeftGoesIntoNoBackup)
{
    const QByteArray journal = markedCompanyAndItsCrashJournal();
    ASSERT_FALSE(journal.isEmpty());
    const QString folder = shell::dataFolder() + QStringLiteral("/テスト商事");
    const QString basic = folder + QStringLiteral("/テスト商事基本db.mdb");
    const QString copy = shell::backupFolder() + QStringLiteral("/テスト商事");
    writeFile(basic + QStringLiteral("-journal"), journal);

    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    EXPECT_EQ(journalsIn(copy), QStringList());
    EXPECT_EQ(journalsIn(folder), QStringList());
    EXPECT_EQ(valueIn(copy + QStringLiteral("/テスト商事基本db.mdb"), QStringLiteral("SELECT v FROM 印")),
              QStringLiteral("old"));
}

// An earlier backup may hold a journal (one made before journals were left
// out): it is not kept, and the edits made since are in the backup.
TEST_F(BackupTest, AJournalOfAnEarlierBackupIsNotKept)
{
    const QByteArray journal = markedCompanyAndItsCrashJournal();
    ASSERT_FALSE(journal.isEmpty());
    const QString basic = shell::dataFolder() + QStringLiteral("/テスト商事/テスト商事基本db.mdb");
    const QString copiedBasic = shell::backupFolder() + QStringLiteral("/テスト商事/テスト商事基本db.mdb");
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    writeFile(copiedBasic + QStringLiteral("-journal"), journal);
    {
        db::Database file(basic);
        file.execute(QStringLiteral("UPDATE 印 SET v = 'new'"));
    }

    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    EXPECT_FALSE(QFileInfo::exists(copiedBasic + QStringLiteral("-journal")));
    EXPECT_EQ(valueIn(copiedBasic, QStringLiteral("SELECT v FROM 印")), QStringLiteral("new"));
}

// A compaction killed half-way leaves its unfinished work file, and that
// file's journal, beside the company's file until the next compaction: they
// go into no backup, and an earlier backup that holds them does not keep them.
TEST_F(BackupTest, AKilledCompactionsWorkFilesGoIntoNoBackup)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString copy = shell::backupFolder() + QStringLiteral("/テスト商事");
    const auto workFiles = [](const QString& place) {
        const QString work = place + QStringLiteral("/テスト商事評価db.mdbwk");
        return QStringList{work, work + QStringLiteral("-journal")};
    };
    for (const QString& leftIn : {folder, copy}) {
        SCOPED_TRACE(leftIn.toStdString());
        ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
        for (const QString& file : workFiles(leftIn))
            writeFile(file, "unfinished");

        ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
        for (const QString& file : workFiles(copy))
            EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        for (const QString& file : workFiles(folder))
            QFile::remove(file);
    }
}

// An earlier backup's database file that the company no longer has (a wage
// file taken away) is not kept: restored, it would join files of another
// moment.
TEST_F(BackupTest, ADatabaseFileTheCompanyNoLongerHasIsNotKept)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString copy = shell::backupFolder() + QStringLiteral("/テスト商事");
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    ASSERT_TRUE(QFileInfo::exists(copy + QStringLiteral("/テスト商事賃金db.mdb")));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/テスト商事賃金db.mdb")));

    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    EXPECT_EQ(filesOf(copy), filesOf(folder));
}

// Another copy of the program saves into the company all the while: each
// backup holds the files of one moment, whole.
TEST_F(BackupTest, ABackupTakenWhileAnotherCopySavesIsOfOneMoment)
{
    if (OtherCopy::actHere())
        return;
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString evaluation = QStringLiteral("/テスト商事評価db.mdb");
    const QString basic = QStringLiteral("/テスト商事基本db.mdb");
    {
        db::Database file(folder + evaluation);
        file.execute(QStringLiteral("CREATE TABLE 評価の数 (n INTEGER); INSERT INTO 評価の数 VALUES (0)"));
    }
    {
        db::Database file(folder + basic);
        file.execute(QStringLiteral("CREATE TABLE 基本の数 (n INTEGER); INSERT INTO 基本の数 VALUES (0)"));
    }
    const QString copy = shell::backupFolder() + QStringLiteral("/テスト商事");
    OtherCopy otherCopy("ABackupTakenWhileAnotherCopySavesIsOfOneMoment", OtherCopy::Saving, folder);
    ASSERT_TRUE(otherCopy.hasBegun()) << otherCopy.stop().toStdString();

    qint64 lastCount = 0;
    for (int i = 0; i < 20; ++i) {
        QString failure;
        ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget(), &failure))
            << failure.toStdString();
        for (const QString& file : {evaluation, basic})
            EXPECT_EQ(valueIn(copy + file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        const qint64 counted = valueIn(copy + evaluation, QStringLiteral("SELECT n FROM 評価の数")).toLongLong();
        EXPECT_EQ(valueIn(copy + basic, QStringLiteral("SELECT n FROM 基本の数")).toLongLong(), counted) << i;
        EXPECT_GE(counted, lastCount);
        lastCount = counted;
    }
    EXPECT_EQ(otherCopy.stop(), QString());
    EXPECT_GT(lastCount, 0);
}

// A writer that holds the files past the busy wait fails the backup, which
// names the file in use and leaves the earlier backup whole.
TEST_F(BackupTest, FilesHeldByAnotherCopyPastTheBusyWaitFailTheBackup)
{
    if (OtherCopy::actHere())
        return;
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString target = Backup::defaultTarget();
    const QString copy = target + QStringLiteral("/テスト商事");
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target));
    const QMap<QString, QByteArray> earlier = contentsOf(copy);
    {
        db::Database file(folder + QStringLiteral("/テスト商事基本db.mdb"));
        file.execute(QStringLiteral("CREATE TABLE 新しい表 (v TEXT)"));
    }
    OtherCopy otherCopy("FilesHeldByAnotherCopyPastTheBusyWaitFailTheBackup", OtherCopy::Holding, folder);
    ASSERT_TRUE(otherCopy.hasBegun()) << otherCopy.stop().toStdString();

    messages.answer({ui::Answer::Yes});
    EXPECT_FALSE(Backup::run(QStringLiteral("テスト商事"), target));
    EXPECT_TRUE(messages.last().text.startsWith(
        QStringLiteral(
            "バックアップに失敗しました。\nデータベース ファイル '%1' を開けません。\nデータベースは他で使用中です。")
            .arg(folder + QStringLiteral("/テスト商事基本db.mdb"))))
        << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(contentsOf(copy), earlier);
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("テスト商事")});
    EXPECT_EQ(otherCopy.stop(), QString());
}

TEST_F(BackupTest, TheCopyIsOwnerOnlyWhateverTheOriginalsMode)
{
    // A company written by an older program, readable by everyone.
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    for (const QString& file : filesOf(folder))
        ASSERT_EQ(::chmod(QFile::encodeName(folder + QLatin1Char('/') + file).constData(), 0644), 0);

    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    const QString copy = shell::backupFolder() + QStringLiteral("/テスト商事");
    EXPECT_EQ(filesOf(copy), filesOf(folder));
    EXPECT_EQ(testsupport::notOwnerOnly(copy), QStringList());
}

// The clerks of a group share the program folder, set up for the group (its
// folders take their group on to what is made in them): each clerk backs the
// company up over the copy another made, and the copy keeps what the company's
// files and folders give the group.
TEST_F(BackupTest, ClerksOfTheGroupBackUpIntoTheFolderTheyShareOneAfterTheOther)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser acts as two clerks";
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString results = folder + QStringLiteral("/評価結果");
    ASSERT_TRUE(QDir().mkdir(results));
    writeFile(results + QStringLiteral("/グラフ.xlsx"), "chart");
    const QString target = Backup::defaultTarget();
    const testsupport::OrdinaryUser clerk(shell::programFolder());
    ASSERT_TRUE(clerk.acting());
    QDirIterator entries(shell::programFolder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    ASSERT_EQ(::chmod(QFile::encodeName(shell::programFolder()).constData(), 02770), 0);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        ASSERT_EQ(::chmod(QFile::encodeName(entry).constData(), QFileInfo(entry).isDir() ? 02770 : 0660), 0);
    }
    {
        const testsupport::AnotherClerk other;
        ASSERT_TRUE(other.acting());
        QString failure;
        ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target, &failure)) << failure.toStdString();
    }
    writeFile(results + QStringLiteral("/表.xlsx"), "table");
    ASSERT_EQ(::chmod(QFile::encodeName(results + QStringLiteral("/表.xlsx")).constData(), 0660), 0);

    QString failure;
    EXPECT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target, &failure)) << failure.toStdString();

    const QString copy = target + QStringLiteral("/テスト商事");
    EXPECT_TRUE(contentsOf(copy).contains(QStringLiteral("評価結果/表.xlsx")));
    QStringList modes;
    QDirIterator copied(copy, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    for (QString entry = copy; !entry.isEmpty(); entry = copied.hasNext() ? copied.next() : QString()) {
        const mode_t expected = QFileInfo(entry).isDir() ? 02770 : 0660;
        if (testsupport::fileMode(entry) != expected)
            modes << entry + QStringLiteral(" %1").arg(testsupport::fileMode(entry), 0, 8);
    }
    EXPECT_EQ(modes, QStringList());
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("テスト商事")});
}

TEST_F(BackupTest, FailuresAndRefusals)
{
    makeCompany(QStringLiteral("テスト商事"));
    struct Case {
        const char* what;
        QString folder;
        QString target;
        QString message;
    };
    const QString failed = QStringLiteral("バックアップに失敗しました。\n");
    const QString missing = programFolder() + QStringLiteral("/ない");
    const Case cases[] = {
        {"no company chosen", QString(), Backup::defaultTarget(),
         QStringLiteral("バックアップするデータを選択してください。")},
        {"no target folder", QStringLiteral("テスト商事"), missing,
         failed + QStringLiteral("保存先のフォルダーがありません。\n保存先: ") + missing},
        {"onto itself", QStringLiteral("テスト商事"), shell::dataFolder(),
         failed + QStringLiteral("会社のフォルダをそのフォルダ自身やその中にはバックアップできません。\n保存先: ") +
             shell::dataFolder()},
        {"into itself", QStringLiteral("テスト商事"), shell::companyFolder(QStringLiteral("テスト商事")),
         failed + QStringLiteral("会社のフォルダをそのフォルダ自身やその中にはバックアップできません。\n保存先: ") +
             shell::companyFolder(QStringLiteral("テスト商事"))},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(Backup::run(c.folder, c.target)) << c.what;
        EXPECT_EQ(messages.last().text, c.message) << c.what;
    }
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(messages.last().title, QStringLiteral("バックアップの確認"));
    EXPECT_EQ(QDir(shell::companyFolder(QStringLiteral("テスト商事"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList());
}

// A folder chosen with 参照 that cannot take a backup is refused with why, as
// a failed backup says, and the target stays as it was.
TEST_F(BackupTest, AChosenFolderThatCannotTakeABackupIsRefusedWithWhy)
{
    QTemporaryDir chosen;
    const QString writable = chosen.filePath(QStringLiteral("書ける"));
    const QString readOnly = chosen.filePath(QStringLiteral("読み取り専用"));
    for (const auto& [folder, mode] : {std::pair{writable, 0777}, std::pair{readOnly, 0555}}) {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(chosen.path()).constData(), 0711), 0);
    // Root may write anywhere: the checks run in a thread whose file-system
    // user is "nobody", as a user without that power meets the folders.
    MaybeRefusal forWritable;
    MaybeRefusal forReadOnly;
    std::thread([&] {
        if (::geteuid() == 0)
            ::syscall(SYS_setfsuid, 65534);
        forWritable = Backup::targetRefusal(writable);
        forReadOnly = Backup::targetRefusal(readOnly);
    }).join();
    EXPECT_FALSE(forWritable.has_value());
    ASSERT_TRUE(forReadOnly.has_value());
    EXPECT_EQ(forReadOnly->text,
              QStringLiteral("バックアップ先の準備ができていません。\n書き込む権限がありません。\n保存先: ") +
                  readOnly);
    EXPECT_EQ(forReadOnly->title, QStringLiteral("バックアップの確認"));
    EXPECT_EQ(forReadOnly->icon, ui::Icon::Exclamation);
    EXPECT_EQ(QDir(writable).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    frmBackup form;
    const QString missing = chosen.filePath(QStringLiteral("ない"));
    form.chooseTarget(missing);
    EXPECT_LAST_MESSAGE(
        messages,
        QStringLiteral("バックアップ先の準備ができていません。\n保存先のフォルダーがありません。\n保存先: ") + missing,
        QStringLiteral("バックアップの確認"), ui::Icon::Exclamation);
    EXPECT_EQ(form.target(), Backup::defaultTarget());
    form.chooseTarget(writable);
    EXPECT_EQ(form.target(), writable);
}

TEST_F(BackupTest, AFirstBackupWithoutBackupDBSaysTheFolderIsMissing)
{
    makeCompany(QStringLiteral("テスト商事"));
    ASSERT_TRUE(QDir(Backup::defaultTarget()).removeRecursively());

    EXPECT_FALSE(Backup::run(QStringLiteral("テスト商事"), Backup::defaultTarget()));
    EXPECT_LAST_MESSAGE(messages,
                        QStringLiteral("バックアップに失敗しました。\n保存先のフォルダーがありません。\n保存先: ") +
                            Backup::defaultTarget(),
                        QStringLiteral("バックアップの確認"), ui::Icon::Exclamation);
    EXPECT_FALSE(QFileInfo::exists(Backup::defaultTarget())); // the program does not create it
}

// A page of a database file overwritten (a disk error) leaves the company
// openable, and a wage or bonus file that is no database (a clerk's file
// copied over it) is left out of it: a copy of either would take the place
// of the earlier, whole backup without a word. The backup fails naming the
// file, and leaves the earlier copy and the company's files as they were.
TEST_F(BackupTest, ADamagedDatabaseFileFailsTheBackupAndLeavesTheEarlierOneWhole)
{
    struct Case {
        const char* ending;
        const char* table; // the table whose first page is overwritten; none: the file becomes a note
        QString lead;
    };
    const QString failed = QStringLiteral("バックアップに失敗しました。\n");
    const QString damaged = failed + QStringLiteral("データベース ファイル '%1' が壊れています。\n");
    const Case cases[] = {
        {"評価db.mdb", "H評価シート対応社員", damaged},
        {"基本db.mdb", "履歴書テーブル", damaged},
        {"賃金db.mdb", nullptr,
         failed +
             QStringLiteral(
                 "賃金のデータベース ファイルを使えません。\nファイル '%1' はデータベース ファイルではありません。")},
    };
    const QString target = Backup::defaultTarget();
    const QString copy = target + QStringLiteral("/テスト商事");
    for (const Case& c : cases) {
        ASSERT_TRUE(QDir(shell::companyFolder(QStringLiteral("テスト商事"))).removeRecursively());
        ASSERT_TRUE(QDir(copy).removeRecursively());
        const QString folder = makeCompany(QStringLiteral("テスト商事"));
        ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target));
        const QMap<QString, QByteArray> earlier = contentsOf(copy);
        const QString file = folder + QStringLiteral("/テスト商事") + QString::fromUtf8(c.ending);
        if (c.table)
            testsupport::overwriteFirstPageOf(file, QString::fromUtf8(c.table));
        else
            writeFile(file, "給与メモ\n");
        const QMap<QString, QByteArray> damagedCompany = contentsOf(folder);

        messages.clear();
        EXPECT_FALSE(Backup::run(QStringLiteral("テスト商事"), target)) << c.ending;
        EXPECT_TRUE(messages.last().text.startsWith(c.lead.arg(file))) << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
        EXPECT_EQ(contentsOf(copy), earlier) << c.ending;
        EXPECT_EQ(contentsOf(folder), damagedCompany) << c.ending;
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("テスト商事")});
    }
}

// A folder of the company the user may not read lists nothing: copied as
// empty, it would replace the earlier copy's files with none, and the backup
// would say it succeeded.
TEST_F(BackupTest, AFolderThatCannotBeReadFailsTheBackupAndLeavesTheEarlierOneWhole)
{
    const testsupport::OrdinaryUser clerk(shell::programFolder());
    if (!clerk.acting())
        GTEST_SKIP() << "the superuser could not act as an ordinary user";
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString results = folder + QStringLiteral("/評価結果");
    ASSERT_TRUE(QDir().mkdir(results));
    writeFile(results + QStringLiteral("/グラフ.xlsx"), "chart");
    const QString target = Backup::defaultTarget();
    const QString copy = target + QStringLiteral("/テスト商事");
    ASSERT_TRUE(Backup::copyCompany(QStringLiteral("テスト商事"), target));
    const QMap<QString, QByteArray> earlier = contentsOf(copy);
    ASSERT_TRUE(earlier.contains(QStringLiteral("評価結果/グラフ.xlsx")));

    for (const QString& unreadable : {folder, results}) {
        const QByteArray name = QFile::encodeName(unreadable);
        ASSERT_EQ(::chmod(name.constData(), 0300), 0);
        QString failure;
        EXPECT_FALSE(Backup::copyCompany(QStringLiteral("テスト商事"), target, &failure));
        ::chmod(name.constData(), 0700);
        EXPECT_EQ(failure, QStringLiteral("フォルダ「%1」を読む権限がありません。").arg(unreadable));
        EXPECT_EQ(contentsOf(copy), earlier);
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("テスト商事")});
    }
}

} // namespace
