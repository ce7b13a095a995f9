// When a window closes, by Escape or by its own button, the window it was
// opened from is active again with the keyboard focus on the control that
// opened it, so that keys and the screen reader go on where the user was.
// Run in a desktop of its own: which window the window manager activates
// after a close is what is tested.
#include "app/RegisterAllForms.h"
#include "app/frmMain.h"
#include "common/Context.h"
#include "common/SheetExport.h"
#include "formkit/FormNames.h"
#include "formkit/MenuForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QString kCompany = QStringLiteral("テスト商事");

enum class Opening { Mouse, AccessKey };
enum class Closing { Escape, Button };

const char* closingName(Closing closing)
{
    return closing == Closing::Escape ? "Escape" : "its button";
}

// The window that has the keyboard now, and the control within it.
QString focusState()
{
    const QWidget* window = QApplication::activeWindow();
    const QWidget* focus = QApplication::focusWidget();
    return QStringLiteral("active %1, focus %2")
        .arg(window ? window->objectName() : QStringLiteral("none"),
             focus ? focus->accessibleName() + u'/' + focus->objectName() : QStringLiteral("none"));
}

bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10000);
}

// The letter after the '&' of the caption, or 0.
char keyOf(const QString& caption)
{
    const qsizetype mark = caption.indexOf(u'&');
    const QChar key = mark >= 0 && mark + 1 < caption.size() ? caption.at(mark + 1) : QChar();
    return key.isLetterOrNumber() && key.unicode() < 128 ? char(key.toLower().unicode()) : 0;
}

// The button's access key, or 0 when it has none or shares it with another
// button of its window (which the key then only focuses).
char accessKey(const QAbstractButton* button)
{
    const char key = keyOf(button->text());
    for (const QAbstractButton* other : button->window()->findChildren<QAbstractButton*>()) {
        if (other != button && other->isVisible() && keyOf(other->text()) == key)
            return 0;
    }
    return key;
}

// Puts the focus on the next control of the window that takes it by Tab.
void focusAnotherControl(QWidget* control)
{
    for (QWidget* w = control->nextInFocusChain(); w != control; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The modal window on top when it has the keyboard.
QWidget* activeModalWindow()
{
    QWidget* window = QApplication::activeModalWidget();
    return window && window == QApplication::activeWindow() ? window : nullptr;
}

// The button that closes the window: its back or close button, else its
// cancel button (which in a search form only clears the conditions).
QAbstractButton* closingButton(const QWidget* window)
{
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (const QString& word :
         {QStringLiteral("戻る"), QStringLiteral("閉じる"), QStringLiteral("終了"), QStringLiteral("キャンセル")}) {
        for (QAbstractButton* button : buttons) {
            if (button->accessibleName().contains(word) && button->isVisible() && button->isEnabled())
                return button;
        }
    }
    return nullptr;
}

QAbstractButton* buttonNamed(const QWidget* window, const QString& name)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == name && button->isVisible())
            return button;
    }
    ADD_FAILURE() << window->objectName().toStdString() << " shows no button " << name.toStdString();
    return nullptr;
}

void clickAsUser(QWidget* target, QPoint at = {})
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at.isNull() ? target->rect().center() : at);
}

// Clicks the first row of the window's list.
void clickFirstRow(const QWidget* window)
{
    auto* list = window->findChild<QListView*>();
    ASSERT_TRUE(list && list->model() && list->model()->rowCount() > 0) << window->objectName().toStdString();
    clickAsUser(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
}

// Runs `act` on the modal window on top once it has the keyboard, when it is
// the one named (any window when `name` is empty and not `below`). Watches
// from the running event loop, which may be a modal window's: the action may
// open further windows. Gives up after ten seconds and closes every modal
// window, so that the test ends.
class Watch : public QObject {
public:
    Watch(QString name, const QWidget* below, std::function<void(QWidget*)> act, QStringList& faults)
        : m_name(std::move(name)), m_below(below), m_act(std::move(act)), m_faults(faults)
    {
        m_deadline.start();
        connect(&m_timer, &QTimer::timeout, this, &Watch::check);
        m_timer.start(20);
    }
    bool fired() const { return m_fired; }
    // Acted and came back, or gave up.
    bool finished() const { return m_finished; }

private:
    void check()
    {
        QWidget* window = activeModalWindow();
        const bool ready = window && window != m_below && (m_name.isEmpty() || window->objectName() == m_name);
        if (ready) {
            m_timer.stop();
            m_fired = true;
            m_act(window);
            m_finished = true;
        } else if (m_deadline.hasExpired(10000)) {
            m_timer.stop();
            m_finished = true;
            m_faults << QStringLiteral("%1 never became active (%2)")
                            .arg(m_name.isEmpty() ? QStringLiteral("the window opened") : m_name, focusState());
            while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        }
    }

    QString m_name;
    const QWidget* m_below;
    std::function<void(QWidget*)> m_act;
    QStringList& m_faults;
    QTimer m_timer;
    QElapsedTimer m_deadline;
    bool m_fired = false;
    bool m_finished = false;
};

class FocusReturnTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        openCompanyWithHistory(kCompany);
        registerAllForms();
        ui::installKeyboardRules(*qApp);
        sheets::setSheetOpener([](const QString&) { return true; });
        m_window = std::make_unique<frmMain>();
        m_window->show();
        // Under a loaded desktop the window manager may not activate it of
        // itself in time: it is then asked to.
        ASSERT_TRUE(testsupport::waitUntilActive(m_window.get()));
    }

    void TearDown() override
    {
        m_window.reset();
        sheets::setSheetOpener({});
        context::current() = {};
        ShellFixture::TearDown();
    }

    // Presses `opener` (a button of the active window) with the mouse, lets
    // `whileOpen` work in the window it opens and closes that window by
    // `closing` unless the work closed it; then waits for the opener's window
    // to be active with the focus on `opener`. Adds what went wrong to
    // m_faults.
    bool openAndClose(QAbstractButton* opener, Closing closing, const std::function<void(QWidget*)>& whileOpen = {},
                      Opening opening = Opening::Mouse)
    {
        QWidget* openerWindow = opener->window();
        const QString road = openerWindow->objectName() + u' ' + opener->accessibleName() +
                             (opening == Opening::AccessKey ? QStringLiteral(" by its access key") : QString()) +
                             QStringLiteral(" closed by ") + QString::fromLatin1(closingName(closing));
        Watch opened(
            {}, openerWindow,
            [&](QWidget* window) {
                if (whileOpen)
                    whileOpen(window);
                if (window->isVisible())
                    close(window, closing, road);
            },
            m_faults);
        if (opening == Opening::Mouse) {
            clickAsUser(opener); // returns once the window it opened has closed
        } else {
            // From another control of the window; the access key presses the
            // button a moment later.
            focusAnotherControl(opener);
            QTest::keyClick(QApplication::focusWidget(), accessKey(opener), Qt::AltModifier);
            waitFor([&] { return opened.finished(); });
        }
        if (!opened.fired())
            return false;
        const bool back = waitFor(
            [&] { return QApplication::activeWindow() == openerWindow && QApplication::focusWidget() == opener; });
        if (!back)
            m_faults << road + QStringLiteral(": ") + focusState();
        return true;
    }

    void close(QWidget* window, Closing closing, const QString& road)
    {
        QWidget* focus = QApplication::focusWidget();
        if (closing == Closing::Escape) {
            QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
            if (!escapeCloses(window))
                return closeNotByEscape(window, road);
        } else if (QAbstractButton* button = closingButton(window)) {
            clickAsUser(button);
        } else {
            m_faults << road + QStringLiteral(": %1 has no closing button").arg(window->objectName());
        }
        if (window->isVisible()) {
            m_faults << road + QStringLiteral(": %1 stayed open").arg(window->objectName());
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
        }
    }

    // The forms without a cancel button (the search forms, the time-series
    // form) leave Escape to their fields: pressed, it leaves the form open,
    // which then closes by its button.
    static bool escapeCloses(const QWidget* window)
    {
        static const QStringList staysOpen = {QStringLiteral("frmJinjiSiborikomi"),
                                              QStringLiteral("frmJinjiSiborikomi2"), QStringLiteral("frmHKatsuyou02")};
        return !staysOpen.contains(window->objectName());
    }

    void closeNotByEscape(QWidget* window, const QString& road)
    {
        if (!window->isVisible())
            m_faults << road + QStringLiteral(": %1 closed on Escape").arg(window->objectName());
        else
            close(window, Closing::Button, road);
    }

    // Presses each button of the menu that takes the focus and closes what it
    // opened, by Escape and by its button; a menu it opened is walked too.
    // Returns how many buttons were pressed.
    int walk(QWidget* menu)
    {
        int walked = 0;
        for (auto* button : menu->findChildren<MenuButton*>()) {
            if (button->focusPolicy() == Qt::NoFocus || !button->isVisible() || !button->isEnabled() ||
                button == closingButton(menu))
                continue;
            const bool opens = openAndClose(button, Closing::Button, [&](QWidget* window) {
                if (qobject_cast<MenuForm*>(window))
                    walked += walk(window);
            });
            openAndClose(button, Closing::Escape);
            if (opens && accessKey(button))
                openAndClose(button, Closing::Escape, {}, Opening::AccessKey);
            ++walked;
        }
        return walked;
    }

    // Opens the main menu from the main window's menu button and lets
    // `whileOpen` work in it.
    void inMainMenu(const std::function<void(QWidget*)>& whileOpen)
    {
        m_window->menuButton()->setEnabled(true);
        openAndClose(m_window->menuButton(), Closing::Button, whileOpen);
    }

    // Walks the menu that the main menu's button `entry` opens.
    void walkMenu(const char* entry)
    {
        int walked = 0;
        inMainMenu([&](QWidget* mainMenu) {
            openAndClose(mainMenu->findChild<QAbstractButton*>(QString::fromLatin1(entry)), Closing::Button,
                         [&](QWidget* menu) { walked = walk(menu); });
        });
        EXPECT_GT(walked, 0);
        EXPECT_EQ(m_faults, QStringList());
    }

    std::unique_ptr<frmMain> m_window;
    QStringList m_faults;
};

// The main menu's own windows; its menus are walked by the tests below.
TEST_F(FocusReturnTest, TheMainMenuAndWhatItOpens)
{
    inMainMenu([&](QWidget* mainMenu) {
        for (const char* entry : {"Command1", "Command5", "Command6"}) {
            auto* button = mainMenu->findChild<QAbstractButton*>(QString::fromLatin1(entry));
            for (Closing closing : {Closing::Escape, Closing::Button})
                openAndClose(button, closing);
            if (accessKey(button))
                openAndClose(button, Closing::Escape, {}, Opening::AccessKey);
        }
    });
    EXPECT_EQ(m_faults, QStringList());
}

TEST_F(FocusReturnTest, TheMasterMenuAndWhatItOpens)
{
    walkMenu("Command2");
}

TEST_F(FocusReturnTest, ThePersonnelMenusAndWhatTheyOpen)
{
    walkMenu("Command3");
}

TEST_F(FocusReturnTest, TheEvaluationMenuAndWhatItOpens)
{
    walkMenu("Command4");
}

// The input and adjustment menu comes up at the end of a road of three
// windows (type, reference date, data preparation) that close with it: the
// evaluation menu gets the keyboard back, on the button that started the road.
TEST_F(FocusReturnTest, LeavingTheInputAndAdjustmentMenuReturnsToTheEvaluationMenu)
{
    int walked = 0;
    inMainMenu([&](QWidget* mainMenu) {
        openAndClose(mainMenu->findChild<QAbstractButton*>(QStringLiteral("Command4")), Closing::Button,
                     [&](QWidget* evaluationMenu) {
                         for (Closing closing : {Closing::Escape, Closing::Button}) {
                             auto* road = evaluationMenu->findChild<QAbstractButton*>(QStringLiteral("Command2"));
                             openAndClose(
                                 road, closing,
                                 [&](QWidget* typeForm) {
                                     clickFirstRow(typeForm);
                                     Watch dateForm(
                                         QStringLiteral("frmHDatatorikomi"), nullptr,
                                         [&](QWidget* form) {
                                             clickAsUser(buttonNamed(form, QStringLiteral("既存ﾃﾞｰﾀ　読込(R)")));
                                             clickFirstRow(form);
                                             clickAsUser(buttonNamed(form, QStringLiteral("ﾃﾞｰﾀ読込(I)")));
                                         },
                                         m_faults);
                                     Watch preparation(
                                         QStringLiteral("frmHDatasakusei"), nullptr,
                                         [&](QWidget* form) {
                                             Watch menu(
                                                 QStringLiteral("frmMenuHSyuukei"), nullptr,
                                                 [&](QWidget* menu) {
                                                     if (closing == Closing::Button)
                                                         walked = walk(menu);
                                                     close(menu, closing, QStringLiteral("frmMenuHSyuukei"));
                                                 },
                                                 m_faults);
                                             clickAsUser(buttonNamed(form, QStringLiteral("次へ(F)")));
                                             EXPECT_TRUE(menu.fired());
                                         },
                                         m_faults);
                                     clickAsUser(buttonNamed(typeForm, QStringLiteral("次へ(F)")));
                                     EXPECT_TRUE(dateForm.fired());
                                     EXPECT_TRUE(preparation.fired());
                                 },
                                 closing == Closing::Escape ? Opening::AccessKey : Opening::Mouse);
                         }
                     });
    });
    EXPECT_GT(walked, 0);
    EXPECT_EQ(m_faults, QStringList());
}

} // namespace
