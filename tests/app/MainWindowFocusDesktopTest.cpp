// The main window gets the keyboard back on a named control when a window
// opened from its menu bar closes: "MENUの表示", or, while no company is
// open and that button is disabled, the company panel that says to choose
// one; never the menu bar, which has no name, nor nothing at all. The
// windows are opened with the keys of the menu bar, as a user without a
// mouse does, in a desktop of its own.
#include "app/RegisterAllForms.h"
#include "app/frmMain.h"
#include "platform/ui/Input.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QString kCompany = QStringLiteral("テスト商事");

// A step of the user's: the keys for the window on top once it is the one
// named (a menu of the menu bar is "menu").
struct Step {
    QString window;
    std::function<void()> keys;
};

// A key as the user presses it: an open menu takes it, else the control
// with the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* to = QApplication::activePopupWidget();
    if (!to)
        to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(to, key, modifiers);
}

// The window that has the keyboard: an open menu, or the active window.
QWidget* windowOnTop()
{
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return menu;
    return QApplication::activeWindow();
}

QString nameOf(const QWidget* window)
{
    return qobject_cast<const QMenu*>(window) ? QStringLiteral("menu") : window->objectName();
}

class MainWindowFocusTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCompany(kCompany);
        registerAllForms();
        ui::installKeyboardRules(*qApp);
        m_window = std::make_unique<frmMain>();
        m_window->show();
        ASSERT_TRUE(testsupport::waitUntilActive(m_window.get()));
        // As a user who has seen the window come up: a window takes no key
        // that presses a button at once.
        QTest::qWait(500);
    }

    void TearDown() override
    {
        m_window.reset();
        ShellFixture::TearDown();
    }

    // Takes the steps in order, each once its window has the keyboard, and
    // waits until the main window has it back. False (with the window that
    // had the keyboard) when a step's window never came.
    void walk(const std::vector<Step>& steps)
    {
        size_t next = 0;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* top = windowOnTop();
            if (next < steps.size() && top && nameOf(top) == steps[next].window) {
                waited.restart();
                // Out of the poll: the keys may open a modal window, whose
                // own loop the poll must go on in. As a user who has seen
                // the window come up: a window takes no key that presses a
                // button at once.
                QTimer::singleShot(500, steps[next++].keys);
            }
        });
        poll.start(50);
        const bool walked = QTest::qWaitFor([&] { return next == steps.size() || waited.hasExpired(10000); }, 30000);
        ASSERT_TRUE(walked && next == steps.size())
            << "waited for " << (next < steps.size() ? steps[next].window.toStdString() : std::string()) << ", "
            << (windowOnTop() ? nameOf(windowOnTop()).toStdString() : std::string("nothing")) << " had the keyboard";
        ASSERT_TRUE(testsupport::waitUntilActive(m_window.get()));
    }

    // Waits until the main window's focus is on `control`; what it is on
    // otherwise.
    ::testing::AssertionResult focusComesTo(const QWidget* control)
    {
        if (QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, 5000))
            return ::testing::AssertionSuccess();
        const QWidget* focus = QApplication::focusWidget();
        return ::testing::AssertionFailure()
               << "the focus is on "
               << (focus ? (focus->metaObject()->className() + (u' ' + focus->accessibleName())).toStdString()
                         : std::string("nothing"));
    }

    // ﾍﾙﾌﾟ(H) → ﾊﾞｰｼﾞｮﾝ情報(A)..., closed with Escape.
    void versionByKeys()
    {
        press(Qt::Key_H, Qt::AltModifier);
        walk({{QStringLiteral("menu"), [] { press(Qt::Key_A); }},
              {QStringLiteral("frmAbout"), [] { press(Qt::Key_Escape); }}});
    }

    std::unique_ptr<frmMain> m_window;
};

TEST_F(MainWindowFocusTest, TheVersionWindowWithoutACompanyGivesTheKeyboardToTheCompanyPanel)
{
    versionByKeys();
    EXPECT_TRUE(focusComesTo(m_window->panel(1)));
    EXPECT_EQ(m_window->panel(1)->text(), QStringLiteral("処理する会社を指定してください"));
}

// ﾌｧｲﾙ(F) → 会社指定(O)..., the company chosen with Enter and Yes: the main
// menu opens, and Escape closes it.
TEST_F(MainWindowFocusTest, TheMainMenuAfterTheCompanyChoiceAndTheVersionWindowGiveTheKeyboardToTheMenuButton)
{
    press(Qt::Key_F, Qt::AltModifier);
    walk({{QStringLiteral("menu"), [] { press(Qt::Key_Return); }},
          {QStringLiteral("frmDBSentaku"),
           [] {
               // The list stands on no company until an arrow key chooses one.
               press(Qt::Key_Down);
               press(Qt::Key_Return);
           }},
          {QStringLiteral("frmMenu000"), [] { press(Qt::Key_Escape); }}});
    EXPECT_TRUE(m_window->menuButton()->isEnabled());
    EXPECT_TRUE(focusComesTo(m_window->menuButton()));

    versionByKeys();
    EXPECT_TRUE(focusComesTo(m_window->menuButton()));
}

} // namespace
