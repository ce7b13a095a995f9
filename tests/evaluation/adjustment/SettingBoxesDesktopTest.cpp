// The settings that a leave check writes back as it takes them, as a screen
// reader meets them on a desktop: leaving a box whose value the check takes
// as it stands, or writes anew, tells of no change of the box while the
// reader still has it as its focus; a window opening in a box selects its
// value once the window is active.
#include "common/Context.h"
#include "evaluation/adjustment/ToleranceForm.h"
#include "evaluation/adjustment/frmHSetteichi03.h"
#include "platform/ui/Input.h"
#include "tests/evaluation/adjustment/AdjustmentFixture.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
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

// The bands window opens in its first band, which it gives the focus as it is
// built: the band's value was selected as the window was shown, before it was
// active, and the reader said "0.50 selected" before the window's name, each
// time the window opened. The point difference window, which the first focus
// reaches with the window, did not.
TEST_F(SettingBoxesTest, AWindowOpeningInABandSelectsItOnlyOnceTheWindowIsActive)
{
    ui::installKeyboardRules(*qApp);
    frmHSetteichi03 form;
    QStringList selectedBeforeActive;
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
        QObject::connect(box, &QLineEdit::selectionChanged, &form, [&form, &selectedBeforeActive, box] {
            if (!form.isActiveWindow())
                selectedBeforeActive << box->accessibleName();
        });
    }
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(first) << "the bands do not open on a band";
    EXPECT_TRUE(QTest::qWaitFor([first] { return first->hasSelectedText(); })) << "the first band is not selected";
    EXPECT_EQ(selectedBeforeActive, QStringList{});
}

// A stored point difference of 5, selected as the window opens, is written
// "5.000" by its check as Tab leaves it: the caret and selection the new
// text moved and dropped were told while the reader still had the box, and
// it said "Text unselected.".
TEST_F(SettingBoxesTest, LeavingAToleranceItsCheckWritesAnewTellsTheReaderNothingOfIt)
{
    ui::installKeyboardRules(*qApp);
    context::current().evaluation.totalRatingWordType = QStringLiteral("9");
    frmHSetteichi02 form;
    testsupport::AccessibleEvents told;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(box) << "the window does not open on its point difference";
    ASSERT_EQ(box->text(), QStringLiteral("5"));
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasSelectedText(); })) << "the value is not selected";
    told.selectionChangesInFocus();
    told.caretMoves(box);

    QTest::keyClick(box, Qt::Key_Tab);
    QTest::qWait(50);
    ASSERT_NE(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("5.000"));
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_FALSE(told.selectionChangesInFocus().contains(box));
    EXPECT_EQ(told.caretMoves(box), QList<int>{});
}

} // namespace
