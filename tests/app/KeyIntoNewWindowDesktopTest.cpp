// A key that opens a window stays with the window it was pressed in: held,
// its repeats press nothing in the window it opened, and a second Enter
// pressed before that window has shown presses nothing there either. Tried
// for every form the program opens by name and for a message box, with real
// keys (xdotool through the window system) on a desktop of its own.
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "tests/app/EveryForm.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

using everyform::FormCase;

// Enter held for longer than the window system waits before it repeats a key.
const QStringList kHeldEnter = {QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("sleep"),
                                QStringLiteral("1.0"),     QStringLiteral("keyup"),  QStringLiteral("Return")};
// Enter pressed twice, the second press a tenth of a second after the first.
const QStringList kDoubledEnter = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                                   QStringLiteral("Return"), QStringLiteral("Return")};

// What the keys did in the window they opened.
struct Outcome {
    bool opened = false; // the window came up
    int pressed = 0;     // presses of its buttons
    bool stayed = false; // it was still the window on top when the keys were done
    QString onTop;       // the window on top then
};

class KeyIntoNewWindowTest : public everyform::EveryFormTest {
protected:
    void SetUp() override
    {
        EveryFormTest::SetUp();
        ui::installKeyboardRules(*qApp);
    }

    // Presses the keys on the focused button of a window of the test's own,
    // whose click opens the window that `open` shows modally and returns;
    // counts the presses of that window's buttons until the keys are done.
    Outcome keysOpen(const QStringList& keys, const std::function<void(QDialog& opener)>& open)
    {
        QDialog opener;
        opener.setWindowTitle(QStringLiteral("開く"));
        auto* button = new QPushButton(QStringLiteral("開く"), &opener);
        opener.show();
        opener.activateWindow();
        EXPECT_TRUE(testsupport::waitUntilActive(&opener));
        QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
        button->setFocus();

        Outcome outcome;
        QProcess xdotool;
        QPointer<QWidget> window;
        QObject::connect(button, &QPushButton::clicked, &opener, [&] { open(opener); });
        // Watches from the event loop the opened window runs.
        QTimer watch;
        QElapsedTimer done;
        QObject::connect(&watch, &QTimer::timeout, &opener, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (!window && top && top != &opener) {
                window = top;
                outcome.opened = true;
                for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
                    QObject::connect(b, &QAbstractButton::pressed, top, [&outcome] { ++outcome.pressed; });
            }
            if (xdotool.state() != QProcess::NotRunning)
                return;
            if (!done.isValid())
                done.start();
            if (!done.hasExpired(300))
                return; // the last keys still on their way
            watch.stop();
            top = QApplication::activeModalWidget();
            outcome.stayed = window && top == window;
            outcome.onTop = top ? top->windowTitle() : QString();
            while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (dialog == &opener)
                    break;
                dialog->reject();
            }
        });
        watch.start(10);
        xdotool.start(QStringLiteral("xdotool"), keys);
        EXPECT_TRUE(xdotool.waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.isActive(); }, 20000));
        return outcome;
    }

    // The keys open every form the program opens by name, one by one.
    void everyForm(const QStringList& keys)
    {
        int forms = 0;
        for (const FormCase& c : everyform::formCases()) {
            SCOPED_TRACE(c.name);
            std::unique_ptr<ui::Form> form = build(c);
            ASSERT_TRUE(form);
            const Outcome outcome = keysOpen(keys, [&](QDialog& opener) { ui::showModal(*form, &opener); });
            EXPECT_TRUE(outcome.opened);
            EXPECT_EQ(outcome.pressed, 0);
            EXPECT_TRUE(outcome.stayed) << outcome.onTop.toStdString();
            form.reset();
            clearModes();
            everyform::setEmployeeAndEvaluation();
            ++forms;
        }
        EXPECT_GT(forms, 40);
    }

    // The keys open a question in a message box of its own, as 指定 of the
    // company choice does; the question stays unanswered. Message boxes are
    // real from here on.
    void messageBox(const QStringList& keys)
    {
        ui::clearResponder();
        std::optional<ui::Answer> answer;
        const Outcome outcome = keysOpen(keys, [&](QDialog&) {
            answer = ui::message(QStringLiteral("『サンプル商事』を指定します。"), QStringLiteral("会社指定の確認"),
                                 ui::Icon::Question, ui::Buttons::YesNo);
        });
        EXPECT_TRUE(outcome.opened);
        EXPECT_EQ(outcome.pressed, 0);
        EXPECT_TRUE(outcome.stayed) << outcome.onTop.toStdString();
        EXPECT_NE(answer, ui::Answer::Yes);
    }
};

TEST_F(KeyIntoNewWindowTest, AHeldEnterPressesNothingInTheWindowItOpens)
{
    everyForm(kHeldEnter);
    messageBox(kHeldEnter);
}

TEST_F(KeyIntoNewWindowTest, ADoubledEnterPressesNothingInTheWindowTheFirstOpens)
{
    everyForm(kDoubledEnter);
    messageBox(kDoubledEnter);
}

} // namespace
