// The escape question with real keys (xdotool through the window system) on
// a desktop of its own: Escape that closes a drop-down stays there and asks
// nothing; Escape with a typed change asks in a real message box, and Escape
// again answers いいえ, after which the form is active again with the typed
// value and the focus in the field that had it.
#include "common/Context.h"
#include "formkit/FieldControls.h"
#include "personnel/record/frmRireki.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "tests/app/EveryForm.h"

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

    // Presses Escape through the window system.
    static void pressEscape(QProcess& xdotool)
    {
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_TRUE(xdotool.waitForStarted());
    }
};

TEST_F(EscapeQuestionDesktopTest, EscapeClosesADropDownAloneAndAsksBeforeATypedChangeIsDropped)
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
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
    pressEscape(xdotool);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_TRUE(xdotool.waitForFinished());
    QTest::qWait(300);
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(form.editingRecord());

    // Escape in the name asks in a real box; Escape again answers いいえ.
    ui::clearResponder();
    name->setFocus();
    QString asked;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &form, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isActiveWindow() && xdotool.state() == QProcess::NotRunning) {
            watch.stop();
            asked = box->windowTitle() + u' ' + box->text();
            pressEscape(xdotool);
        }
    });
    pressEscape(xdotool);
    ASSERT_TRUE(xdotool.waitForFinished());
    watch.start(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.isActive() && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(asked, QStringLiteral("取消の確認 編集中の内容を取り消しますか？"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow() && QApplication::focusWidget() == name; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    EXPECT_TRUE(form.editingRecord());
    EXPECT_EQ(name->text(), typed);
    form.cancelButton()->click();
    xdotool.waitForFinished();
}

} // namespace
