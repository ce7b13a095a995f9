// Printing on printers of a print system of the test's own: what the print
// system is handed, the printer the dialog opens on, and a print that the
// print system refuses, which is told, not lost without a word.
//
// Each test starts a print server of its own, with a printer that takes
// jobs and one that refuses them.

#include "platform/report/Preview.h"
#include "platform/report/PrintSystem.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/MessageLog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

using reporttest::previewButton;
using reporttest::ReportTest;

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The print servers' folder, one for the process: the print system's
// library keeps, for each thread, the server it first reached, so the tests'
// servers listen one after the other on the same socket.
const QTemporaryDir& serverFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

// Every test of this program, these and the others before them, asks the
// tests' print server, running or not, from the start, and never the
// machine's own.
const bool kServerNamed = [] {
    qputenv("CUPS_SERVER", QFile::encodeName(serverFolder().path()) + "/socket");
    return true;
}();

// The print dialog's last printer, which prints to a PDF file, named in the
// language the toolkit's own texts are in (Japanese once another test of this
// program installed it).
QString printToFile()
{
    return QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
}

class PrintSystemTest : public ReportTest {
protected:
    const QTemporaryDir& server = serverFolder();
    QProcess cupsd;

    void SetUp() override
    {
        ReportTest::SetUp();
        report::setPrintersInstalled({}); // the print system's own answer
        const QString program = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                               {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (program.isEmpty())
            GTEST_SKIP() << "no print server (cupsd) on this machine";
        ASSERT_TRUE(server.isValid());
        const QDir root(server.path());
        ASSERT_TRUE(spool().removeRecursively()) << "no job of another test";
        QFile::remove(root.filePath(QStringLiteral("socket")));
        for (const char* folder : {"spool", "cache", "state", "logs"})
            ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
        const QByteArray path = QFile::encodeName(server.path());
        ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("cupsd.conf")),
                              "Listen " + path +
                                  "/socket\nLogLevel warn\nWebInterface No\nBrowsing No\nPreserveJobFiles Yes\n"
                                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"));
        ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("cups-files.conf")),
                              "ServerRoot " + path + "\nRequestRoot " + path + "/spool\nCacheDir " + path +
                                  "/cache\nStateDir " + path + "/state\nTempDir " + path + "/spool\nErrorLog " + path +
                                  "/logs/error_log\nAccessLog " + path + "/logs/access_log\nPageLog " + path +
                                  "/logs/page_log\nFileDevice Yes\n"));
        ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("printers.conf")),
                              "<DefaultPrinter Tray>\nDeviceURI file:///dev/null\nState Idle\nAccepting Yes\n"
                              "Shared No\n</DefaultPrinter>\n"
                              "<Printer Refuses>\nDeviceURI file:///dev/null\nState Idle\nAccepting No\n"
                              "Shared No\n</Printer>\n"));
        cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
        cupsd.start(program, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
        ASSERT_TRUE(cupsd.waitForStarted());
        const QString socket = root.filePath(QStringLiteral("socket"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 20000))
            << "the print server did not start";
    }

    void TearDown() override
    {
        stopServer();
        ReportTest::TearDown();
    }

    void stopServer()
    {
        if (cupsd.state() == QProcess::NotRunning)
            return;
        cupsd.terminate();
        cupsd.waitForFinished(10000);
    }

    // The jobs the print server took, by their control files, which it
    // writes a moment after it answered: waits until there are `expected`.
    int jobsTaken(int expected) const
    {
        const auto taken = [this] { return int(spool().entryList({QStringLiteral("c*")}, QDir::Files).size()); };
        // The count is returned whether or not it came to `expected`.
        static_cast<void>(QTest::qWaitFor([&] { return taken() >= expected; }, 10000));
        return taken();
    }

    QDir spool() const { return QDir(server.filePath(QStringLiteral("spool"))); }

    // A job's control file (its attributes) as the print server wrote it
    // whole: it writes the file a moment after the file appears, the
    // attributes ending with the end tag (3).
    QByteArray controlFile(const QString& path) const
    {
        QByteArray attributes;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                QFile job(path);
                attributes = job.open(QIODevice::ReadOnly) ? job.readAll() : QByteArray();
                return attributes.endsWith('\x03');
            },
            10000));
        return attributes;
    }

    // The names the print queue shows for its jobs on `printer`, the
    // oldest first, as the print server answers for them.
    static QStringList jobNames(const char* printer)
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer, 0, CUPS_WHICHJOBS_ALL);
        std::sort(jobs, jobs + std::max(count, 0),
                  [](const cups_job_t& a, const cups_job_t& b) { return a.id < b.id; });
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QString::fromUtf8(jobs[i].title);
        cupsFreeJobs(count, jobs);
        return names;
    }

    // The one file of the print server's spool named by `pattern`: a job's
    // control file (c*, its attributes) or its document (d*).
    QString spooled(const QString& pattern) const
    {
        const QStringList names = spool().entryList({pattern}, QDir::Files);
        return names.size() == 1 ? spool().filePath(names.first()) : QString();
    }

    // Prints every page on `printer`, calling `beforePrint` once the dialog
    // has been filled in; the printer the dialog opened on goes to `openedOn`.
    void printOn(report::PreviewDialog& preview, const QString& printer, const std::function<void()>& beforePrint = {},
                 QString* openedOn = nullptr)
    {
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_TRUE(printers);
            if (openedOn)
                *openedOn = printers->currentText();
            const int index = printers->findText(printer);
            if (index < 0)
                return dialog->reject();
            printers->setCurrentIndex(index);
            chosen = true;
            if (beforePrint)
                beforePrint();
            dialog->accept();
        });
        previewButton(preview, QStringLiteral("印刷(I)"))->click();
        ASSERT_TRUE(chosen) << printer.toStdString() << " is offered";
    }
};

TEST_F(PrintSystemTest, APrintThePrintSystemRefusesIsToldAndOneItTakesIsNot)
{
    addRows(100);
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    testsupport::MessageLog log;

    printOn(preview, QStringLiteral("Tray"));
    EXPECT_TRUE(log.empty()) << log.texts().join(u'\n').toStdString();
    EXPECT_EQ(jobsTaken(1), 1);

    printOn(preview, QStringLiteral("Refuses"));
    ASSERT_EQ(log.count(), 1);
    EXPECT_TRUE(log.last().text.startsWith(
        QStringLiteral("プリンター「Refuses」に印刷できませんでした。印刷されていません。\n印刷システムの応答: ")))
        << log.last().text.toStdString();
    EXPECT_TRUE(log.last().text.section(QStringLiteral("応答: "), 1).contains(QStringLiteral("\"Refuses\"")))
        << "the print system's own words, which name the printer";
    EXPECT_EQ(log.last().title, QStringLiteral("印刷"));
    EXPECT_EQ(log.last().icon, ui::Icon::Critical);
    EXPECT_EQ(jobsTaken(1), 1);

    log.clear();
    printOn(preview, QStringLiteral("Tray"));
    EXPECT_TRUE(log.empty()) << "a refusal is not told again: " << log.texts().join(u'\n').toStdString();
    EXPECT_EQ(jobsTaken(2), 2);
}

TEST_F(PrintSystemTest, APrintSystemThatStoppedAfterTheDialogListedItsPrintersIsTold)
{
    addRows(100);
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    testsupport::MessageLog log;

    printOn(preview, QStringLiteral("Tray"), [&] { stopServer(); });
    ASSERT_EQ(log.count(), 1);
    EXPECT_TRUE(log.last().text.startsWith(
        QStringLiteral("プリンター「Tray」に印刷できませんでした。印刷されていません。\n印刷システムの応答: ")))
        << log.last().text.toStdString();
    EXPECT_EQ(log.last().title, QStringLiteral("印刷"));
}

// The dialog opens on the printer the user chose last in the window, not on
// the print system's default, so that Enter prints where the last print went.
TEST_F(PrintSystemTest, TheNextPrintOpensOnThePrinterChosenLast)
{
    addRows(10);
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    testsupport::MessageLog log;

    QString openedOn;
    printOn(preview, QStringLiteral("Refuses"), {}, &openedOn);
    EXPECT_EQ(openedOn, QStringLiteral("Tray")) << "the default at first";
    printOn(preview, QStringLiteral("Refuses"), {}, &openedOn);
    EXPECT_EQ(openedOn, QStringLiteral("Refuses"));

    // Printed to a file, the next print opens on the file, named as before.
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("一覧.pdf"));
    const auto fileBox = [] {
        return QApplication::activeModalWidget()->findChild<QLineEdit*>(QStringLiteral("filename"));
    };
    printOn(preview, printToFile(), [&] { fileBox()->setText(file); });
    ASSERT_TRUE(QFileInfo::exists(file));
    QString fileShown;
    printOn(
        preview, QStringLiteral("Tray"), [&] { fileShown = fileBox()->text(); }, &openedOn);
    EXPECT_EQ(openedOn.toStdString(), printToFile().toStdString());
    EXPECT_EQ(fileShown.toStdString(), file.toStdString());
    printOn(preview, QStringLiteral("Tray"), {}, &openedOn);
    EXPECT_EQ(openedOn, QStringLiteral("Tray")) << "and on the printer again once one is chosen";
}

// A print whose painting fails part of the way (its rows could not be read)
// prints nothing: the pages painted so far, which a printer hands over as its
// painter ends, are withdrawn before the printer could print them, and the
// next print on the same printer is printed whole, under its own name.
TEST_F(PrintSystemTest, APrintThatFailsPartOfTheWayPrintsNothingAndTheNextPrintsWhole)
{
    addRows(300);
    const report::Document document = masterDocument();
    const report::Pages pages(document);
    ASSERT_GE(pages.count(), 4);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QStringLiteral("Tray"));
    printer.setDocName(QStringLiteral("マスタ一覧"));
    const auto failingOnTheThirdPage = [](int painted, int) {
        if (painted == 2)
            throw report::ReportError(QStringLiteral("一覧の一時ファイルを読めません。"));
    };
    EXPECT_THROW(report::printWhole(pages, pages.everyPage(), printer, failingOnTheThirdPage), report::ReportError);
    report::printWhole(pages, pages.everyPage(), printer, {});
    ASSERT_EQ(jobsTaken(2), 2);

    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Tray", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(count, 2);
    std::sort(jobs, jobs + count, [](const cups_job_t& a, const cups_job_t& b) { return a.id < b.id; });
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED) << "the failed print, withdrawn";
    EXPECT_NE(jobs[1].state, IPP_JSTATE_CANCELED);
    EXPECT_NE(jobs[1].state, IPP_JSTATE_HELD) << "the next print is not held";
    EXPECT_EQ(QString::fromUtf8(jobs[1].title), QStringLiteral("マスタ一覧"));
    const QString whole = spool().filePath(QStringLiteral("d%1-001").arg(jobs[1].id, 5, 10, QChar(u'0')));
    cupsFreeJobs(count, jobs);
    QList<int> every;
    for (int page = 1; page <= pages.count(); ++page)
        every << page;
    EXPECT_EQ(reporttest::pageNumbers(whole), every);
}

// A job is named in the print queue as its report's PDF is proposed: by the
// file name its heading gives where the title is shared by several lists
// (each check list is titled "チェック一覧"), else by its title, so that a
// clerk tells in the queue which list is which.
TEST_F(PrintSystemTest, AJobIsNamedInTheQueueAsItsReportsPdf)
{
    addRows(10);
    const struct {
        QString fileName;
        QString jobName;
    } cases[] = {{QStringLiteral("評価者 チェック一覧【全員】◆正社員／定期評価◆"),
                  QStringLiteral("評価者 チェック一覧【全員】◆正社員／定期評価◆")},
                 {QString(), QStringLiteral("チェック一覧")}};
    testsupport::MessageLog log;
    int printed = 0;
    for (const auto& c : cases) {
        report::Document document = masterDocument();
        document.setHeading({.title = QStringLiteral("チェック一覧"), .fileName = c.fileName});
        report::PreviewDialog preview(document);
        printOn(preview, QStringLiteral("Tray"));
        ASSERT_EQ(jobsTaken(++printed), printed);
        const QStringList jobs = jobNames("Tray");
        ASSERT_EQ(jobs.size(), printed);
        EXPECT_EQ(jobs.last().toStdString(), c.jobName.toStdString());
    }
    EXPECT_TRUE(log.empty()) << log.texts().join(u'\n').toStdString();
}

// The print system is handed the pages chosen, painted in their order, and
// no choice of pages to make again among them: it would pick by their place
// among the pages handed, not by their numbers.
TEST_F(PrintSystemTest, ThePrintSystemIsHandedThePagesChosenAndNoChoiceToMakeAgain)
{
    addRows(300);
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    ASSERT_GE(preview.pageCount(), 6);
    testsupport::MessageLog log;

    printOn(preview, QStringLiteral("Tray"), [] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        reporttest::choose(dialog, {"pagesRadioButton", 0, 0, 1, true, true, "1,3-6", 2});
    });
    EXPECT_TRUE(log.empty()) << log.texts().join(u'\n').toStdString();
    ASSERT_EQ(jobsTaken(1), 1);
    EXPECT_EQ(reporttest::pageNumbers(spooled(QStringLiteral("d*"))), (QList<int>{6, 4}))
        << "the even pages of 1, 3 to 6, the last first";
    const QByteArray attributes = controlFile(spooled(QStringLiteral("c*")));
    EXPECT_TRUE(attributes.contains("job-name")) << "the job's attributes are read";
    EXPECT_FALSE(attributes.contains("page-ranges"));
    EXPECT_FALSE(attributes.contains("page-set"));
}

} // namespace
