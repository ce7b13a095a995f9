// Work run in a worker while the program's thread waits: the hourglass at
// once, the windows behind take no click, the progress window only for a
// wait that lasts, what the work tells shown there and heard, the result or
// the failure handed back.
#include "platform/ui/Wait.h"
#include "tests/support/Application.h"

#include <QAccessible>
#include <QApplication>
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
    void TearDown() override { ui::setProgressDelay(-1); }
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

TEST_F(WaitTest, TheWorksFailureReachesTheCaller)
{
    EXPECT_THROW(ui::runInWorker(nullptr, ui::kWorkWait, [] { throw std::runtime_error("ディスクがいっぱいです。"); }),
                 std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
