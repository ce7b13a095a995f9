// Making the indexes an evaluation file lacks: the work found on the open
// company, progress told index by index, one transaction whatever fails, and
// the window that shows the progress while a worker thread builds.
#include "company/CompanyOpener.h"
#include "company/IndexBuilding.h"
#include "company/IndexProgressWindow.h"
#include "company/frmDBSentaku.h"
#include "platform/ui/Wait.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/DamagedPage.h"
#include "tests/support/FailingDisk.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {

using company::IndexWork;

// Every index of the evaluation file, by name.
QStringList indexNames(db::Database& evaluation)
{
    db::Recordset rs = evaluation.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"
                                                       " AND name NOT LIKE 'sqlite_autoindex%' ORDER BY name"));
    QStringList names;
    for (int r = 0; r < rs.recordCount(); ++r)
        names << rs.value(r, 0).toString();
    return names;
}

QStringList schemaIndexes()
{
    QStringList names;
    for (const schema::IndexDef& index : schema::evaluationIndexes())
        names << QString::fromStdString(schema::indexName(index));
    names.sort();
    return names;
}

class IndexBuildingTest : public shelltest::ShellFixture {
protected:
    // A company whose evaluation file lacks the first `dropped` indexes of the
    // schema and still has a retired one.
    void SetUp() override
    {
        ShellFixture::SetUp();
        evaluationFile = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("索引なし"))).evaluation();
        db::Database evaluation(evaluationFile);
        EXPECT_EQ(indexNames(evaluation), schemaIndexes()); // a new company has them
        for (int i = 0; i < dropped; ++i)
            evaluation.execute(QStringLiteral("DROP INDEX \"%1\"")
                                   .arg(QString::fromStdString(schema::indexName(schema::evaluationIndexes()[i]))));
        evaluation.execute(QStringLiteral("CREATE INDEX \"%1\" ON H評価入力＿決定 (基準日)").arg(retired));
        indexesBefore = indexNames(evaluation);
    }

    QStringList indexesNow()
    {
        db::Database evaluation(evaluationFile);
        return indexNames(evaluation);
    }

    IndexWork pendingWork()
    {
        openCompany(QStringLiteral("索引なし"));
        IndexWork work = company::pendingIndexWork(shell::companyConnection());
        resetShell();
        return work;
    }

    static constexpr int dropped = 5;
    const QString retired = QString::fromStdString(schema::retiredEvaluationIndexes().front());
    QString evaluationFile;
    QStringList indexesBefore;
};

TEST_F(IndexBuildingTest, TheWorkIsWhatTheFileLacksAndEachIndexIsToldBeforeItIsMade)
{
    const IndexWork work = pendingWork();
    ASSERT_EQ(int(work.missing.size()), dropped);
    for (int i = 0; i < dropped; ++i)
        EXPECT_EQ(work.missing[i], &schema::evaluationIndexes()[i]);
    EXPECT_EQ(work.retired, std::vector<QString>{retired});

    std::vector<std::pair<int, int>> told;
    QStringList madeWhenTold;
    company::buildIndexes(work, [&](int index, int count) {
        told.emplace_back(index, count);
        madeWhenTold << QString::number(indexesNow().size());
    });

    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    // Nothing of the work shows in the file before the end: one transaction.
    EXPECT_EQ(madeWhenTold, QStringList(dropped, QString::number(indexesBefore.size())));
    EXPECT_EQ(indexesNow(), schemaIndexes());
    EXPECT_TRUE(pendingWork().isEmpty());
}

// Without a runner the opening builds in the caller's thread, without a window;
// the retired index goes and every row stays.
TEST_F(IndexBuildingTest, OpeningAddsTheIndexesAFileLacksDropsRetiredOnesAndKeepsItsRows)
{
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM H評価入力");
    const qint64 before = db::Database(evaluationFile).scalar(rows).toLongLong();
    ASSERT_EQ(company::CompanyOpener::open(QStringLiteral("索引なし")).kind, company::OpenOutcome::Opened);
    resetShell();
    EXPECT_EQ(indexesNow(), schemaIndexes());
    EXPECT_EQ(db::Database(evaluationFile).scalar(rows).toLongLong(), before);
}

// A failure half-way, of the work itself or of the disk, leaves the file with
// the indexes it had: none of the new ones, the retired one still there.
TEST_F(IndexBuildingTest, AFailureHalfWayLeavesTheFileAsItWas)
{
    const IndexWork work = pendingWork();
    const struct {
        const char* what;
        int diskFailure; // SQLITE_OK: the work throws
    } cases[] = {
        {"the work fails", SQLITE_OK}, {"the disk fails", SQLITE_IOERR_WRITE}, {"the disk is full", SQLITE_FULL}};
    for (const auto& c : cases) {
        testsupport::FailingDisk disk;
        const auto failAtThird = [&](int index, int) {
            if (index < 3)
                return;
            if (c.diskFailure == SQLITE_OK)
                throw db::DbError(QStringLiteral("中断"));
            disk.fail(c.diskFailure);
        };
        EXPECT_THROW(company::buildIndexes(work, failAtThird), db::DbError) << c.what;
        disk.heal();
        EXPECT_EQ(indexesNow(), indexesBefore) << c.what;
    }
}

// A page of a table whose index the file lacks was overwritten (a disk
// error): the opening fails naming the damaged file rather than with the
// engine's words alone, and the file keeps the indexes it had.
TEST_F(IndexBuildingTest, ADamagedTableFailsTheOpeningNamingTheFile)
{
    const QString table = QString::fromStdString(schema::evaluationIndexes().front().table);
    testsupport::overwriteFirstPageOf(evaluationFile, table);

    const company::OpenOutcome outcome = company::CompanyOpener::open(QStringLiteral("索引なし"));
    EXPECT_EQ(outcome.kind, company::OpenOutcome::Failed);
    EXPECT_TRUE(
        outcome.message.startsWith(QStringLiteral("データベース ファイル '%1' が壊れています。\n").arg(evaluationFile)))
        << outcome.message.toStdString();
    EXPECT_FALSE(shell::companyConnection().isOpen());
    EXPECT_EQ(indexesNow(), indexesBefore);
}

// Another copy of the program opened the company between the finding of the
// work and its building, and did that work first: the building finds it done
// and succeeds.
TEST_F(IndexBuildingTest, WorkAnotherCopyDidMeanwhileIsTakenAsDone)
{
    const IndexWork work = pendingWork();
    company::buildIndexes(work); // the other copy's opening

    EXPECT_NO_THROW(company::buildIndexes(work));
    EXPECT_EQ(indexesNow(), schemaIndexes());
}

// Opening the company through the company choice opens and builds under the
// progress window, and the indexes are there afterwards.
TEST_F(IndexBuildingTest, OpeningACompanyThatLacksIndexesShowsTheWindow)
{
    QStringList shown;
    struct ShowFilter : QObject {
        QStringList* shown;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* window = qobject_cast<ui::ProgressWindow*>(watched); window && event->type() == QEvent::Show)
                *shown << window->windowTitle();
            return false;
        }
    } filter;
    filter.shown = &shown;
    qApp->installEventFilter(&filter);
    ui::setProgressDelay(0);
    frmDBSentaku form;
    form.findChild<QListWidget*>()->setCurrentRow(0);
    form.specify();
    ui::setProgressDelay(testsupport::kTestProgressDelayMs);
    qApp->removeEventFilter(&filter);

    EXPECT_TRUE(shell::companyConnection().isOpen());
    EXPECT_EQ(shown, QStringList{QStringLiteral("会社の指定")});
    resetShell();
    EXPECT_EQ(indexesNow(), schemaIndexes());
}

// The disk of the company fills up while the indexes are made: the message
// names the company's folder, and the file is as it was, without a journal.
TEST_F(IndexBuildingTest, AFullDiskLeavesTheFileAsItWasAndNamesTheFolder)
{
    const IndexWork work = pendingWork();
    const qint64 sizeBefore = QFileInfo(evaluationFile).size();
    QString description;
    {
        testsupport::FailingDisk disk;
        disk.leaveRoom(8 * 1024);
        try {
            company::buildIndexes(work);
        } catch (const db::DbError& error) {
            description = error.description();
        }
    }
    const QString folder = QFileInfo(evaluationFile).absolutePath();
    EXPECT_TRUE(description.startsWith(QStringLiteral("ディスクがいっぱいです。フォルダ「%1」").arg(folder)))
        << description.toStdString();
    EXPECT_EQ(QFileInfo(evaluationFile).size(), sizeBefore);
    EXPECT_FALSE(QFileInfo::exists(evaluationFile + QStringLiteral("-journal")));
    EXPECT_EQ(indexesNow(), indexesBefore);
}

// The system's temporary folder is of no use (not there, or full): the
// building sorts in the company's folder and succeeds.
TEST_F(IndexBuildingTest, TheBuildingDoesNotNeedTheSystemsTemporaryFolder)
{
    const IndexWork work = pendingWork();
    qputenv("SQLITE_TMPDIR", "/nonexistent-temporary-folder");
    qputenv("TMPDIR", "/nonexistent-temporary-folder");
    company::buildIndexes(work);
    qunsetenv("SQLITE_TMPDIR");
    qunsetenv("TMPDIR");
    EXPECT_EQ(db::temporaryFolder(), QFileInfo(evaluationFile).absolutePath());
    EXPECT_EQ(indexesNow(), schemaIndexes());
}

// The opening tells its runner which index of how many is being made; a
// failure through the window comes back as the outcome.
TEST_F(IndexBuildingTest, TheOpeningRunsInAWorkerAndTellsEachIndex)
{
    // A full disk on the way through the window: no company is open.
    {
        testsupport::FailingDisk disk;
        disk.leaveRoom(0);
        const company::OpenOutcome failed = company::openWithProgressWindow(nullptr, QStringLiteral("索引なし"));
        EXPECT_EQ(failed.kind, company::OpenOutcome::Failed);
        EXPECT_TRUE(failed.message.startsWith(QStringLiteral("ディスクがいっぱいです。")))
            << failed.message.toStdString();
    }
    EXPECT_FALSE(shell::companyConnection().isOpen());

    QStringList told;
    const company::OpenOutcome outcome =
        company::CompanyOpener::open(QStringLiteral("索引なし"), [&](int count, const company::IndexBuild& build) {
            build([&](int index, int total) { told << company::indexProgressLine(index, total); });
            EXPECT_EQ(count, dropped);
        });
    EXPECT_EQ(outcome.kind, company::OpenOutcome::Opened);
    EXPECT_EQ(told.last(), QStringLiteral("索引を作成しています… 5 / 5"));
    resetShell();
}

} // namespace
