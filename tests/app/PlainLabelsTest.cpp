// Every label of every form shows its text as typed: a company's own names
// (a free master's, an employee's) that look like markup are shown as they
// are, not taken for formatting.
#include "platform/ui/Style.h"
#include "tests/app/EveryForm.h"

#include <QApplication>
#include <QLabel>

namespace {

using everyform::FormCase;

class PlainLabelsTest : public everyform::EveryFormTest {};

TEST_F(PlainLabelsTest, EveryLabelOfEveryFormShowsItsTextAsTyped)
{
    ui::installStyle(*qApp);
    forEachForm([](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        form.show();
        // Only a label set to markup on purpose holds it.
        for (QLabel* label : form.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&form) || label->textFormat() == Qt::RichText)
                continue;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.name << ": " << label->text().toStdString();
        }
        form.hide();
    });
}

} // namespace
