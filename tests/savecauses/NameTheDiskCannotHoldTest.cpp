// A save into a folder that is there, whose file the system answers with "no
// such file or folder", tells that the name cannot be used there, not that
// the folder the user can see is missing: every writer that names the cause
// of a failed save (a saved file such as a PDF, a workbook, a graph's
// workbook and its folders, a backup, a compaction's work file).
//
// Some file systems mounted through FUSE (a USB stick's, some network
// shares') answer the making of a name they cannot hold so. The test
// program's own open(2) and mkdir(2) stand before the system's (the program's
// libraries are linked into it) and answer so for the names of the disk a
// test names; a link into a missing folder gets the same answer from the
// system itself.
#include "company/Backup.h"
#include "company/Compactor.h"
#include "evaluation/graphs/GraphWorkbook.h"
#include "platform/base/SavedFile.h"
#include "platform/workbook/Workbook.h"
#include "tests/common/ShellFixture.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace {

// The disk below `folder` cannot hold names that contain `part`.
struct NamesRefused {
    QByteArray folder; // empty: every name is held
    QByteArray part;
};

NamesRefused g_refused;

bool refused(const char* path)
{
    const QByteArray name(path);
    return !g_refused.folder.isEmpty() && name.startsWith(g_refused.folder + '/') &&
           name.mid(name.lastIndexOf('/') + 1).contains(g_refused.part);
}

} // namespace

extern "C" int open(const char* path, int flags, ...)
{
    using Open = int (*)(const char*, int, ...);
    static const auto system = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    int mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, int);
        va_end(arguments);
    }
    if ((flags & O_CREAT) && refused(path)) {
        errno = ENOENT;
        return -1;
    }
    return system(path, flags, mode);
}

extern "C" int mkdir(const char* path, mode_t mode)
{
    using Mkdir = int (*)(const char*, mode_t);
    static const auto system = reinterpret_cast<Mkdir>(::dlsym(RTLD_NEXT, "mkdir"));
    if (refused(path)) {
        errno = ENOENT;
        return -1;
    }
    return system(path, mode);
}

namespace {

using company::Backup;
using company::CompactionOutcome;
using company::Compactor;

const QString kNameCause = QStringLiteral("この名前は保存先では使えません。");
const QString kCompany = QStringLiteral("テスト商事");

class NameTheDiskCannotHoldTest : public shelltest::ShellFixture {
protected:
    void TearDown() override
    {
        g_refused = {};
        ShellFixture::TearDown();
    }

    // The folder of the USB stick, made where it is not there: each case
    // removes it with what it wrote.
    QString stick() const
    {
        const QString folder = programFolder() + QStringLiteral("/USBメモリ");
        QDir().mkpath(folder);
        return folder;
    }

    static void refuseNames(const QString& folder, const QString& part)
    {
        g_refused = {QFile::encodeName(folder), part.toUtf8()};
    }

    static void writeFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("メモ");
    }

    // What a backup of the company onto the stick tells, the company's
    // folder holding beside its files the entry `entry` (made by `make`),
    // whose name the stick cannot hold.
    QString backUpWith(const QString& entry, const std::function<void(const QString&)>& make)
    {
        const QString path = shell::companyFolder(kCompany) + QLatin1Char('/') + entry;
        make(path);
        refuseNames(stick(), entry);
        QString failure;
        EXPECT_FALSE(Backup::copyCompany(kCompany, stick(), &failure));
        g_refused = {};
        EXPECT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        return failure;
    }
};

TEST_F(NameTheDiskCannotHoldTest, EachWriterTellsTheNameWhereTheFolderIsThere)
{
    const QString folder = makeCompany(kCompany);
    const QString name = QStringLiteral("𠮷田");
    graphs::GraphWorkbookRequest graph;
    graph.companyFolder = stick();
    graph.referenceDate = QDate(2024, 4, 1);
    graph.evaluateeCode = QStringLiteral("000002");
    graph.evaluateeName = name + QStringLiteral("　太郎");
    const QString basic = folder + QLatin1Char('/') + kCompany + QStringLiteral("基本db.mdb");
    struct Case {
        const char* what;
        std::function<QString()> save; // what the failed save tells
        QString told;
    };
    const Case cases[] = {
        {"a saved file (a PDF, a print to a file) named by a link into a missing folder",
         [&] {
             const QString link = stick() + QStringLiteral("/一覧.pdf");
             EXPECT_TRUE(QFile::link(stick() + QStringLiteral("/ない/一覧.pdf"), link));
             savedfile::Writer file(link);
             EXPECT_FALSE(file.open());
             return file.errorText();
         },
         kNameCause + QStringLiteral("\n保存先: ") + stick()},
        {"a workbook",
         [&] {
             refuseNames(stick(), name);
             workbook::Workbook book(stick() + QLatin1Char('/') + name + QStringLiteral(".xlsx"));
             EXPECT_TRUE(book.addSheet(QStringLiteral("Sheet1")));
             EXPECT_FALSE(book.close());
             return book.error();
         },
         QStringLiteral("フォルダ「%1」に書き込めません。").arg(stick()) + kNameCause},
        {"a graph's workbook, whose evaluatee's folder is named for the evaluatee",
         [&] {
             refuseNames(stick(), name);
             const graphs::Checked<QString> written = graphs::writeGraphWorkbook(graph);
             return std::holds_alternative<Refusal>(written) ? std::get<Refusal>(written).text : QString();
         },
         QStringLiteral("フォルダー「%1」を作成できません。\n").arg(graphs::graphFolder(graph)) + kNameCause},
        {"a backup of a file", [&] { return backUpWith(name + QStringLiteral(".txt"), writeFile); },
         kNameCause + QStringLiteral("\nファイル: 𠮷田.txt\n保存先: ") + stick()},
        {"a backup of a folder",
         [&] { return backUpWith(name, [](const QString& path) { EXPECT_TRUE(QDir().mkdir(path)); }); },
         kNameCause + QStringLiteral("\nフォルダ: 𠮷田\n保存先: ") + stick()},
        {"a compaction's work file",
         [&] {
             refuseNames(folder, QFileInfo(company::compactionWorkFile(basic)).fileName());
             const CompactionOutcome outcome = Compactor::compactFile(basic);
             EXPECT_EQ(outcome.kind, CompactionOutcome::Failed);
             return outcome.reason;
         },
         QStringLiteral("ワークファイル '%1' を作成できません。\n").arg(company::compactionWorkFile(basic)) +
             kNameCause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.save(), c.told);
        g_refused = {};
        ASSERT_TRUE(QDir(stick()).removeRecursively());
    }
}

} // namespace
