// A disk that fails as a folder's entries are forced to it: a backup or a
// compaction whose last step the disk may not keep is told as failed, never
// as done; a file system that takes no sync of a folder fails nothing. The
// test program's own fsync stands before the system's (the program's
// libraries are linked into it) and fails for the one folder a test names.
#include "company/Backup.h"
#include "company/Compactor.h"
#include "platform/base/SavedFile.h"
#include "tests/common/ShellFixture.h"

#include <QFileInfo>

#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

struct FailingFolder {
    dev_t device = 0;
    ino_t inode = 0;
    int error = 0; // 0: none fails
};

FailingFolder g_failing;

} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto system = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat info {};
    if (g_failing.error != 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == g_failing.device &&
        info.st_ino == g_failing.inode) {
        errno = g_failing.error;
        return -1;
    }
    return system(fd);
}

namespace {

using company::Backup;
using company::CompactionOutcome;
using company::Compactor;

class FolderSyncTest : public shelltest::ShellFixture {
protected:
    void TearDown() override
    {
        g_failing = {};
        ShellFixture::TearDown();
    }

    static void failSyncOf(const QString& folder, int error)
    {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        g_failing = {info.st_dev, info.st_ino, error};
    }
};

const struct {
    const char* name;
    int error;
    bool fails;
} kFolderSyncs[] = {
    {"a disk that failed", EIO, true},
    {"a full disk", ENOSPC, true},
    {"a file system that takes no sync of a folder", EINVAL, false},
};

TEST_F(FolderSyncTest, ABackupWhoseFolderTheDiskMayNotKeepFails)
{
    makeCompany(QStringLiteral("テスト商事"));
    const QString target = Backup::defaultTarget();
    for (const auto& c : kFolderSyncs) {
        SCOPED_TRACE(c.name);
        failSyncOf(target, c.error);
        QString failure;
        EXPECT_EQ(Backup::copyCompany(QStringLiteral("テスト商事"), target, &failure), !c.fails);
        if (c.fails) {
            EXPECT_EQ(failure, savedfile::causeOf(c.error) + QStringLiteral("\n保存先: ") + target);
        }
        g_failing = {};
    }
}

TEST_F(FolderSyncTest, ACompactionWhoseFolderTheDiskMayNotKeepFails)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString basic = folder + QStringLiteral("/テスト商事基本db.mdb");
    for (const auto& c : kFolderSyncs) {
        SCOPED_TRACE(c.name);
        failSyncOf(folder, c.error);
        const CompactionOutcome outcome = Compactor::compactFile(basic);
        g_failing = {};
        EXPECT_EQ(outcome.kind, c.fails ? CompactionOutcome::Failed : CompactionOutcome::Compacted);
        if (c.fails) {
            EXPECT_EQ(outcome.reason, savedfile::causeOf(c.error));
        }
        EXPECT_FALSE(QFileInfo::exists(outcome.workFile()));
    }
}

} // namespace
