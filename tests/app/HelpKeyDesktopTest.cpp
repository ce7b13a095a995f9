// F1 presses the help button of the window it is pressed in. The picture
// button takes no focus, so Tab never reaches it: F1 is the keyboard's way to
// the form's help, which opens as a click opens it (or its missing file is
// reported), and the button's description tells a screen reader of the key.
// A captioned help button ("ヘルプ(&H)") answers F1 as well as its access key.
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"
#include "tests/support/HelpLog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>

namespace {

class HelpKeyTest : public everyform::EveryFormTest {};

QAbstractButton* helpButton(const QWidget& form)
{
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const QString name = button->accessibleName();
        if ((name == QStringLiteral("ヘルプ") || name == QStringLiteral("ヘルプ(H)")) && button->isVisible())
            return button;
    }
    return nullptr;
}

TEST_F(HelpKeyTest, F1OpensTheHelpOfTheFormItIsPressedIn)
{
    ui::installKeyboardRules(*qApp);
    const struct {
        const char* form;
        const char* file;
        int contextId;
        bool installed; // whether the help file is in the program folder
    } cases[] = {
        {"frmMenuJinji", "Mhelp.chm", 1002, true},     // a menu
        {"frmRireki", "Jhelp.chm", 3028, true},        // a personnel record form
        {"frmMastaSyain", "Jhelp.chm", 3019, true},    // a master form
        {"frmHCheckhyouSub", "Hhelp.chm", 5017, true}, // a form that connects its help button itself
        {"frmMastaGiyuu1", "Jhelp.chm", 0, false},     // a help file that is missing
        {"frmBackup", "Jhelp.chm", 5, true},           // a captioned help button
        {"frmSaiteki", "Jhelp.chm", 6, true},          // another
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        testsupport::HelpLog help;
        const QString file = QString::fromLatin1(c.file);
        if (c.installed)
            help.provide(file);
        std::unique_ptr<ui::Form> form = buildActive(c.form);
        ASSERT_TRUE(form);
        QAbstractButton* button = helpButton(*form);
        ASSERT_TRUE(button);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible);
        EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("F1 キー"));

        // A key pressed as the window comes up presses nothing.
        QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
        QWidget* focus = QApplication::focusWidget();
        const qsizetype messagesBefore = messages.texts().size();
        QTest::keyClick(focus ? focus : form.get(), Qt::Key_F1);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !help.opened().isEmpty() || messages.texts().size() > messagesBefore; }, 2000))
            << "F1 did nothing";
        if (c.installed) {
            ASSERT_EQ(help.opened().size(), 1);
            EXPECT_EQ(help.opened().first().file, file);
            EXPECT_EQ(help.opened().first().contextId, c.contextId);
        } else {
            EXPECT_TRUE(help.opened().isEmpty());
            EXPECT_LAST_MESSAGE(messages, QStringLiteral("ヘルプファイル「%1」が見つかりません。").arg(file),
                                QStringLiteral("ヘルプ"), ui::Icon::Exclamation);
        }
        EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus moved";
    }
}

} // namespace
