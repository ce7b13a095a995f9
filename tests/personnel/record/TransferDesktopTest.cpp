// The transfer form on a desktop: a message shown as the user enters a list
// field is closed, the window manager gives the focus back, and that return
// is no new entry: each message comes once and the focus stays where the
// form put it.

#include "formkit/FieldControls.h"
#include "personnel/record/frmJinjiIdou2.h"
#include "tests/personnel/record/RecordFixture.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class TransferDesktopTest : public recordtest::RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        addEmployee(QStringLiteral("000300"), QStringLiteral("異動　太郎"), QStringLiteral("1978-05-05"),
                    QStringLiteral("2001-04-01"));
        context::current().personnel.employeeCode = QStringLiteral("000300");
        context::current().personnel.hireDate = QDate(2001, 4, 1);
    }
};

TEST_F(TransferDesktopTest, AMessageOnEnteringAListComesOnce)
{
    conn().execute(QStringLiteral("DELETE FROM コースマスタ"));
    const struct {
        const char* name;
        std::function<void(frmJinjiIdou2&)> enter;
        int focused; // the list field that has the focus afterwards
        const char* message;
    } entries[] = {
        {"Tab from 職種 into the course without a course master",
         [](frmJinjiIdou2& form) {
             form.listField(5)->setCode(QStringLiteral("01"));
             form.listField(5)->setFocus();
             QTest::keyClick(form.listField(5), Qt::Key_Tab);
         },
         6, "コースマスタが未設定です。"},
        // The click ends with its message: the section's list does not drop
        // down, and the department the focus went to is not left by it.
        {"a click on the section without a department",
         [](frmJinjiIdou2& form) {
             QTest::mouseClick(form.listField(3), Qt::LeftButton, {}, form.listField(3)->rect().center());
         },
         2, "先に所属大を選択してください。"},
    };
    for (const auto& entry : entries) {
        frmJinjiIdou2 form;
        form.show();
        ASSERT_TRUE(testsupport::waitUntilActive(&form));
        form.addRecord();
        form.textField(0)->setText(QStringLiteral("2020/4/1"));
        messages.clear();
        messages.showOnScreen();
        entry.enter(form);
        ASSERT_TRUE(testsupport::waitUntilActive(&form)) << entry.name;
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(entry.message)}) << entry.name;
        EXPECT_TRUE(form.listField(entry.focused)->hasFocus()) << entry.name;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << entry.name;
    }
}

} // namespace
