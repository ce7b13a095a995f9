// On a desktop, with real keys: what the user types on at once after a
// button's access key reaches the field the button's click opened, as a fast
// typist presses 追加 and types the new code without waiting. With the
// desktop's clipboard: the middle button's paste of the selection. With the
// accessibility bus: what a screen reader is told as a selected text is left.
#include "platform/ui/Input.h"
#include "tests/support/Application.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <utility>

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

// The middle button's paste of the selection, which only a desktop's
// clipboard has, is held back like any other paste that the box's length
// limit would cut, and said; one that fits is taken where the click puts it,
// measured and put in without the line break a spreadsheet's cell gives it.
TEST(InputDesktopTest, AMiddleButtonPasteTheBoxWouldCutLeavesItAsItWasAndSaysSo)
{
    testsupport::application();
    ui::installKeyboardRules(*qApp);
    testsupport::MessageLog log;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* code = new QLineEdit(QStringLiteral("12"), &form);
    code->setMaxLength(6);
    ui::acceptDigitsOnly(code);
    code->setAccessibleName(QStringLiteral("社員Code"));
    layout->addWidget(code);
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    code->setFocus();
    QClipboard* clipboard = QApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    const QPoint end(code->width() - 4, code->height() / 2);
    for (const auto& [pasted, after] : {std::pair{QStringLiteral("34567"), QStringLiteral("12")},
                                        std::pair{QStringLiteral("3456\n"), QStringLiteral("123456")}}) {
        clipboard->setText(pasted, QClipboard::Selection);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->text(QClipboard::Selection) == pasted; }));
        QTest::mouseClick(code, Qt::MiddleButton, Qt::NoModifier, end);
        EXPECT_EQ(code->text(), after) << pasted.toStdString();
    }
    EXPECT_EQ(log.texts(), QStringList{QStringLiteral("項目の長さ(7)が制限(6)を越えています。 ･･･社員Code")});
}

// A text box whose text is selected (as entering it selects it) and which the
// user leaves for another control tells of no change of its selection while
// it is still the focus a screen reader knows: the reader said "Text
// unselected" before the next control's name on every Tab. The selection
// still goes once the focus has moved on.
TEST(InputDesktopTest, LeavingASelectedTextTellsTheReaderNoUnselectionBeforeTheNextControl)
{
    testsupport::application();
    ui::installKeyboardRules(*qApp);
    testsupport::AccessibleEvents told;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* band = new QLineEdit(QStringLiteral("0.50"), &form);
    auto* next = new QLineEdit(QStringLiteral("0.70"), &form);
    layout->addWidget(band);
    layout->addWidget(next);
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    const std::pair<const char*, std::function<void()>> leavings[] = {
        {"Tab", [band] { QTest::keyClick(band, Qt::Key_Tab); }},
        {"Shift+Tab", [band] { QTest::keyClick(band, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"click", [next] { QTest::mouseClick(next, Qt::LeftButton); }},
    };
    for (const auto& [how, leave] : leavings) {
        band->setFocus();
        band->selectAll();
        QCoreApplication::processEvents();
        told.selectionChangesInFocus();
        leave();
        EXPECT_TRUE(next->hasFocus()) << how;
        EXPECT_TRUE(QTest::qWaitFor([band] { return !band->hasSelectedText(); })) << how;
        EXPECT_EQ(told.selectionChangesInFocus(), QList<const QObject*>{}) << how;
    }
}

} // namespace
