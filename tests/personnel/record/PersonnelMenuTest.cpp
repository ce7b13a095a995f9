// The personnel menus: which purpose each button sets and which form it opens.
#include "common/Context.h"
#include "formkit/Forms.h"
#include "personnel/record/RegisterRecordForms.h"
#include "personnel/record/frmMenuJinji.h"
#include "personnel/record/frmMenuJinjiSub.h"
#include "personnel/record/frmMenuJinjiTaisyoku.h"
#include "tests/support/Application.h"

#include <QPushButton>

namespace {

using context::RecordOpening;
using context::SearchPurpose;

// Puts a default context in place, so that a purpose or opening left by one press cannot pass for
// the result of the next.
void resetContext()
{
    context::current() = {};
}

// The forms the stand-ins were opened as.
QStringList opened;

class PersonnelMenuTest : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        opened.clear();
        // Every form a menu opens is a stand-in that notes its name and closes.
        for (const char* name : {"frmJinjiCheck", "frmMenuJinjiSub", "frmMenuJinjiTaisyoku", "frmRireki",
                                 "frmJinjiSiborikomi", "frmJinjiSiborikomi2"}) {
            const QString form = QString::fromUtf8(name);
            // The name is captured by value because the factory runs long after this loop has
            // ended.
            forms::registerForm(form, [form](QWidget* parent) -> ui::Form* {
                opened << form;
                auto* standIn = new ui::Form(parent);
                // Queued, so that the reject runs only when an event loop turns, after the factory
                // has handed the form over. Called directly, it would come before the menu could
                // show the form, and a modal form would then wait for a user.
                QMetaObject::invokeMethod(standIn, &QDialog::reject, Qt::QueuedConnection);
                return standIn;
            });
        }
    }
    void TearDown() override
    {
        resetContext();
        // The registrations are not part of the fixture and outlast it, so the program's own are
        // made again for the tests that follow in this process.
        registerPersonnelRecordForms();
    }

    // `button` must be the object name of a button in `menu`, as the pointer found is used
    // unchecked. click() runs the handler before it returns, so the expectations can follow at
    // once.
    void press(QWidget& menu, const char* button) { menu.findChild<QPushButton*>(QString::fromUtf8(button))->click(); }
};

TEST_F(PersonnelMenuTest, EachSearchButtonSetsItsPurpose)
{
    const struct Case {
        bool sub; // frmMenuJinjiSub, else frmMenuJinjiTaisyoku
        const char* button;
        SearchPurpose purpose;
        const char* form;
    } cases[] = {{true, "Command2", SearchPurpose::RecordEdit, "frmJinjiSiborikomi"},
                 {true, "Command4", SearchPurpose::LedgerReport, "frmJinjiSiborikomi"},
                 {true, "Command5", SearchPurpose::EmployeeExcel, "frmJinjiSiborikomi"},
                 {true, "Command6", SearchPurpose::FamilyReport, "frmJinjiSiborikomi"},
                 {true, "Command7", SearchPurpose::FamilyExcel, "frmJinjiSiborikomi"},
                 {true, "Command8", SearchPurpose::QualificationReport, "frmJinjiSiborikomi"},
                 {true, "Command9", SearchPurpose::QualificationExcel, "frmJinjiSiborikomi"},
                 {false, "Command1", SearchPurpose::RetirementPlanList, "frmJinjiSiborikomi"},
                 {false, "Command2", SearchPurpose::Retirement, "frmJinjiSiborikomi"},
                 {false, "Command3", SearchPurpose::RetireeList, "frmJinjiSiborikomi2"},
                 {false, "Command5", SearchPurpose::Reinstatement, "frmJinjiSiborikomi2"}};
    // Both menus serve every round; only the context and `opened` start afresh. For {false,
    // "Command3", ...} the retirement menu is pressed, and RetireeList and the single name
    // frmJinjiSiborikomi2 must result.
    frmMenuJinjiSub sub;
    frmMenuJinjiTaisyoku retirement;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        resetContext();
        opened.clear();
        // The cast gives both branches the common type QWidget&; the two menu classes do not
        // convert to each other.
        press(c.sub ? static_cast<QWidget&>(sub) : retirement, c.button);
        // Comparing the whole list also catches a button that opens nothing or opens a form twice.
        EXPECT_EQ(opened, QStringList{QString::fromUtf8(c.form)});
        EXPECT_EQ(context::current().searchPurpose, c.purpose);
    }
}

TEST_F(PersonnelMenuTest, TheAllEmployeesButtonOpensTheRecordOnEveryone)
{
    frmMenuJinjiSub menu;
    // A purpose is planted first, so that the check below can tell a button that leaves it alone
    // from one that clears or replaces it.
    context::current().searchPurpose = SearchPurpose::LedgerReport;
    press(menu, "Command1");
    EXPECT_EQ(context::current().personnel.recordOpening, RecordOpening::AllEmployees);
    EXPECT_EQ(context::current().searchPurpose, SearchPurpose::LedgerReport);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmRireki")});
}

TEST_F(PersonnelMenuTest, ThePersonnelMenuLeadsOnWithoutFlags)
{
    frmMenuJinji menu;
    for (const char* button : {"Command1", "Command2", "Command4"})
        press(menu, button);
    // The names stand in the order of the presses. Command3, the way back, is not pressed; only
    // its accessible name is checked below.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmJinjiCheck"), QStringLiteral("frmMenuJinjiSub"),
                                   QStringLiteral("frmMenuJinjiTaisyoku")}));
    EXPECT_FALSE(context::current().searchPurpose.has_value());
    EXPECT_EQ(context::current().personnel.recordOpening, RecordOpening::OneEmployee);
    EXPECT_EQ(menu.findChild<QPushButton*>(QStringLiteral("Command3"))->accessibleName(),
              QStringLiteral("メニューへ戻る(B)"));
}

// The three "Excel　にデータを送る" buttons keep their caption as name and are
// told apart by their description, the heading button above each.
TEST_F(PersonnelMenuTest, TheExcelButtonsAreDescribedByTheirHeading)
{
    frmMenuJinjiSub menu;
    QStringList descriptions;
    for (const char* name : {"Command5", "Command7", "Command9"}) {
        auto* button = menu.findChild<QPushButton*>(QString::fromLatin1(name));
        // An assertion rather than an expectation, since the next lines use the pointer.
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->accessibleName(), QStringLiteral("Excel　にデータを送る"));
        descriptions << button->accessibleDescription();
    }
    EXPECT_EQ(descriptions, (QStringList{"社員台帳", "家族情報の確認", "資格・免許保有状況の確認"}));
}

} // namespace
