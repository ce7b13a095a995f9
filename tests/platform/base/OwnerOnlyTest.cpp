// Files and folders written with personal data are their owner's alone,
// whatever the umask.
#include "platform/base/OwnerOnly.h"
#include "tests/support/FileMode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(OwnerOnly, EveryFolderMadeAlongAPathIsOwnerOnly)
{
    QTemporaryDir dir;
    // QTemporaryDir makes its folder for the owner alone. Opening it to 0755 lets the last check
    // tell whether makeFolder changed a folder it did not make.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString inner = dir.filePath(QStringLiteral("評価結果2026年4月1日/評価者000001山田/000002鈴木"));
    // Under this umask a plain mkdir would leave folders readable by others, so the strict mode
    // must come from makeFolder. The umask belongs to the whole process and is put back before the
    // assertion, which may leave the test early.
    const mode_t old = ::umask(022);
    const bool made = owneronly::makeFolder(inner);
    ::umask(old);
    ASSERT_TRUE(made);
    // The check starts at the topmost new folder, since the parents made on the way count as well
    // as the innermost one.
    EXPECT_EQ(testsupport::notOwnerOnly(dir.filePath(QStringLiteral("評価結果2026年4月1日"))), QStringList());
    // The folder that was there already is left as it was.
    EXPECT_EQ(testsupport::fileMode(dir.path()), mode_t(0755));
}

TEST(OwnerOnly, AFileToBeWrittenIsOwnerOnlyFirst)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("新規.pdf"));
    const QString readable = dir.filePath(QStringLiteral("既存.pdf"));
    {
        QFile file(readable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Set outright, so that the file starts out readable by others whatever umask the tests run
    // under.
    ASSERT_EQ(::chmod(QFile::encodeName(readable).constData(), 0644), 0);
    const mode_t old = ::umask(022);
    // EXPECT rather than ASSERT: a failure here must still reach the line that restores the umask.
    EXPECT_TRUE(owneronly::prepareFile(fresh));
    EXPECT_TRUE(owneronly::prepareFile(readable));
    ::umask(old);
    EXPECT_EQ(testsupport::fileMode(fresh), mode_t(0600));
    EXPECT_EQ(testsupport::fileMode(readable), mode_t(0600));
    // The folder ない does not exist; prepareFile reports failure in that case.
    EXPECT_FALSE(owneronly::prepareFile(dir.filePath(QStringLiteral("ない/a.pdf"))));
}

} // namespace
