// The search forms list what they find and send the focus to the list. A
// keyboard user who lists again by the access key from the list itself keeps
// the focus on the list, as a click of the button leaves it, and a screen
// reader is told of the list taking the focus last, so it reads its new rows,
// and hears the count shown beside them.
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const char* const kSearchForms[] = {"frmJinjiSiborikomi", "frmJinjiSiborikomi2", "frmHSiborikomi1"};
const QString kListButton = QStringLiteral("対象者リストの表示(F)");

class RelistFocusTest : public everyform::EveryFormTest {
protected:
    void SetUp() override
    {
        EveryFormTest::SetUp();
        ui::installKeyboardRules(*qApp);
    }
};

TEST_F(RelistFocusTest, ListingByTheAccessKeyLeavesTheFocusOnTheListFromWhereverItWasPressed)
{
    testsupport::AccessibleEvents events;
    for (const char* name : kSearchForms) {
        SCOPED_TRACE(name);
        std::unique_ptr<ui::Form> form = buildActive(name);
        ASSERT_TRUE(form);
        // A window takes access keys once it has settled.
        QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
        auto* list = form->findChild<QTableView*>();
        ASSERT_TRUE(list);
        QWidget* from = QApplication::focusWidget();
        ASSERT_TRUE(from && from->window() == form.get());
        ASSERT_NE(from, list);
        QAbstractButton* listButton = nullptr;
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            listButton = button->accessibleName() == kListButton ? button : listButton;
        ASSERT_TRUE(listButton);
        int clicks = 0;
        QObject::connect(listButton, &QAbstractButton::clicked, form.get(), [&clicks] { ++clicks; });
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press == 1 ? "from the field it opened on" : "from the list");
            // Apart from the last press, which was down as long as the
            // listing took, so that this one is no repeat of it.
            QTest::qWait(300);
            events.focused();
            events.announcements();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return clicks == press; }));
            QApplication::processEvents();
            EXPECT_GT(list->model() ? list->model()->rowCount() : 0, 0);
            EXPECT_TRUE(list->hasFocus());
            // A list's cell is told of without an object of its own.
            QList<QObject*> told = events.focused();
            told.removeAll(nullptr);
            ASSERT_FALSE(told.isEmpty());
            EXPECT_EQ(told.last(), list);
            // The count shown beside the list is heard as well, whether or
            // not the list had the focus already.
            const QString count = QStringLiteral("対象者数： %1 人").arg(list->model()->rowCount());
            const QStringList announced = events.announcements();
            EXPECT_TRUE(announced.contains(count)) << announced.join(u'|').toStdString();
        }
    }
}

} // namespace
