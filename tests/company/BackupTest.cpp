// Backup of a company folder, closing the open company first when it is the
// one backed up.
#include "company/Backup.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/FileMode.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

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
    EXPECT_EQ(failure, QStringLiteral("ファイルが大きすぎます。\n保存先: %1").arg(target));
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

} // namespace
