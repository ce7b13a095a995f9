// Work run in a worker while the program's thread waits: the hourglass at
// once, the windows behind take no click, the progress window only for a
// wait that lasts, what the work tells shown there and heard, the result or
// the failure handed back.
#include "platform/ui/Form.h"
#include "platform/ui/Wait.h"
#include "tests/support/Application.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace {

class WaitTest : public testsupport::WidgetTest {
protected:
    // Each test's waits start a chain of their own: the program's thread has
    // gone back to its event loop since the last test's.
    void SetUp() override { QCoreApplication::processEvents(); }
    void TearDown() override { ui::setProgressDelay(testsupport::kTestProgressDelayMs); }
};

// What the program's thread sees while the work runs, polled by a timer of
// its own.
struct Watch {
    bool busyPointer = false;
    bool clicked = false;
    QStringList windows; // the progress windows' title, instruction line and progress line
};

TEST_F(WaitTest, AShortWaitShowsTheHourglassAtOnceAndDropsClicksOnTheWindowsBehind)
{
    QWidget behind;
    auto* button = new QPushButton(QStringLiteral("押す"), &behind);
    behind.show();
    Watch watch;
    QObject::connect(button, &QPushButton::clicked, [&] { watch.clicked = true; });
    QSemaphore clickedAt;
    QTimer poll;
    poll.callOnTimeout([&] {
        watch.busyPointer = watch.busyPointer || QApplication::overrideCursor();
        if (auto* window = qobject_cast<ui::ProgressWindow*>(QApplication::activeModalWidget()))
            watch.windows << window->windowTitle();
        if (clickedAt.available() == 0) {
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(button, Qt::Key_Space);
            clickedAt.release();
        }
    });
    poll.start(1);
    const int rows = ui::runInWorker(&behind, ui::kListWait, [&] {
        // Long enough for the clicks, far below the progress window's delay.
        if (!clickedAt.tryAcquire(1, 30000))
            throw std::runtime_error("the program's thread did not run");
        QThread::msleep(100);
        return 42;
    });
    poll.stop();
    EXPECT_EQ(rows, 42);
    EXPECT_TRUE(watch.busyPointer);
    EXPECT_FALSE(watch.clicked);
    EXPECT_TRUE(watch.windows.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(watch.clicked);
}

TEST_F(WaitTest, ALongWaitShowsTheProgressWindowWithWhatTheWorkTellsAndStaysUp)
{
    ui::setProgressDelay(50);
    QStringList seen;
    QString heard;
    QSemaphore toldSeen;
    QTimer poll;
    poll.callOnTimeout([&] {
        auto* window = qobject_cast<ui::ProgressWindow*>(QApplication::activeModalWidget());
        if (!window || window->progressText() != QStringLiteral("3 / 10") || !seen.isEmpty())
            return;
        seen << window->windowTitle() << window->findChildren<QLabel*>().first()->text() << window->progressText()
             << QString::number(window->findChild<QProgressBar*>()->value());
        heard = QAccessible::queryAccessibleInterface(window->findChildren<QLabel*>().last())->text(QAccessible::Name);
        QTest::keyClick(window, Qt::Key_Escape);
        window->close();
        if (window->isVisible())
            toldSeen.release();
    });
    poll.start(1);
    const QThread* mainThread = QThread::currentThread();
    bool workerThread = false;
    ui::runInWorker(nullptr, ui::kExportWait, [&](const ui::WaitProgress& progress) {
        workerThread = QThread::currentThread() != mainThread;
        progress.tell(QStringLiteral("3 / 10"), 3, 10);
        if (!toldSeen.tryAcquire(1, 30000))
            throw std::runtime_error("the window did not show the progress");
    });
    EXPECT_TRUE(workerThread);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("データの書き出し"),
                                 QStringLiteral("データを書き出しています。しばらくお待ちください。"),
                                 QStringLiteral("3 / 10"), QStringLiteral("3")}));
    EXPECT_EQ(heard, QStringLiteral("3 / 10"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A form that reads as it opens waits before it is up: with no owner the
// progress window stands over the window the form opens from (the form on
// top, else the main window), which stays painted behind it.
TEST_F(WaitTest, AWaitWithNoOwnerStandsOverTheWindowOnTop)
{
    ui::setProgressDelay(50);
    QWidget opener;
    opener.show();
    ui::setMainWindow(&opener);
    QStringList seen;
    QSemaphore shown;
    QTimer poll;
    poll.callOnTimeout([&] {
        auto* window = qobject_cast<ui::ProgressWindow*>(QApplication::activeModalWidget());
        if (!window || !seen.isEmpty())
            return;
        seen << window->windowTitle() << window->parentWidget()->objectName();
        shown.release();
    });
    poll.start(1);
    opener.setObjectName(QStringLiteral("opener"));
    ui::runInWorker(nullptr, ui::kReadingWait, [&] {
        if (!shown.tryAcquire(1, 30000))
            throw std::runtime_error("the progress window did not show");
    });
    ui::setMainWindow(nullptr);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("データの読み込み"), QStringLiteral("opener")}));
    EXPECT_TRUE(opener.isVisible());
}

// When the progress window of a wait showed, in milliseconds from the wait's
// start; -1 when none showed. The work lasts `workMs`, or, with
// `untilShown`, until the window is up (at most 10 seconds).
struct ShownAt {
    qint64 ms = -1;
};

ShownAt waitOnce(const ui::WaitText& text, int workMs, bool untilShown = false)
{
    ShownAt shown;
    QElapsedTimer since;
    QSemaphore up;
    QTimer poll;
    poll.callOnTimeout([&] {
        auto* window = qobject_cast<ui::ProgressWindow*>(QApplication::activeModalWidget());
        if (window && window->windowTitle() == text.title && shown.ms < 0) {
            shown.ms = since.elapsed();
            up.release();
        }
    });
    poll.start(1);
    since.start();
    ui::runInWorker(nullptr, text, [&] {
        if (untilShown)
            up.tryAcquire(1, 10000);
        else
            QThread::msleep(workMs);
    });
    return shown;
}

// Two short waits one after the other in the handling of one click are one
// wait of their total length to the user: the second shows its progress
// window once both together have lasted the delay, not a whole delay after
// its own start. Once the program has gone back to its event loop between
// them (the click handled, a question answered), the next wait counts anew.
TEST_F(WaitTest, AWaitThatFollowsAnotherInOneClickCountsTheDelayFromTheFirstsStart)
{
    // The second wait's window is due about 500 ms after its start, or
    // 2,000 ms (less a timer's 5 % slack) where it waited a delay of its own:
    // the bound between leaves room for a loaded machine's late timers.
    ui::setProgressDelay(2000);
    EXPECT_EQ(waitOnce(ui::kWorkWait, 1500).ms, -1);
    const ShownAt followed = waitOnce(ui::kListWait, 0, true);
    EXPECT_GE(followed.ms, 0) << "the second wait showed no progress window";
    EXPECT_LT(followed.ms, 1400) << "the second wait waited a whole delay of its own";

    QCoreApplication::processEvents();
    EXPECT_EQ(waitOnce(ui::kWorkWait, 1500).ms, -1);
    QCoreApplication::processEvents();
    EXPECT_EQ(waitOnce(ui::kListWait, 900).ms, -1) << "a wait after the event loop ran counted the one before";
}

// A wait started while another runs (its loop runs the program's timers)
// counts from the outer wait's start too. The works run one after the other
// in one worker thread, kept from wait to wait, not in the program's.
TEST_F(WaitTest, AWaitInsideAnotherCountsFromTheOutersStartAndRunsInTheSameWorker)
{
    // The outer work lasts until the inner wait has started, 1,500 ms or
    // later into it; the inner wait's window is then due within 500 ms, or a
    // whole delay after its start where it counted its own.
    ui::setProgressDelay(2000);
    const QThread* mainThread = QThread::currentThread();
    const QThread* outerThread = nullptr;
    const QThread* nextThread = nullptr;
    ShownAt inner;
    QSemaphore innerStarted;
    QTimer::singleShot(1500, [&] {
        innerStarted.release();
        inner = waitOnce(ui::kListWait, 0, true);
    });
    ui::runInWorker(nullptr, ui::kWorkWait, [&] {
        outerThread = QThread::currentThread();
        innerStarted.tryAcquire(1, 10000);
    });
    ui::runInWorker(nullptr, ui::kWorkWait, [&] { nextThread = QThread::currentThread(); });
    EXPECT_GE(inner.ms, 0) << "the inner wait showed no progress window";
    EXPECT_LT(inner.ms, 1400) << "the inner wait waited a whole delay of its own";
    EXPECT_NE(outerThread, mainThread);
    EXPECT_EQ(nextThread, outerThread);
}

TEST_F(WaitTest, TheWorksFailureReachesTheCaller)
{
    EXPECT_THROW(ui::runInWorker(nullptr, ui::kWorkWait, [] { throw std::runtime_error("ディスクがいっぱいです。"); }),
                 std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
