// A saved file that cannot replace an earlier one says why in the system's
// words, and names that file: the disk is mounted read-only, or the file may
// not be written.

#include "platform/base/SavedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The files of this folder may not be written, for this reason (errno).
struct WriteRefusal {
    QByteArray folder; // with its trailing slash; empty: none refused
    int error = 0;
};

WriteRefusal g_refusal;

} // namespace

// Every access(2) of this test program passes through here: this definition
// stands in for the C library's (which it calls), so that the question
// whether a file may be written is answered as a read-only disk, or a file
// without the write permission, answers it, also to a test run as root.
extern "C" int access(const char* path, int mode)
{
    using Access = int (*)(const char*, int);
    static const auto systemAccess = reinterpret_cast<Access>(dlsym(RTLD_NEXT, "access"));
    if (!g_refusal.folder.isEmpty() && (mode & W_OK) && QByteArray(path).startsWith(g_refusal.folder)) {
        errno = g_refusal.error;
        return -1;
    }
    return systemAccess(path, mode);
}

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SavedFile, AnEarlierFileThatMayNotBeWrittenIsKeptAndTheSystemsCauseTold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("一覧.pdf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("前回");
    }
    const struct {
        int error;
        QString cause;
    } cases[] = {
        {EROFS, QStringLiteral("読み取り専用のディスクには書き込めません。")},
        {EACCES, QStringLiteral("書き込む権限がありません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        g_refusal = {QFile::encodeName(dir.path()) + '/', c.error};
        savedfile::Writer file(path);
        const bool opened = file.open();
        g_refusal = {};
        EXPECT_FALSE(opened);
        EXPECT_EQ(file.errorText(), c.cause + QStringLiteral("\n保存先のファイル: ") + path)
            << "the file is named, not its folder, which would take a new file";
        EXPECT_EQ(contents(path), QByteArray("前回"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("一覧.pdf")});
    }
}

} // namespace
