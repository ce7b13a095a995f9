// A saved PDF is whole or absent: a disk that fails at any write leaves no
// file under the chosen name and an earlier file there as it was, and the
// user is told the disk's cause, whether the file is saved by a call or by
// the preview's "PDF保存", which writes it in a worker. Printing to a PDF file
// goes the same way.

#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/FileMode.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pdf.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The writes into files of one folder, counted, and from the `failAt`th on
// answered with `error` as a full or failing disk answers them.
struct WriteFault {
    QByteArray folder; // canonical; empty: nothing watched
    int count = 0;
    int failAt = 0; // 0: none fails
    int error = 0;
    int onProgramThread = 0; // of the writes counted
};

WriteFault g_fault;

bool writesIntoWatchedFolder(int fd)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    return length > 0 && QByteArray(target, length).startsWith(g_fault.folder + '/');
}

} // namespace

// Every write(2) of this test program passes through here: this definition
// stands in for the C library's (which it calls), so that the program's own
// file writing, Qt's included, meets the failing disk.
extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto systemWrite = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (!g_fault.folder.isEmpty() && writesIntoWatchedFolder(fd)) {
        ++g_fault.count;
        g_fault.onProgramThread += QThread::currentThread() == qApp->thread() ? 1 : 0;
        if (g_fault.failAt > 0 && g_fault.count >= g_fault.failAt) {
            errno = g_fault.error;
            return -1;
        }
    }
    return systemWrite(fd, data, size);
}

namespace {

using reporttest::Choice;
using reporttest::choose;
using reporttest::pageNumbers;
using reporttest::previewButton;
using reporttest::previewData;
using reporttest::printToFile;
using reporttest::ReportTest;

// Watches the folder's writes while it lives.
class FailingWrites {
public:
    explicit FailingWrites(const QString& folder, int failAt = 0, int error = 0)
    {
        g_fault = {QFile::encodeName(QFileInfo(folder).canonicalFilePath()), 0, failAt, error};
    }
    ~FailingWrites() { g_fault = {}; }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    int count() const { return g_fault.count; }
    int onProgramThread() const { return g_fault.onProgramThread; }
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SavePdfTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
        addRows(1000); // 23 pages, some 60 KB: a few blocks of writes
    }

    QString out() const { return dir.filePath(QStringLiteral("out")); }
    QStringList filesInOut() const { return QDir(out()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

TEST_F(SavePdfTest, AWriteThatFailsLeavesNoFileAndKeepsTheEarlierOne)
{
    const report::Document document = masterDocument();
    const report::Pages pages(document);
    report::PreviewDialog preview(document);
    testsupport::MessageLog log;
    // Saves by a call, or by the preview's button; the error told, if any.
    const auto save = [&](bool byPreview, const QString& path) {
        QString error;
        if (!byPreview) {
            const bool saved = report::savePdf(pages, path, &error);
            EXPECT_EQ(saved, error.isEmpty());
            return error;
        }
        report::setPdfPathChooser([&](QWidget*, const QString&) { return path; });
        log.clear();
        previewButton(preview, QStringLiteral("PDF保存(S)"))->click();
        report::setPdfPathChooser({});
        if (!log.empty()) {
            EXPECT_EQ(log.last().title, QStringLiteral("PDF保存"));
            EXPECT_EQ(log.last().icon, ui::Icon::Critical);
            error = log.last().text;
        }
        return error;
    };

    const QString good = QDir(out()).filePath(QStringLiteral("前回.pdf"));
    int writes = 0;
    {
        const FailingWrites counting(out());
        const QString error = save(true, good);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        writes = counting.count();
        EXPECT_EQ(counting.onProgramThread(), 0) << "the preview saves in a worker";
    }
    ASSERT_GE(writes, 3) << "a first, a middle and a last write";
    EXPECT_EQ(previewData(preview, QStringLiteral("保存先")), QStringLiteral("PDFを保存しました: ") + good);
    const QByteArray earlier = contents(good);

    const struct {
        const char* when;
        int failAt;
        int error;
        QString cause;
    } cases[] = {
        {"first write, disk full", 1, ENOSPC, QStringLiteral("ディスクがいっぱいです。")},
        {"middle write, I/O error", (writes + 1) / 2, EIO,
         QStringLiteral("ディスクの読み書きでエラーが発生しました。")},
        {"last write, disk full", writes, ENOSPC, QStringLiteral("ディスクがいっぱいです。")},
    };
    for (const auto& c : cases) {
        for (const bool byPreview : {false, true}) {
            for (const QString& name : {QStringLiteral("新規.pdf"), QStringLiteral("前回.pdf")}) {
                SCOPED_TRACE(std::string(c.when) + (byPreview ? ", preview, " : ", call, ") + name.toStdString());
                const QString path = QDir(out()).filePath(name);
                const bool replacing = QFileInfo::exists(path);
                QString error;
                {
                    const FailingWrites failing(out(), c.failAt, c.error);
                    error = save(byPreview, path);
                }
                EXPECT_EQ(error, QStringLiteral("PDFファイル「%1」を保存できませんでした。\n%2\n保存先: %3%4")
                                     .arg(name, c.cause, out(),
                                          replacing ? QStringLiteral("\n元のファイルはそのままです。") : QString()));
                EXPECT_EQ(filesInOut(), QStringList{QStringLiteral("前回.pdf")}) << "no other file, no temporary one";
                EXPECT_EQ(contents(good), earlier);
                // No word of an earlier save stays beside the failure.
                if (byPreview) {
                    EXPECT_EQ(previewData(preview, QStringLiteral("保存先")), QString());
                }
            }
        }
    }
    EXPECT_TRUE(testsupport::pdfText(good).contains(QStringLiteral("事由1000番")));
}

// Printing prints the pages the print dialog chose, by their range or typed
// one by one, as many copies as it says, collated or not, the last page
// first if asked; the range it offers is the document's pages, and at first
// all of them.
TEST_F(SavePdfTest, PrintingPrintsThePagesAndCopiesThePrintDialogChose)
{
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    const int count = preview.pageCount();
    ASSERT_GE(count, 5);
    previewButton(preview, QStringLiteral("次へ(N)"))->click();
    previewButton(preview, QStringLiteral("次へ(N)"))->click();
    ASSERT_EQ(preview.currentPage(), 3);
    testsupport::MessageLog log;

    QList<int> every;
    QList<int> odd;
    for (int page = 1; page <= count; ++page) {
        every << page;
        if (page % 2 == 1)
            odd << page;
    }
    const struct {
        const char* what;
        Choice choice;
        QList<int> printed;
    } cases[] = {
        {"pages 2 to 4", {"printRange", 2, 4}, {2, 3, 4}},
        {"two collated copies of pages 2 to 3", {"printRange", 2, 3, 2, true}, {2, 3, 2, 3}},
        {"two copies of pages 2 to 3, not collated", {"printRange", 2, 3, 2, false}, {2, 2, 3, 3}},
        {"the page shown", {"printCurrentPage"}, {3}},
        {"pages 2 and 4 typed", {"pagesRadioButton", 0, 0, 1, true, false, "2,4"}, {2, 4}},
        {"pages 1 and 3 to 4 typed, twice, not collated",
         {"pagesRadioButton", 0, 0, 2, false, false, "1,3-4"},
         {1, 1, 3, 3, 4, 4}},
        {"pages 2 to 4, the last first, twice", {"printRange", 2, 4, 2, true, true}, {4, 3, 2, 4, 3, 2}},
        {"the odd pages of 2 to 5, the last first", {"printRange", 2, 5, 1, true, true, nullptr, 1}, {5, 3}},
        {"the even pages of 2 and 3 to 5 typed", {"pagesRadioButton", 0, 0, 1, true, false, "2,3-5", 2}, {2, 4}},
        {"the odd pages of all", {"printAll", 0, 0, 1, true, false, nullptr, 1}, odd},
        {"the page shown, whatever its number", {"printCurrentPage", 0, 0, 1, true, false, nullptr, 2}, {3}},
        {"every page", {"printAll"}, every},
    };
    int offeredTo = 0;
    int offeredMaximum = 0;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(out()).filePath(QStringLiteral("印刷%1.pdf").arg(++n));
        printToFile(preview, path, [&](QPrintDialog* dialog) {
            if (n == 1) {
                offeredTo = dialog->findChild<QSpinBox*>(QStringLiteral("to"))->value();
                offeredMaximum = dialog->findChild<QSpinBox*>(QStringLiteral("to"))->maximum();
            }
            choose(dialog, c.choice);
        });
        EXPECT_EQ(pageNumbers(path), c.printed);
        EXPECT_TRUE(log.empty()) << log.texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(offeredTo, count);
    EXPECT_EQ(offeredMaximum, count);

    SCOPED_TRACE("the even pages of page 3 alone");
    const QString none = QDir(out()).filePath(QStringLiteral("印刷なし.pdf"));
    printToFile(preview, none, [](QPrintDialog* dialog) {
        choose(dialog, {"printRange", 3, 3, 1, true, false, nullptr, 2});
    });
    EXPECT_FALSE(QFileInfo::exists(none)) << "no blank sheet";
    EXPECT_TRUE(testsupport::lastMessageIs(log, QStringLiteral("選んだページの中に、印刷するページがありません。"),
                                           QStringLiteral("印刷"), ui::Icon::Information));
}

TEST_F(SavePdfTest, PrintingToAFileProposesTheCompanyFolderAndSavesAsPdfSaveDoes)
{
    const report::Document document = masterDocument();
    report::setPdfFolderProvider([&] { return out(); });
    report::PreviewDialog preview(document);
    const QString path = QDir(out()).filePath(QStringLiteral("印刷.pdf"));
    testsupport::MessageLog log;

    const mode_t old = ::umask(022);
    const QString proposed = printToFile(preview, path);
    ::umask(old);
    report::setPdfFolderProvider({});
    EXPECT_EQ(proposed, QDir(out()).filePath(QStringLiteral("異動事由.pdf")));
    EXPECT_EQ(testsupport::fileMode(path), mode_t(0600));
    EXPECT_TRUE(testsupport::pdfText(path).contains(QStringLiteral("事由1000番")));
    EXPECT_EQ(previewData(preview, QStringLiteral("保存先")), QStringLiteral("PDFを保存しました: ") + path);
    EXPECT_TRUE(log.empty());

    const QByteArray earlier = contents(path);
    {
        const FailingWrites full(out(), 2, ENOSPC);
        printToFile(preview, path);
    }
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.last().title, QStringLiteral("PDF保存"));
    EXPECT_TRUE(log.last().text.contains(QStringLiteral("ディスクがいっぱいです。\n保存先: ") + out()))
        << log.last().text.toStdString();
    EXPECT_EQ(contents(path), earlier);
    EXPECT_EQ(filesInOut(), QStringList{QStringLiteral("印刷.pdf")});
}

// A name typed without ".pdf" is saved with it, and an existing file of
// that name is replaced only after the question, whose default keeps it:
// in the file dialog, which adds the suffix before it asks, and for a name
// it returned without the suffix.
TEST_F(SavePdfTest, ANameTypedWithoutItsSuffixReplacesAFileOnlyAfterTheQuestion)
{
    const report::Document document = masterDocument();
    report::setPdfFolderProvider([&] { return out(); });
    report::PreviewDialog preview(document);
    const QString keep = QDir(out()).filePath(QStringLiteral("keep.pdf"));
    const auto writeEarlier = [&] {
        QFile earlier(keep);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("前回");
    };
    writeEarlier();
    testsupport::MessageLog log;

    // The file dialog: "keep" typed, Enter, and Enter to its question.
    QString asked;
    bool dialogStayed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("keep"));
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(name, Qt::Key_Return);
        dialogStayed = dialog->isVisible();
        if (dialogStayed)
            dialog->reject();
    });
    previewButton(preview, QStringLiteral("PDF保存(S)"))->click();
    EXPECT_TRUE(asked.contains(QStringLiteral("keep.pdf"))) << asked.toStdString();
    EXPECT_TRUE(dialogStayed) << "the user may choose another name";
    EXPECT_EQ(contents(keep), QByteArray("前回"));
    EXPECT_EQ(previewData(preview, QStringLiteral("保存先")), QString());

    // A name the dialog returned without the suffix: the program asks.
    report::setPdfPathChooser([&](QWidget*, const QString&) { return QDir(out()).filePath(QStringLiteral("keep")); });
    log.answer({ui::Answer::No});
    previewButton(preview, QStringLiteral("PDF保存(S)"))->click();
    ASSERT_EQ(log.count(), 1);
    EXPECT_LAST_MESSAGE(log, QStringLiteral("「keep.pdf」は既にあります。\n置き換えますか？"),
                        QStringLiteral("PDF保存"), ui::Icon::Question);
    EXPECT_EQ(log.last().defaultAnswer, ui::Answer::No) << "Enter keeps the file";
    EXPECT_EQ(contents(keep), QByteArray("前回"));
    EXPECT_EQ(previewData(preview, QStringLiteral("保存先")), QString());

    log.answer({ui::Answer::Yes});
    previewButton(preview, QStringLiteral("PDF保存(S)"))->click();
    EXPECT_EQ(log.count(), 2);
    EXPECT_TRUE(testsupport::pdfText(keep).contains(QStringLiteral("事由1000番")));
    EXPECT_EQ(previewData(preview, QStringLiteral("保存先")), QStringLiteral("PDFを保存しました: ") + keep);
    EXPECT_FALSE(QFileInfo::exists(QDir(out()).filePath(QStringLiteral("keep"))));
    report::setPdfPathChooser({});
    report::setPdfFolderProvider({});
}

// Printing to a file typed without ".pdf" saves it with the suffix, as
// "PDF保存" does, and asks before it replaces an existing file of that name
// (the print dialog asked only of the name typed).
TEST_F(SavePdfTest, PrintingToANameWithoutItsSuffixSavesItWithTheSuffix)
{
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    testsupport::MessageLog log;

    printToFile(preview, QDir(out()).filePath(QStringLiteral("印刷")));
    EXPECT_TRUE(log.empty()) << log.texts().join(u'\n').toStdString();
    EXPECT_EQ(filesInOut(), QStringList{QStringLiteral("印刷.pdf")});
    EXPECT_TRUE(
        testsupport::pdfText(QDir(out()).filePath(QStringLiteral("印刷.pdf"))).contains(QStringLiteral("事由1000番")));

    const QString keep = QDir(out()).filePath(QStringLiteral("keep.pdf"));
    {
        QFile earlier(keep);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("前回");
    }
    log.answer({ui::Answer::No});
    printToFile(preview, QDir(out()).filePath(QStringLiteral("keep")));
    ASSERT_EQ(log.count(), 1);
    EXPECT_LAST_MESSAGE(log, QStringLiteral("「keep.pdf」は既にあります。\n置き換えますか？"),
                        QStringLiteral("PDF保存"), ui::Icon::Question);
    EXPECT_EQ(contents(keep), QByteArray("前回"));

    log.answer({ui::Answer::Yes});
    printToFile(preview, QDir(out()).filePath(QStringLiteral("keep")));
    EXPECT_EQ(log.count(), 2);
    EXPECT_TRUE(testsupport::pdfText(keep).contains(QStringLiteral("事由1000番")));
    EXPECT_EQ(filesInOut(), (QStringList{QStringLiteral("keep.pdf"), QStringLiteral("印刷.pdf")}));
}

// Without a printer of the print system, 印刷 says so before its dialog,
// which offers a PDF file alone; printing to the file then goes on.
TEST_F(SavePdfTest, WithoutAPrinterPrintingSaysSoBeforeItsDialog)
{
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    testsupport::MessageLog log;
    const QString path = QDir(out()).filePath(QStringLiteral("印刷.pdf"));
    const auto toldBeforeTheDialog = [&] {
        qsizetype told = -1;
        printToFile(preview, path, [&](QPrintDialog*) { told = log.count(); });
        return told;
    };

    EXPECT_EQ(toldBeforeTheDialog(), 0) << "a printer is there";
    report::setPrintersInstalled([] { return false; });
    EXPECT_EQ(toldBeforeTheDialog(), 1);
    ASSERT_EQ(log.count(), 1);
    EXPECT_LAST_MESSAGE(log, QStringLiteral("プリンターが設定されていません。ファイル（PDF）への出力だけができます。"),
                        QStringLiteral("印刷"), ui::Icon::Information);
    EXPECT_TRUE(testsupport::pdfText(path).contains(QStringLiteral("事由1000番")));
}

// "PDF保存" and printing to a file start in the folder a PDF was saved to
// last, by either, in this preview or an earlier one; before any, in the
// company's folder.
TEST_F(SavePdfTest, BothDialogsStartInTheFolderSavedToLast)
{
    const report::Document document = masterDocument();
    report::setPdfFolderProvider([&] { return out(); });
    const QString elsewhere = dir.filePath(QStringLiteral("別の場所"));
    const QString third = dir.filePath(QStringLiteral("三つ目"));
    ASSERT_TRUE(QDir().mkpath(elsewhere) && QDir().mkpath(third));
    const QString name = QStringLiteral("/異動事由.pdf");
    QString started;
    QString chosen;
    report::setPdfPathChooser([&](QWidget*, const QString& start) {
        started = start;
        return chosen;
    });
    // Where "PDF保存" starts; it then saves to `to`, or is cancelled.
    const auto saveStart = [&](report::PreviewDialog& preview, const QString& to = {}) {
        chosen = to;
        started.clear();
        previewButton(preview, QStringLiteral("PDF保存(S)"))->click();
        return started;
    };
    testsupport::MessageLog log;
    {
        report::PreviewDialog first(document);
        EXPECT_EQ(saveStart(first, elsewhere + QStringLiteral("/一覧.pdf")), out() + name);
        EXPECT_EQ(saveStart(first), elsewhere + name);
        EXPECT_EQ(printToFile(first, third + QStringLiteral("/印刷.pdf")), elsewhere + name);
        EXPECT_EQ(saveStart(first), third + name);
        // The print dialog keeps the file the user chose in it.
        EXPECT_EQ(printToFile(first, third + QStringLiteral("/印刷.pdf")), third + QStringLiteral("/印刷.pdf"));
    }
    {
        report::PreviewDialog second(document);
        EXPECT_EQ(printToFile(second, elsewhere + QStringLiteral("/二.pdf")), third + name);
        EXPECT_EQ(saveStart(second), elsewhere + name);
    }
    EXPECT_TRUE(log.empty()) << log.texts().join(u'\n').toStdString();
    report::setPdfFolderProvider([&] { return out(); });
    report::PreviewDialog afresh(document);
    EXPECT_EQ(saveStart(afresh), out() + name) << "a new provider forgets the folder";
    report::setPdfPathChooser({});
    report::setPdfFolderProvider({});
}

} // namespace
