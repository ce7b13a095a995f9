// On a desktop, with real keys: a fast typist presses 編集 on a master entry
// and types the new name at once. The entries are read again first (here
// while a file another program holds locked keeps the reading waiting for a
// moment); the keys typed meanwhile reach the boxes the edit opens.
#include "masters/frmMastaGiyuu.h"
#include "platform/ui/Input.h"
#include "tests/common/OtherClerk.h"
#include "tests/masters/MasterFixture.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class MasterEditDesktopTest : public masterstest::MasterFixture {};

TEST_F(MasterEditDesktopTest, WhatIsTypedAtOnceAfterEditReachesTheBoxesTheEditOpens)
{
    openSample(true);
    ui::installKeyboardRules(*qApp);
    frmMastaGiyuu form(1);
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
    ASSERT_EQ(form.fieldBox(0)->text(), QStringLiteral("01"));

    shelltest::OtherClerk otherProgram(QStringLiteral("テスト商事"));
    otherProgram.holdLockedFor(800);
    ASSERT_TRUE(testsupport::typeOnDesktop(
        {{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("alt+e"),
          QStringLiteral("Tab")},
         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("XYZ")}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherProgram.letGo() && form.state() == EditState::Editing; }));
    QTest::qWait(300); // the keys kept for after the reading
    EXPECT_EQ(form.fieldBox(0)->text(), QStringLiteral("01"));
    EXPECT_EQ(form.fieldBox(1)->text(), QStringLiteral("XYZ"));
    EXPECT_TRUE(form.fieldBox(1)->hasFocus());
}

} // namespace
