// The record bars when input ends: the focus goes to the button that began
// the input, or, when that one is disabled now, to the first button of the
// action bar that is enabled, and the bars show the browse state.
#include "formkit/EditSession.h"
#include "formkit/RecordBars.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

class RecordBarsTest : public testsupport::WidgetTest {};

TEST_F(RecordBarsTest, EndingInputFocusesTheButtonThatBeganItOrTheFirstEnabledOne)
{
    struct Case {
        const char* name;
        EditState ended;
        bool addEnabled;
        bool editEnabled;
        const char* focused;
    };
    const Case cases[] = {
        {"added", EditState::Adding, true, true, "cmdAdd"},
        {"edited", EditState::Editing, true, true, "cmdEdit"},
        {"edited, the row gone", EditState::Editing, true, false, "cmdAdd"},
        {"added, adding no longer offered", EditState::Adding, false, true, "cmdEdit"},
        {"nothing but closing left", EditState::Editing, false, false, "cmdClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog form;
        auto* field = new QLineEdit(&form);
        auto* bars = new RecordBars(&form, 7680, 4395, 3375);
        form.show();
        QApplication::setActiveWindow(&form);
        RecordBarState input;
        input.browseButtonsShown = false;
        bars->beginInput(input, field);
        ASSERT_EQ(QApplication::focusWidget(), field);

        RecordBarState browse;
        browse.addEnabled = c.addEnabled;
        browse.editEnabled = browse.deleteEnabled = c.editEnabled;
        bars->endInput(browse, c.ended);
        field->setEnabled(false);
        EXPECT_EQ(QApplication::focusWidget(), form.findChild<QPushButton*>(QString::fromLatin1(c.focused)));
        EXPECT_TRUE(bars->close()->isVisible());
        EXPECT_FALSE(bars->cancel()->isVisible());
        EXPECT_FALSE(bars->update()->isVisible());
    }
}

} // namespace
