// The escape question with real keys (xdotool through the window system) on
// a desktop of its own: Escape that closes a drop-down stays there and asks
// nothing; Escape with a typed change asks in a real message box, and Escape
// again answers いいえ, after which the form is active again with the typed
// value and the focus in the field that had it. The window manager's close
// (Alt+F4) asks the same, keeps the input on いいえ and closes on はい
// without storing it.
#include "common/Context.h"
#include "formkit/FieldControls.h"
#include "masters/MasterForm.h"
#include "personnel/record/frmRireki.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "tests/app/EveryForm.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class EscapeQuestionDesktopTest : public everyform::EveryFormTest {
protected:
    void SetUp() override
    {
        EveryFormTest::SetUp();
        ui::installKeyboardRules(*qApp);
    }

    // Presses a key through the window system.
    static void press(QProcess& xdotool, const QString& key)
    {
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
        EXPECT_TRUE(xdotool.waitForStarted());
    }

    // Whether the key press has ended well, also when it ended while the
    // test ran the event loop (when waitForFinished alone says false).
    static bool pressed(QProcess& xdotool)
    {
        if (xdotool.state() != QProcess::NotRunning)
            xdotool.waitForFinished();
        return xdotool.state() == QProcess::NotRunning && xdotool.exitStatus() == QProcess::NormalExit &&
               xdotool.exitCode() == 0;
    }

    // Presses `key` in the form, which asks in a real message box, and
    // answers it with `answer` once the box is active and takes keys;
    // returns the box's title and text.
    static QString askAndAnswer(QWidget& form, const QString& key, const QString& answer)
    {
        QProcess xdotool;
        QString asked;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &form, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || xdotool.state() != QProcess::NotRunning)
                return;
            watch.stop();
            if (!testsupport::waitUntilActive(box))
                return;
            asked = box->windowTitle() + u' ' + box->text();
            QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
            press(xdotool, answer);
        });
        press(xdotool, key);
        EXPECT_TRUE(xdotool.waitForFinished());
        watch.start(20);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.isActive() && !QApplication::activeModalWidget(); }, 20000));
        xdotool.waitForFinished();
        return asked;
    }
};

TEST_F(EscapeQuestionDesktopTest, EscapeClosesADropDownAloneAndAsksBeforeATypedChangeIsDropped)
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    form.editButton()->click();
    ASSERT_TRUE(form.editingRecord());
    QLineEdit* name = form.textField(1);
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("x"));
    const QString typed = name->text();

    // Escape closes the drop-down of a choice, and only that.
    QComboBox* choice = form.choiceField(0);
    choice->setFocus();
    choice->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QProcess xdotool;
    press(xdotool, QStringLiteral("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_TRUE(pressed(xdotool));
    QTest::qWait(300);
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(form.editingRecord());

    // Escape in the name asks in a real box; Escape again answers いいえ.
    ui::clearResponder();
    name->setFocus();
    EXPECT_EQ(askAndAnswer(form, QStringLiteral("Escape"), QStringLiteral("Escape")),
              QStringLiteral("取消の確認 編集中の内容を取り消しますか？"));
    EXPECT_TRUE(testsupport::waitUntilActive(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == name; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    EXPECT_TRUE(form.editingRecord());
    EXPECT_EQ(name->text(), typed);
    form.cancelButton()->click();
}

// A code master with a typed change: the window manager's close asks; いいえ
// keeps the window, the value and the focus, はい leaves the edit and closes
// the window with nothing stored.
TEST_F(EscapeQuestionDesktopTest, TheWindowManagersCloseAsksBeforeATypedChangeIsDropped)
{
    ui::clearResponder();
    std::unique_ptr<ui::Form> built = build(everyform::formCase("frmMastaGiyuu1"));
    auto* form = qobject_cast<masters::MasterForm*>(built.get());
    ASSERT_TRUE(form);
    form->show();
    ASSERT_TRUE(testsupport::waitUntilActive(form));
    form->editButton()->click();
    QLineEdit* name = form->fieldBox(1);
    const QString stored = name->text();
    ASSERT_EQ(QApplication::focusWidget(), form->fieldBox(0));
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("x"));
    const QString typed = name->text();
    const QString question = QStringLiteral("取消の確認 編集中の内容を取り消しますか？");

    EXPECT_EQ(askAndAnswer(*form, QStringLiteral("alt+F4"), QStringLiteral("Escape")), question);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(testsupport::waitUntilActive(form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == name; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    EXPECT_EQ(form->state(), EditState::Editing);
    EXPECT_EQ(name->text(), typed);

    EXPECT_EQ(askAndAnswer(*form, QStringLiteral("alt+F4"), QStringLiteral("alt+y")), question);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_EQ(form->state(), EditState::Browsing);
    built.reset();
    std::unique_ptr<ui::Form> again = build(everyform::formCase("frmMastaGiyuu1"));
    EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("txtFields(1)"))->text(), stored);
}

} // namespace
