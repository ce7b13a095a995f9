// On a desktop, with real keys: what the user types on at once after a
// button's access key reaches the field the button's click opened, as a fast
// typist presses 追加 and types the new code without waiting.
#include "platform/ui/Input.h"
#include "tests/support/Application.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(InputDesktopTest, WhatIsTypedAtOnceAfterAnAccessKeyReachesTheFieldItsClickOpened)
{
    testsupport::application();
    ui::installKeyboardRules(*qApp);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* field = new QLineEdit(&form);
    auto* add = new QPushButton(QStringLiteral("追加(&A)"), &form);
    auto* other = new QPushButton(QStringLiteral("閉じる(&C)"), &form);
    layout->addWidget(field);
    layout->addWidget(add);
    layout->addWidget(other);
    field->setEnabled(false);
    QObject::connect(add, &QPushButton::clicked, field, [field] {
        field->setEnabled(true);
        field->setFocus(Qt::OtherFocusReason);
    });
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    other->setFocus();
    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);

    ASSERT_TRUE(testsupport::typeOnDesktop(
        {{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("alt+a")},
         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("900001")}}));
    EXPECT_EQ(field->text(), QStringLiteral("900001"));
    EXPECT_TRUE(field->hasFocus());
}

} // namespace
