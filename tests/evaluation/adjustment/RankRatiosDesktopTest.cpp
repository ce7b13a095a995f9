// The rank-ratio editor as a screen reader meets it on a desktop: it opens on
// 更新(&U), the ratios following the buttons, and the total beside the boxes,
// which the reader does not read while a box has the focus, is announced each
// time typing changes it.
#include "evaluation/adjustment/frmHRankwariai.h"
#include "tests/evaluation/adjustment/AdjustmentFixture.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class RankRatiosTest : public adjtest::AdjustmentFixture {};

TEST_F(RankRatiosTest, TheEditorOpensOnUpdateAndAnnouncesEachNewTotal)
{
    context::current().evaluation.ratingWordType = QStringLiteral("1"); // nine ranks
    testsupport::AccessibleEvents events;
    frmHRankwariai form;
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    auto* update = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_TRUE(update) << "the focus is not on a button";
    EXPECT_EQ(update->text(), QStringLiteral("更新(&U)"));
    EXPECT_EQ(events.announcements(), QStringList()) << "opening announces nothing";
    // Tab leads past the other buttons to the first ratio.
    for (int i = 0; i < 3 && !qobject_cast<QLineEdit*>(QApplication::focusWidget()); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(first) << "the focus is not on a ratio";
    const QList<QLineEdit*> boxes = form.findChildren<QLineEdit*>();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(first, boxes.front());
    QTest::qWait(50);
    EXPECT_EQ(events.announcements(), QStringList()) << "entering a ratio announces nothing";

    int others = 0;
    for (QLineEdit* box : boxes)
        others += box == first ? 0 : box->text().toInt();
    // Typing over the selected ratio, a digit at a time; the total changes
    // with each, and again when the box is emptied, but not as it becomes "0".
    QTest::keyClicks(first, QStringLiteral("37"));
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::qWait(50);
    const auto total = [others](int ratio) { return QStringLiteral("計 %1％").arg(others + ratio); };
    EXPECT_EQ(events.announcements(), (QStringList{total(3), total(37), total(3), total(0)}));
    // Leaving the box rewrites its text without changing the total.
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_EQ(events.announcements(), QStringList());
}

} // namespace
