// The personnel menus: which flags each button sets and which form it opens.
#include "common/Context.h"
#include "common/Forms.h"
#include "personnel/record/frmMenuJinji.h"
#include "personnel/record/frmMenuJinjiSub.h"
#include "personnel/record/RegisterRecordForms.h"
#include "personnel/record/frmMenuJinjiTaisyoku.h"
#include "tests/support/Application.h"

#include <QPushButton>

namespace {

using namespace personnel;

// The twelve flags, in the order of the menus' table.
QList<bool> flags()
{
    using namespace context;
    // The tests name a flag by its position here, so the order is fixed: 1 is RecordEditMode, 10
    // RetireeListMode, 11 ReinstatementMode.
    return {ShowAllEmployeesMode, RecordEditMode,        LedgerReportMode,      RetirementMode,
            RetirementPlanListMode, EmployeeExcelMode,   FamilyReportMode,      FamilyExcelMode,
            QualificationReportMode, QualificationExcelMode, RetireeListMode,   ReinstatementMode};
}
void setAll(bool value)
{
    using namespace context;
    // Goes through pointers so that the assignment reaches the flags themselves. The list must
    // hold the same flags as flags(), or a test would compare one that was never set.
    for (bool* flag : {&ShowAllEmployeesMode, &RecordEditMode, &LedgerReportMode, &RetirementMode,
                       &RetirementPlanListMode, &EmployeeExcelMode, &FamilyReportMode, &FamilyExcelMode,
                       &QualificationReportMode, &QualificationExcelMode, &RetireeListMode, &ReinstatementMode})
        *flag = value;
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
            // The name is captured by value because the factory is called long after this loop has
            // ended.
            forms::registerForm(form, [form](QWidget* parent) -> ui::Form* {
                opened << form;
                auto* standIn = new ui::Form(parent);
                // Queued, so that the form closes once an event loop runs; a direct call would
                // come before the menu has opened it.
                QMetaObject::invokeMethod(standIn, &QDialog::reject, Qt::QueuedConnection);
                return standIn;
            });
        }
    }
    // Flags and form registrations outlive a test, so the flags are cleared and the real forms
    // registered again.
    void TearDown() override
    {
        setAll(false);
        registerPersonnelRecordForms();
    }

    void press(QWidget& menu, const char* button)
    {
        menu.findChild<QPushButton*>(QString::fromUtf8(button))->click();
    }
};

TEST_F(PersonnelMenuTest, EachSearchButtonSetsItsOneFlag)
{
    // The flag is an index into flags(). Both menus have a Command2, which sets flag 1 in one and
    // flag 3 in the other.
    const struct Case {
        bool sub; // frmMenuJinjiSub, else frmMenuJinjiTaisyoku
        const char* button;
        int flag;
    } cases[] = {{true, "Command2", 1},  {true, "Command4", 2},  {true, "Command5", 5},  {true, "Command6", 6},
                 {true, "Command7", 7},  {true, "Command8", 8},  {true, "Command9", 9},  {false, "Command1", 4},
                 {false, "Command2", 3}};
    frmMenuJinjiSub sub;
    frmMenuJinjiTaisyoku retirement;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Starting with every flag on shows that a press also clears the other search flags; from
        // all off, a leftover would go unseen.
        setAll(true);
        opened.clear();
        press(c.sub ? static_cast<QWidget&>(sub) : retirement, c.button);
        EXPECT_EQ(opened, QStringList{QStringLiteral("frmJinjiSiborikomi")});
        QList<bool> expected(12, false);
        expected[c.flag] = true;
        expected[10] = expected[11] = true; // the retiree flags are left alone
        EXPECT_EQ(flags(), expected);
    }
}

TEST_F(PersonnelMenuTest, TheRetireeButtonsChangeOnlyTheRetireeFlags)
{
    frmMenuJinjiTaisyoku menu;
    setAll(true);
    press(menu, "Command3");
    QList<bool> expected(12, true);
    expected[11] = false;
    EXPECT_EQ(flags(), expected);
    // Goes on from the state Command3 left, with flag 11 off and 10 on, so that both changes of
    // this press can be seen.
    press(menu, "Command5");
    expected[10] = false;
    expected[11] = true;
    EXPECT_EQ(flags(), expected);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmJinjiSiborikomi2"), QStringLiteral("frmJinjiSiborikomi2")}));
}

TEST_F(PersonnelMenuTest, TheAllEmployeesButtonSetsOnlyItsFlag)
{
    frmMenuJinjiSub menu;
    // Set beforehand to show that this button, unlike the search buttons, clears no other flag.
    context::LedgerReportMode = true;
    press(menu, "Command1");
    EXPECT_TRUE(context::ShowAllEmployeesMode);
    EXPECT_TRUE(context::LedgerReportMode);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmRireki")});
}

TEST_F(PersonnelMenuTest, ThePersonnelMenuLeadsOnWithoutFlags)
{
    frmMenuJinji menu;
    for (const char* button : {"Command1", "Command2", "Command4"})
        press(menu, button);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmJinjiCheck"), QStringLiteral("frmMenuJinjiSub"),
                                   QStringLiteral("frmMenuJinjiTaisyoku")}));
    // Relies on the flags being off at the start, as TearDown leaves them.
    EXPECT_EQ(flags(), QList<bool>(12, false));
    EXPECT_EQ(menu.findChild<QPushButton*>(QStringLiteral("Command3"))->accessibleName(), QStringLiteral("メニューへ戻る(B)"));
}

} // namespace
