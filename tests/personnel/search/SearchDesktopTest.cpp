// The search form on a desktop: the message shown as the user enters a
// master combo is closed, the window manager gives the focus back to the
// combo, and that return is no new entry: the message comes once.

#include "personnel/search/frmJinjiSiborikomi.h"
#include "tests/personnel/search/SearchFixture.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QTest>

namespace {

class SearchDesktopTest : public searchtest::SearchFixture {};

TEST_F(SearchDesktopTest, TheSectionWithoutADepartmentSaysSoOnceWhicheverWayItIsEntered)
{
    context::current().searchPurpose = context::SearchPurpose::RecordEdit;
    const auto combo = [](QWidget* form, int index) {
        return form->findChild<QComboBox*>(QStringLiteral("DataCombo1(%1)").arg(index));
    };
    const struct {
        const char* name;
        std::function<void(QWidget*)> enter;
    } entries[] = {
        {"Tab from 所属大", [&](QWidget* form) { QTest::keyClick(combo(form, personnel::Department), Qt::Key_Tab); }},
        {"a click",
         [&](QWidget* form) {
             QComboBox* section = combo(form, personnel::Section);
             QTest::mouseClick(section, Qt::LeftButton, {}, section->rect().center());
         }},
    };
    for (const auto& entry : entries) {
        frmJinjiSiborikomi form;
        form.show();
        ASSERT_TRUE(testsupport::waitUntilActive(&form));
        combo(&form, personnel::Department)->setFocus();
        messages.clear();
        messages.showOnScreen();
        entry.enter(&form);
        ASSERT_TRUE(testsupport::waitUntilActive(&form)) << entry.name;
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("条件に合致するデータはありません。")}) << entry.name;
        EXPECT_TRUE(combo(&form, personnel::Section)->hasFocus()) << entry.name;
    }
}

} // namespace
