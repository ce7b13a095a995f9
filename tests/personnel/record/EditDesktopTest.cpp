// On a desktop, with real keys: a fast typist presses 編集 and types the new
// text at once. The record is read again first (here while a file another
// program holds locked keeps the reading waiting for a moment); the keys typed
// meanwhile reach the fields the edit opens, in order, none dropped.
#include "personnel/record/frmRireki.h"
#include "platform/ui/Input.h"
#include "tests/common/OtherClerk.h"
#include "tests/personnel/record/RecordFixture.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class EditDesktopTest : public recordtest::RecordFixture {};

TEST_F(EditDesktopTest, WhatIsTypedAtOnceAfterEditReachesTheFieldsTheEditOpens)
{
    ui::installKeyboardRules(*qApp);
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
    const QString code = form.textField(0)->text();
    ASSERT_FALSE(code.isEmpty());

    shelltest::OtherClerk otherProgram(recordtest::kCompany);
    otherProgram.holdLockedFor(800);
    ASSERT_TRUE(testsupport::typeOnDesktop(
        {{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("alt+e"),
          QStringLiteral("Tab")},
         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("XYZ")}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherProgram.letGo() && form.editingRecord(); }));
    QTest::qWait(300); // the keys kept for after the reading
    EXPECT_EQ(form.textField(0)->text(), code);
    EXPECT_EQ(form.textField(1)->text(), QStringLiteral("XYZ"));
    EXPECT_TRUE(form.textField(1)->hasFocus());
}

} // namespace
