// The time-series form on a desktop: a refused date closes its message, the
// window manager gives the focus back to the date choice, and that return is
// no entry: the focus stays in the choice the user was working in.

#include "evaluation/history/frmHKatsuyou02.h"
#include "tests/evaluation/history/HistoryFixture.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QTest>

namespace {

using namespace historytest;

class HistoryDesktopTest : public HistoryFixture {};

TEST_F(HistoryDesktopTest, ARefusedDateKeepsTheFocusInItsChoice)
{
    frmHKatsuyou02 form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    // The second date was refused earlier: the third is chosen below a gap.
    ASSERT_TRUE(form.chooseDate(0, kD1));
    ASSERT_TRUE(form.chooseDate(2, kD4));
    QComboBox* third = nullptr;
    for (QComboBox* combo : form.findChildren<QComboBox*>()) {
        if (combo->accessibleName() == QStringLiteral("表示する基準日 3"))
            third = combo;
    }
    ASSERT_NE(third, nullptr);
    third->setFocus();

    messages.showOnScreen();
    const int row = third->findData(kD1);
    third->setCurrentIndex(row);
    emit third->activated(row);
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("基準日が重複しています。")});
    EXPECT_EQ(third->currentIndex(), -1);
    EXPECT_TRUE(third->hasFocus()) << "the focus coming back is no entry into an empty choice";
}

} // namespace
