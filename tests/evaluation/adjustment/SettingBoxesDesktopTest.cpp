// The settings that a leave check writes back as it takes them, as a screen
// reader meets them on a desktop: leaving a box whose value the check takes
// as it stands tells of no change of the box while the reader still has it as
// its focus.
#include "evaluation/adjustment/frmHSetteichi03.h"
#include "platform/ui/Input.h"
#include "tests/evaluation/adjustment/AdjustmentFixture.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class SettingBoxesTest : public adjtest::AdjustmentFixture {};

// The bands open on the first one, its stored value selected; Tab on to the
// next one took the value as it stood and wrote it back, which dropped the
// selection, and the reader said "Text unselected." before the next band.
TEST_F(SettingBoxesTest, LeavingABandItsCheckTakesAsItStandsTellsTheReaderNothingOfIt)
{
    ui::installKeyboardRules(*qApp);
    frmHSetteichi03 form;
    testsupport::AccessibleEvents told;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(first) << "the bands do not open on a band";
    ASSERT_TRUE(QTest::qWaitFor([first] { return first->hasSelectedText(); })) << "the first band is not selected";
    const QString stored = first->text();
    told.selectionChangesInFocus();

    QTest::keyClick(first, Qt::Key_Tab);
    QTest::qWait(50);
    ASSERT_NE(QApplication::focusWidget(), first);
    EXPECT_EQ(first->text(), stored);
    EXPECT_FALSE(told.selectionChangesInFocus().contains(first));
}

} // namespace
