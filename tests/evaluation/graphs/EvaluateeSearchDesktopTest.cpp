// The evaluatee search on a desktop: the message shown as the user enters a
// master choice is closed, the window manager gives the focus back to the
// choice, and that return is no new entry: the message comes once. Back from
// the graph chooser, the list has the focus, whichever button opened it.

#include "evaluation/graphs/RegisterGraphForms.h"
#include "evaluation/graphs/frmHSiborikomi1.h"
#include "tests/evaluation/graphs/GraphFixture.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

class EvaluateeSearchDesktopTest : public graphtest::GraphFixture {};

TEST_F(EvaluateeSearchDesktopTest, TheSectionWithoutADepartmentSaysSoOnceWhicheverWayItIsEntered)
{
    const struct {
        const char* name;
        int start; // the choice that has the focus before
        std::function<void(frmHSiborikomi1&)> enter;
    } entries[] = {
        {"Tab from 所属大", 1, [](frmHSiborikomi1& search) { QTest::keyClick(search.masterCombo(1), Qt::Key_Tab); }},
        {"Shift+Tab from 役職", 3,
         [](frmHSiborikomi1& search) { QTest::keyClick(search.masterCombo(3), Qt::Key_Backtab); }},
        // The click ends with its message: no list drops down under it.
        {"a click", 1,
         [](frmHSiborikomi1& search) {
             QTest::mouseClick(search.masterCombo(2), Qt::LeftButton, {}, search.masterCombo(2)->rect().center());
         }},
    };
    for (const auto& entry : entries) {
        frmHSiborikomi1 search;
        search.show();
        ASSERT_TRUE(testsupport::waitUntilActive(&search));
        search.masterCombo(entry.start)->setFocus();
        messages.clear();
        messages.showOnScreen();
        entry.enter(search);
        ASSERT_TRUE(testsupport::waitUntilActive(&search)) << entry.name;
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("条件に合致するデータはありません。")}) << entry.name;
        EXPECT_TRUE(search.masterCombo(2)->hasFocus()) << entry.name;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << entry.name;
    }
}

TEST_F(EvaluateeSearchDesktopTest, BackFromTheGraphChooserTheListHasTheFocus)
{
    registerGraphForms();
    frmHSiborikomi1 search;
    search.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&search));
    search.listEvaluatees();
    search.chooseRow(0);
    QPushButton* choose = nullptr;
    for (QPushButton* button : search.findChildren<QPushButton*>()) {
        if (button->accessibleName() == QStringLiteral("対象者を選択　次へ(I)"))
            choose = button;
    }
    ASSERT_NE(choose, nullptr);
    // Alt+I gives the button the focus as it presses it.
    choose->setFocus(Qt::ShortcutFocusReason);
    QString opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QDialog* top = ui::topForm();
        if (top && top != &search && top->isActiveWindow()) {
            closer.stop();
            opened = top->objectName();
            QTest::keyClick(top, Qt::Key_Escape);
        }
    });
    closer.start(20);
    choose->click();
    EXPECT_EQ(opened, QStringLiteral("frmHHyoukagraphSub"));
    ASSERT_TRUE(testsupport::waitUntilActive(&search));
    EXPECT_TRUE(search.findChild<QTableView*>()->hasFocus()) << qPrintable(QApplication::focusWidget()->objectName());
}

} // namespace
