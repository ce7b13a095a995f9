// On a desktop: a wait that lasts puts the progress window on top, active,
// over its owner, which stays where it is and visible; a click on the owner
// reaches nothing, nor does an access key or a shortcut; afterwards the
// keyboard is back on the button that started the work. A look-up made as a
// field is left keeps what the user typed on meanwhile, which a wait for work
// the user asked for drops.
#include "platform/ui/Wait.h"
#include "tests/support/Application.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A window holding one text box, shown, active and with the keyboard in the box.
struct OneFieldForm {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);

    bool showWithFocusInField()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(field);
        window.show();
        if (!testsupport::waitUntilActive(&window))
            return false;
        field->setFocus();
        return true;
    }
};

TEST(WaitDesktopTest, ALongWaitShowsTheActiveProgressWindowOverItsOwnerAndGivesTheKeyboardBack)
{
    testsupport::application();
    ui::setProgressDelay(-1); // the program's own
    QWidget owner;
    auto* layout = new QHBoxLayout(&owner);
    auto* start = new QPushButton(QStringLiteral("開始"), &owner);
    auto* other = new QPushButton(QStringLiteral("別のボタン"), &owner);
    layout->addWidget(start);
    layout->addWidget(other);
    owner.resize(480, 240);
    owner.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&owner));
    start->setFocus();
    const QPoint place = owner.pos();
    bool otherClicked = false;
    QObject::connect(other, &QPushButton::clicked, [&] { otherClicked = true; });

    bool busyAtOnce = false;
    bool ownerStayed = true;
    QString activeTitle;
    QSemaphore activeSeen;
    int ticks = 0;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (ticks++ == 0)
            busyAtOnce = QApplication::overrideCursor() != nullptr;
        ownerStayed = ownerStayed && owner.isVisible() && owner.pos() == place;
        if (ticks == 5)
            QTest::mouseClick(other, Qt::LeftButton); // before the progress window
        auto* window = qobject_cast<ui::ProgressWindow*>(QApplication::activeWindow());
        if (window && activeTitle.isEmpty()) {
            activeTitle = window->windowTitle();
            QTest::mouseClick(other, Qt::LeftButton); // behind the progress window
            activeSeen.release();
        }
    });
    poll.start(10);
    ui::runInWorker(&owner, ui::kListWait, [&] {
        if (!activeSeen.tryAcquire(1, 30000))
            throw std::runtime_error("the progress window never became active");
    });
    poll.stop();
    ui::setProgressDelay(testsupport::kTestProgressDelayMs);

    EXPECT_TRUE(busyAtOnce);
    EXPECT_EQ(activeTitle, QStringLiteral("一覧表の作成"));
    EXPECT_TRUE(ownerStayed);
    EXPECT_FALSE(otherClicked);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(testsupport::waitUntilActive(&owner));
    EXPECT_EQ(QApplication::focusWidget(), start);
}

TEST(WaitDesktopTest, ALookUpKeepsWhatTheUserTypedMeanwhileAndAWaitForWorkDropsIt)
{
    testsupport::application();
    const struct {
        const char* name;
        std::function<void(QWidget*, const std::function<void()>&)> wait;
        QString typed;
    } cases[] = {
        {"a look-up", [](QWidget* owner, const std::function<void()>& work) { ui::runLookUp(owner, work); },
         QStringLiteral("abc")},
        {"work the user asked for",
         [](QWidget* owner, const std::function<void()>& work) { ui::runInWorker(owner, ui::kSavingWait, work); },
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneFieldForm form;
        ASSERT_TRUE(form.showWithFocusInField());

        // The keys reach the program while the work runs; the work ends well
        // before the progress window would show.
        std::atomic<bool> typed = false;
        QProcess xdotool;
        QObject::connect(&xdotool, &QProcess::finished, [&] { typed = true; });
        xdotool.start(QStringLiteral("xdotool"),
                      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("abc")});
        ASSERT_TRUE(xdotool.waitForStarted());
        c.wait(&form.window, [&] {
            for (int i = 0; i < 300 && !typed; ++i)
                QThread::msleep(10);
            QThread::msleep(200);
        });
        ASSERT_TRUE(typed.load());
        QTest::qWait(300);
        EXPECT_EQ(form.field->text(), c.typed);
    }
}

// A key that presses a button (its access key) or a menu entry (its
// shortcut) reaches the toolkit's shortcuts apart from the key itself. Pressed
// during a wait it presses nothing, neither then nor once the wait has ended:
// the list started again inside the wait, or the question it asks, would
// stand under the wait's block, which lets no answer through, and the program
// would take no input any more.
TEST(WaitDesktopTest, AnAccessKeyOrShortcutPressedDuringAWaitPressesNothing)
{
    testsupport::application();
    const struct {
        const char* name;
        QString keys;
    } cases[] = {
        {"a button's access key", QStringLiteral("alt+p")},
        {"a menu entry's shortcut", QStringLiteral("ctrl+o")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* button = new QPushButton(QStringLiteral("押す(&P)"), &window);
        layout->addWidget(button);
        auto* entry = new QAction(QStringLiteral("会社指定(&O)..."), &window);
        entry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        window.addAction(entry);
        window.show();
        ASSERT_TRUE(testsupport::waitUntilActive(&window));
        button->setFocus();
        int presses = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
        QObject::connect(entry, &QAction::triggered, [&] { ++presses; });

        // The key reaches the program while the work runs; the work ends well
        // before the progress window would show.
        std::atomic<bool> pressed = false;
        QProcess xdotool;
        QObject::connect(&xdotool, &QProcess::finished, [&] { pressed = true; });
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), c.keys});
        ASSERT_TRUE(xdotool.waitForStarted());
        ui::runInWorker(&window, ui::kListWait, [&] {
            for (int i = 0; i < 300 && !pressed; ++i)
                QThread::msleep(10);
            QThread::msleep(200);
        });
        ASSERT_TRUE(pressed.load());
        QTest::qWait(300); // a button pressed by its access key clicks a moment later
        EXPECT_EQ(presses, 0);

        ASSERT_TRUE(testsupport::typeOnDesktop({{QStringLiteral("key"), c.keys}}));
        QTest::qWait(300);
        EXPECT_EQ(presses, 1) << "the key presses nothing after the wait either";
    }
}

// A look-up that lasts until its progress window shows (a file another
// program holds) still keeps the keys typed before the window showed; those
// typed at the window go nowhere.
TEST(WaitDesktopTest, ALookUpOutlastingItsProgressDelayKeepsWhatWasTypedBeforeTheWindowShowed)
{
    testsupport::application();
    ui::setProgressDelay(500);
    OneFieldForm form;
    ASSERT_TRUE(form.showWithFocusInField());

    std::atomic<bool> typedBefore = false;
    std::atomic<bool> typedAtTheWindow = false;
    QProcess before;
    QObject::connect(&before, &QProcess::finished, [&] { typedBefore = true; });
    QProcess atTheWindow;
    QObject::connect(&atTheWindow, &QProcess::finished, [&] { typedAtTheWindow = true; });
    QTimer poll;
    poll.callOnTimeout([&] {
        if (typedBefore && atTheWindow.state() == QProcess::NotRunning && !typedAtTheWindow &&
            qobject_cast<ui::ProgressWindow*>(QApplication::activeWindow()))
            atTheWindow.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("xyz")});
    });
    poll.start(10);
    before.start(QStringLiteral("xdotool"),
                 {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("abc")});
    ASSERT_TRUE(before.waitForStarted());
    ui::runLookUp(&form.window, [&] {
        for (int i = 0; i < 1500 && !typedAtTheWindow; ++i)
            QThread::msleep(10);
        QThread::msleep(200);
    });
    poll.stop();
    ui::setProgressDelay(testsupport::kTestProgressDelayMs);
    ASSERT_TRUE(typedBefore.load());
    ASSERT_TRUE(typedAtTheWindow.load());
    QTest::qWait(300);
    EXPECT_EQ(form.field->text(), QStringLiteral("abc"));
}

} // namespace
