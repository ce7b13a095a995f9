// The main window: the exit question, the company change, the status bar and
// the "MENUの表示" button that follow the shell's state.
#include "app/RegisterAllForms.h"
#include "app/ShellActions.h"
#include "app/frmMain.h"
#include "company/frmDBSentaku.h"
#include "formkit/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Wait.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/HelpLog.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

namespace {

// Runs frmMain against a company that SetUp makes and opens before each test, and checks what the
// window shows and whether the company connection stays open. Questions are answered from a queue
// filled by messages.answer; a test that queues nothing counts on the answer Yes. The end of the
// program is only counted, in programEnds, so a test can go on after it. A second fixture further
// down starts with no company open and walks the modal forms through a polling timer set before
// they open.
class MainWindowTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The name comes back in two forms: panel 1 shows it as 株式会社テスト商事, panel 3 as テスト商事.
        makeCompany(QStringLiteral("テスト商事"));
        openCompany(QStringLiteral("テスト商事"));
    }
};

TEST_F(MainWindowTest, ExitAnsweredNoKeepsEverything)
{
    frmMain window;
    window.show();
    shell::setMenuButtonEnabled(true); // the main menu was closed
    // One No for exitAction and one for the close box; the count of 2 below shows that both asked.
    messages.answer({ui::Answer::No, ui::Answer::No});

    EXPECT_FALSE(exitAction());
    window.close(); // the close box asks the same question

    EXPECT_EQ(messages.count(), 2);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("終了しますか？"), QStringLiteral("終了の確認"), ui::Icon::None);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(shell::companyConnection().isOpen());
    EXPECT_EQ(window.panel(1)->text(), QStringLiteral("株式会社テスト商事"));
    EXPECT_EQ(window.panel(3)->text(), QStringLiteral("テスト商事"));
    EXPECT_TRUE(window.menuButton()->isEnabled());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(MainWindowTest, ExitAnsweredYesClosesHelpAndTheCompanyAndEnds)
{
    // Made before exitAction so that it is there to count the closing of the help.
    testsupport::HelpLog help;
    EXPECT_TRUE(exitAction());
    EXPECT_EQ(help.closeAllCount(), 1);
    EXPECT_FALSE(shell::companyConnection().isOpen());
    EXPECT_EQ(programEnds, 1);
}

// The session manager's last word after a logout went through ends the
// program as the exit's Yes does, without asking again; inside a form's, a
// question's or a wait's loop it leaves everything as it was: ending there
// would break that loop off as if it had been answered or done.
TEST_F(MainWindowTest, TheSessionsEndEndsTheProgramWithoutAskingOnlyFromTheMainLoop)
{
    enum class Open { Nothing, Dialog, Wait };
    const auto sessionEnds = [] {
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack
        // and its effects are there when the lambda returns.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    };
    for (const Open open : {Open::Nothing, Open::Dialog, Open::Wait}) {
        SCOPED_TRACE(int(open));
        // The count goes on from round to round: without the reset, the 1 left by Nothing would
        // fail the Dialog round, which expects 0.
        programEnds = 0;
        testsupport::HelpLog help;
        frmMain window;
        window.show();
        const SessionEnd sessionEnd;
        QEventLoop programLoop; // stands for the program's main loop
        // Fires only once programLoop runs, so the Nothing case meets exactly one running loop, as
        // in the real program.
        QTimer::singleShot(0, &window, [&] {
            if (open == Open::Nothing) {
                sessionEnds();
            } else if (open == Open::Dialog) {
                QDialog dialog(&window);
                // Queued before exec, which blocks; it therefore fires inside the dialog's own
                // loop. The accept is needed because the refused quit leaves the dialog open and
                // exec would not return.
                QTimer::singleShot(0, &dialog, [&] {
                    sessionEnds();
                    dialog.accept();
                });
                dialog.exec();
            } else {
                // Queued ahead of the wait so that the quit can arrive during the worker's 200 ms.
                QTimer::singleShot(0, &window, sessionEnds);
                // Leaving the keys for after the work, the wait runs no loop
                // of its own.
                ui::runInWorker(&window, ui::kListWait, ui::InputMeanwhile::Kept, [] { QThread::msleep(200); });
            }
            programLoop.quit();
        });
        programLoop.exec();

        // Nothing expects one end, a closed company and help closed once; Dialog and Wait expect
        // 0, an open company and 0.
        const bool ends = open == Open::Nothing;
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(programEnds, ends ? 1 : 0);
        EXPECT_EQ(shell::companyConnection().isOpen(), !ends);
        EXPECT_EQ(help.closeAllCount(), ends ? 1 : 0);
        EXPECT_TRUE(window.isVisible());
        // The Nothing round closed the company, and the rounds after it check that it is still
        // open.
        if (ends)
            openCompany(QStringLiteral("テスト商事"));
    }
}

TEST_F(MainWindowTest, TheCompanyChangeClosesTheOpenCompanyOnlyOnYes)
{
    frmMain window;
    shell::setMenuButtonEnabled(true);
    // Only the first call gets a No; the second finds the queue used up and goes through as Yes.
    messages.answer({ui::Answer::No});
    EXPECT_FALSE(closeCompanyForChange());
    EXPECT_EQ(messages.last().text, QStringLiteral("『株式会社テスト商事』を閉じて、別の会社を指定しますか？"));
    EXPECT_EQ(messages.last().title, QStringLiteral("データ指定の確認"));
    EXPECT_TRUE(shell::companyConnection().isOpen());
    EXPECT_TRUE(window.menuButton()->isEnabled());

    EXPECT_TRUE(closeCompanyForChange());
    EXPECT_FALSE(shell::companyConnection().isOpen());
    EXPECT_EQ(window.panel(1)->text(), QStringLiteral("処理する会社を指定してください"));
    // Panel 3 keeps the folder name after the close, while panel 1 changes to the prompt.
    EXPECT_EQ(window.panel(3)->text(), QStringLiteral("テスト商事"));
    EXPECT_FALSE(window.menuButton()->isEnabled());

    // With no company open nothing is asked.
    messages.clear();
    EXPECT_TRUE(closeCompanyForChange());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, TheMenuButtonKeepsToTheRightEdge)
{
    frmMain window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ふくろう帳"));
    for (int width : {1000, 1300}) {
        window.resize(width, window.height());
        // The distance to the right edge is fixed, so from width 1000 to 1300 the button's x has
        // to grow by 300.
        EXPECT_EQ(window.menuButton()->x(), window.width() - ui::twipsToPixels(1380));
    }
}

// The window, frame included, stands within the screen: its foot, the status
// bar, is in sight.
TEST_F(MainWindowTest, TheWholeWindowStandsWithinTheScreen)
{
    frmMain window;
    window.show();
    QCoreApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height() << " on " << screen.width() << "x" << screen.height();
}

TEST_F(MainWindowTest, ASecondStartIsRefusedWithItsMessage)
{
    // A new UUID on each run keeps the key from clashing with another running copy.
    const QString key = programFolder() + QUuid::createUuid().toString();
    ui::SingleInstance first(key);
    ASSERT_TRUE(startOnce(first));
    EXPECT_TRUE(messages.empty());

    // The first instance is still in scope and holds the key, which is what makes this one the
    // second start.
    ui::SingleInstance second(key);
    EXPECT_FALSE(startOnce(second));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("すでに起動されています。"), QStringLiteral("二重起動"),
                        ui::Icon::Information);
}

TEST_F(MainWindowTest, MenusAndStatusBarAsDesigned)
{
    frmMain window;
    QStringList captions;
    // Flattens the menus into one list, each menu's caption followed by its entries, with "-" for
    // a separator; a moved entry fails as well as a renamed one.
    for (QAction* menu : window.menuBar()->actions()) {
        captions << menu->text();
        for (QAction* entry : menu->menu()->actions())
            captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    }
    EXPECT_EQ(captions,
              QStringList({"ﾌｧｲﾙ(&F)", "会社指定(&O)...", "-", "ﾊﾞｯｸｱｯﾌﾟ(&B)...", "最適化(&S)...", "-",
                           "ふくろう帳の終了(&E)", "ﾍﾙﾌﾟ(&H)", "ﾒﾆｭｰ画面ﾄﾋﾟｯｸの検索(&M)...",
                           "基本事項ﾄﾋﾟｯｸの検索(&J)...", "人事評価ﾄﾋﾟｯｸの検索(&H)...", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."}));
    EXPECT_EQ(window.menuBar()->actions().first()->menu()->actions().first()->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(window.menuButton()->text(), QStringLiteral("MENUの表示"));
    for (int panel = 1; panel <= 3; ++panel)
        EXPECT_GE(window.panel(panel)->minimumWidth(), ui::twipsToPixels(1440)) << panel;
}

TEST_F(MainWindowTest, ScreenReadersReadWhatThePanelsShow)
{
    frmMain window;
    // Set after the window is built, so panel 2 has to follow a later change; panels 1 and 3 show
    // what SetUp opened before the window existed.
    shell::setPanelText(shell::Panel::ReferenceDatePanel, QStringLiteral("評価入力・調整基準日: 2025年4月1日"));
    const struct {
        int panel;
        QString shown;
        QString role;
    } cases[] = {
        {1, QStringLiteral("株式会社テスト商事"), QStringLiteral("会社名")},
        {2, QStringLiteral("評価入力・調整基準日: 2025年4月1日"), QStringLiteral("評価入力・調整基準日")},
        {3, QStringLiteral("テスト商事"), QStringLiteral("会社フォルダ")},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(window.panel(c.panel));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->text(QAccessible::Name), c.shown) << c.panel;
        EXPECT_EQ(panel->text(QAccessible::Description), c.role) << c.panel;
    }
    shell::closeOpenCompany();
    // The name has to follow the panel's new text, not stay at the company name read above.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.panel(1))->text(QAccessible::Name), shell::kNoCompanyPrompt);
}

TEST_F(MainWindowTest, EveryShellFormIsRegistered)
{
    registerAllForms();
    for (const char* name : {"frmMenu000", "frmDBSentaku", "frmKaisha", "frmBackup", "frmSaiteki", "frmAbout"})
        EXPECT_TRUE(forms::isRegistered(QString::fromLatin1(name))) << name;
    // A name that was not registered gives -1 instead of a form's result.
    EXPECT_EQ(forms::open(QStringLiteral("frmまだない"), nullptr), -1);
}

} // namespace

namespace {

// The road from File ▸ "会社指定(&O)..." to the main menu and back, with the
// modal forms driven as they come up.
class CompanyRoadTest : public shelltest::ShellFixture {};

// Acts on the form once it is the form on top (work the user waits for runs
// the event loop before the next form opens).
template <class F> void whenShown(const QString& formName, F act)
{
    auto* poll = new QTimer(qApp);
    // Captured by value, since whenShown returns before the form comes up; whatever act itself
    // refers to must live until then.
    poll->callOnTimeout([poll, formName, act] {
        QDialog* top = ui::topForm();
        if (!top || top->objectName() != formName)
            return;
        // Stopped before act runs: act may open another modal form, whose loop would fire a
        // running poll again. deleteLater, because the timer is still inside its own timeout here.
        poll->stop();
        poll->deleteLater();
        act(top);
    });
    // An interval of 0 fires on each pass of whichever event loop is running, a modal form's
    // included.
    poll->start(0);
}

TEST_F(CompanyRoadTest, ChoosingACompanyLeadsToTheMainMenuWithItsName)
{
    makeCompany(QStringLiteral("テスト商事"));
    registerAllForms();
    frmMain window;
    window.show();
    QString panelWhileMenuUp;
    // Starts as true, so the false expected below also proves that the menu step ran.
    bool buttonWhileMenuUp = true;
    // Set before changeCompany, which does not return until the forms it opens are closed.
    whenShown(QStringLiteral("frmDBSentaku"), [&](QDialog* form) {
        form->findChild<QListWidget*>()->setCurrentRow(0);
        // Set before specify, since the main menu comes up in the course of that call.
        whenShown(QStringLiteral("frmMenu000"), [&](QDialog* menu) {
            panelWhileMenuUp = window.panel(1)->text();
            buttonWhileMenuUp = window.menuButton()->isEnabled();
            // Closes the menu so that the calls waiting on it, back to changeCompany, can return.
            menu->reject();
        });
        static_cast<frmDBSentaku*>(form)->specify();
    });

    window.changeCompany();

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("『テスト商事』を指定します。")});
    EXPECT_EQ(panelWhileMenuUp, QStringLiteral("株式会社テスト商事"));
    EXPECT_FALSE(buttonWhileMenuUp);
    EXPECT_TRUE(window.menuButton()->isEnabled()); // the menu closed, the company stays open
    EXPECT_TRUE(shell::companyConnection().isOpen());
    EXPECT_EQ(window.panel(3)->text(), QStringLiteral("テスト商事"));
}

} // namespace
