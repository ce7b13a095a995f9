// A move button of a personnel record form keeps the focus, and the row's
// fields are closed while the user browses: a screen reader hears which row
// the move brought the form to from one announcement, the grid's row where
// the form has a grid, else the row's first field.
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

class RecordMoveTest : public everyform::EveryFormTest {};

TEST_F(RecordMoveTest, AMoveButtonAnnouncesTheRowItBroughtTheFormTo)
{
    testsupport::AccessibleEvents events;
    int moved = 0;
    for (const char* name : {"frmRireki", "frmJinjiIdou2", "frmJinjiKazoku", "frmJinjiSikaku"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<ui::Form> form = buildActive(name);
        ASSERT_TRUE(form);
        auto* next = form->findChild<QPushButton*>(QStringLiteral("cmdNext"));
        auto* status = form->findChild<QLabel*>(QStringLiteral("lblStatus"));
        ASSERT_TRUE(next && status);
        if (!next->isEnabled() || status->text() != QStringLiteral("Record: 1"))
            continue; // fewer than two rows of the sample's first employee
        next->setFocus();
        events.announcements();
        next->click();
        const QStringList heard = events.announcements();
        if (status->text() != QStringLiteral("Record: 2"))
            continue;
        ++moved;
        ASSERT_EQ(heard.size(), 1) << heard.join(u'|').toStdString();
        if (form->findChild<QTableView*>())
            continue; // the grid's row, which the grid's own test covers
        auto* date = form->findChild<QLineEdit*>(QStringLiteral("txtFields(0)"));
        ASSERT_TRUE(date);
        EXPECT_EQ(heard.first(), QStringLiteral("異動日 ") + date->text());
        EXPECT_FALSE(date->text().isEmpty());
    }
    EXPECT_GE(moved, 2);
}

} // namespace
