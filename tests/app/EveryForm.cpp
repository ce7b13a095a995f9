/*
 * Keeps a table of the program's forms, each with the global context it needs, and builds them one
 * at a time for the tests against a generated sample company. The path of a form is: base employee
 * and evaluation put into the context, the case's own context function on top, then creation by
 * name. All of this state is the single object behind context::current(), so whoever builds
 * several forms in one test clears and refills it between them. Functions that bring a form to its
 * filled state are kept beside the cases, for the caller to run.
 */
#include "tests/app/EveryForm.h"

#include "app/RegisterAllForms.h"
#include "common/Context.h"
#include "evaluation/history/frmHKatsuyou02.h"
#include "formkit/Forms.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace everyform {

namespace {

const QString kCompany = QStringLiteral("テスト商事");

// Stands in for a case that needs nothing beyond the base context, so that build can call
// setContext without a test.
void noContext() {}

// Looks for the button by its accessible name, not its object name, and clicks the first match. A
// missing button is recorded as a non-fatal failure, so the calling test goes on. Qt's click()
// does nothing on a disabled button, and that is not reported here.
void clickButton(ui::Form& form, const QString& name)
{
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == name) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << form.objectName().toStdString() << " has no button " << name.toStdString();
}

// The list of registered dates.
void pickRegisteredDate(ui::Form& form)
{
    // The name is compared character for character, with its half-width kana and full-width space.
    clickButton(form, QStringLiteral("既存ﾃﾞｰﾀ　読込(R)"));
}

void listEvaluatees(ui::Form& form)
{
    clickButton(form, QStringLiteral("対象者リストの表示(F)"));
}

// The employees the search finds.
void listFoundEmployees(ui::Form& form)
{
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}

// The positions at the current date, the employees of one of them and the
// elements of a sheet.
void listEmployeesAndElements(ui::Form& form)
{
    // The cast is unchecked: it holds because the table pairs this function with frmHKatsuyou02
    // alone.
    auto& history = static_cast<frmHKatsuyou02&>(form);
    // The same day as the reference date that setEmployeeAndEvaluation sets.
    history.setCurrentDate(QStringLiteral("2025/10/1"));
    history.setScope(history::Scope::OneEmployee);
    history.setSelection(history::Selection::Position);
    history.choosePosition(QStringLiteral("06"));
    history.setMode(history::ScoreMode::Element);
    history.chooseSheet(QStringLiteral("1"));
}

// The attribute panel of a graph window.
void showAttributes(ui::Form& form)
{
    clickButton(form, QStringLiteral("属性表示(Z)"));
}

void inputAdjustRoad()
{
    context::current().road = context::Road::InputAdjust;
}

void recordEditList()
{
    context::current().searchPurpose = context::SearchPurpose::RecordEdit;
    context::current().personnel.recordOpening = context::RecordOpening::Narrowed;
}

// Sets these five fields only; the reference date and the evaluation type stay as
// setEmployeeAndEvaluation left them.
void confirmationList()
{
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.confirmationMode = context::ConfirmationMode::Normal;
    evaluation.adjustmentCategoryCode = QStringLiteral("1");
    evaluation.adjustmentCategoryName = QStringLiteral("一般職");
    evaluation.ratingWordType = QStringLiteral("9");
    evaluation.restrictedDistribution = true;
}

// Without a restricted distribution the list has no provisional rating.
void unrestrictedConfirmationList()
{
    // Has to run first, since it switches the restricted distribution on.
    confirmationList();
    context::current().evaluation.restrictedDistribution = false;
}

// The graph windows show the first evaluatee scored at the reference date,
// so that a chart can be drawn.
void graphEvaluatee()
{
    inputAdjustRoad();
    context::EvaluationContext& evaluation = context::current().evaluation;
    // Filters by the reference date and type key already in the context, so
    // setEmployeeAndEvaluation must have run. The cast orders codes as numbers: 9 comes before 10,
    // where text order would put 10 first.
    const db::Recordset scored = shell::companyConnection().query(
        QStringLiteral("SELECT H.社員Code, R.氏名 FROM H評価入力要素グループ得点 AS H "
                       "JOIN 履歴書テーブル AS R ON R.社員Code = H.社員Code "
                       "WHERE H.基準日 = ? AND H.評価種別 = ? ORDER BY CAST(H.社員Code AS INTEGER) LIMIT 1"),
        {evaluation.referenceDate, evaluation.typeKey});
    // A failed assertion leaves this function only; build would still create the form, without an
    // evaluatee.
    ASSERT_EQ(scored.recordCount(), 1);
    evaluation.evaluateeCode = scored.value(0, 0).toString();
    evaluation.evaluateeName = scored.value(0, 1).toString();
    evaluation.sheetCode = QStringLiteral("1");
}

} // namespace

// The table is built once and lives until the program ends, so references to its cases stay valid.
// A form may be listed twice with different contexts, as frmHKettei02 is.
const std::vector<FormCase>& formCases()
{
    static const std::vector<FormCase> cases = {
        {"frmMenu000", noContext},
        {"frmDBSentaku", noContext},
        {"frmKaisha", noContext},
        {"frmBackup", noContext},
        {"frmSaiteki", noContext},
        {"frmAbout", noContext},
        {"frmMenuMasuta", noContext},
        {"frmMastaSyain", noContext},
        {"frmMastaGiyuu1", noContext},
        {"frmMastaGiyuu2", noContext},
        {"frmMastaGiyuu3", noContext},
        {"frmMastaGiyuu4", noContext},
        {"frmMastaGiyuu5", noContext},
        {"frmMenuJinji", noContext},
        {"frmMenuJinjiSub", noContext},
        {"frmMenuJinjiTaisyoku", noContext},
        {"frmJinjiCheck", [] { context::current().checkList = context::CheckList::List01; }},
        {"frmRireki", [] { context::current().personnel.recordOpening = context::RecordOpening::AllEmployees; }},
        {"frmJinjiIdou2", noContext},
        {"frmJinjiKazoku", noContext},
        {"frmJinjiSikaku", noContext},
        {"frmJinjiTaisyokusyori", noContext},
        {"frmJinjiSiborikomi", recordEditList, listFoundEmployees},
        {"frmJinjiSiborikomi2", recordEditList},
        {"frmMenuHyouka", inputAdjustRoad},
        {"frmHSyubetsusentaku", inputAdjustRoad},
        {"frmHDatatorikomi", inputAdjustRoad, pickRegisteredDate},
        {"frmHDatasakusei", inputAdjustRoad},
        {"frmMenuHSyuukei", inputAdjustRoad},
        {"frmMenuHCyousei", inputAdjustRoad},
        {"frmMenuHCyouseiSub", inputAdjustRoad},
        {"frmHCheckhyouSub",
         [] {
             context::current().road = context::Road::Design;
             context::current().checkList = context::CheckList::List04;
         }},
        {"frmErr", inputAdjustRoad},
        {"frmHSetteichisub", inputAdjustRoad},
        {"frmHSetteichi01", [] { context::current().evaluation.ratingWordType = QStringLiteral("9"); }},
        {"frmHSetteichi02", [] { context::current().evaluation.totalRatingWordType = QStringLiteral("9"); }},
        {"frmHSetteichi03", inputAdjustRoad},
        {"frmHRankwariaiSub", inputAdjustRoad},
        {"frmHRankwariai", [] { context::current().evaluation.ratingWordType = QStringLiteral("9"); }},
        {"frmMenuHCyouseiSub2", inputAdjustRoad},
        {"frmHKettei01", inputAdjustRoad},
        {"frmHKettei01syuusei", inputAdjustRoad},
        {"frmHKettei02", confirmationList},
        {"frmHKettei02", unrestrictedConfirmationList},
        {"frmHSEGSub", inputAdjustRoad},
        {"frmHSiborikomi1", graphEvaluatee, listEvaluatees},
        {"frmHHyoukagraphSub", inputAdjustRoad},
        {"frmHHyoukagraph1", graphEvaluatee, showAttributes},
        {"frmHHyoukagraph2", graphEvaluatee, showAttributes},
        {"frmHHyoukagraph3", graphEvaluatee, showAttributes},
        {"frmMenuHKatsuyou", noContext},
        {"frmHKatsuyou02", noContext, listEmployeesAndElements},
    };
    return cases;
}

// Compares the characters of the name, which must be in the table. For a form listed twice the
// first case is returned: frmHKettei02 gives the one with the restricted distribution.
const FormCase& formCase(const char* name)
{
    const auto& cases = formCases();
    return *std::find_if(cases.begin(), cases.end(), [name](const FormCase& c) { return qstrcmp(c.name, name) == 0; });
}

// The order matters: the company has to exist before it is opened, and be open before
// setEmployeeAndEvaluation queries it. The forms are registered here so that build can create them
// by name.
void EveryFormTest::SetUp()
{
    ShellFixture::SetUp();
    // The sample company as it is shipped, with its history of results, so
    // that the lists are filled.
    sample::Options options;
    options.employees = 20;
    // graphEvaluatee needs at least one scored employee, which it looks up in the company's
    // results.
    options.withHistory = true;
    sample::makeCompany(shell::dataFolder(), kCompany, options);
    openCompany(kCompany);
    registerAllForms();
    setEmployeeAndEvaluation();
}

void EveryFormTest::TearDown()
{
    // The context is global and would otherwise carry this test's modes into the next.
    clearModes();
    ShellFixture::TearDown();
}

// Runs the check on a fresh form for each case, including both cases of a form listed twice. A
// form that cannot be created is a non-fatal failure and the loop goes on. The form given to the
// check is destroyed right after it, so no pointer into it may be kept.
void EveryFormTest::forEachForm(const std::function<void(const FormCase&, ui::Form&)>& check)
{
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ui::Form> form = build(c);
        EXPECT_TRUE(form) << c.name << " is not registered";
        if (form)
            check(c, *form);
        // The form goes before the context is cleared, so that while it is being destroyed it
        // still finds the context it was built with.
        form.reset();
        clearModes();
        setEmployeeAndEvaluation();
    }
}

// Sets the context before creating the form, so that the form's constructor already sees it.
// Nothing is cleared here: modes of an earlier build stay unless the caller calls clearModes and
// setEmployeeAndEvaluation between them. The form is neither shown nor filled, and the caller owns
// it.
std::unique_ptr<ui::Form> EveryFormTest::build(const FormCase& c)
{
    c.setContext();
    return std::unique_ptr<ui::Form>(forms::create(QString::fromUtf8(c.name), nullptr));
}

// Starts from a clean context, whatever was built before. Returns null, with the failure recorded,
// when the form is not created or does not become active; in the second case the form is destroyed
// on return.
std::unique_ptr<ui::Form> EveryFormTest::buildActive(const char* name)
{
    clearModes();
    setEmployeeAndEvaluation();
    std::unique_ptr<ui::Form> form = build(formCase(name));
    if (!form) {
        ADD_FAILURE() << name << " was not built";
        return nullptr;
    }
    form->show();
    if (!testsupport::waitUntilActive(form.get())) {
        ADD_FAILURE() << name << " did not become the active window";
        return nullptr;
    }
    return form;
}

// Needs an open company with at least one employee; without one the assertion returns before the
// context is touched. Other fields keep their values, which is why clearModes comes first when
// modes were set.
void setEmployeeAndEvaluation()
{
    const db::Recordset employee = shell::companyConnection().query(
        QStringLiteral("SELECT 社員Code, 氏名 FROM 履歴書テーブル ORDER BY 社員Code LIMIT 1"));
    ASSERT_EQ(employee.recordCount(), 1);
    context::PersonnelContext& person = context::current().personnel;
    person.employeeCode = employee.value(0, 0).toString();
    person.employeeName = employee.value(0, 1).toString();
    person.hireDate = QDate(2001, 4, 1);
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.referenceDate = evaluation.ageDate = evaluation.serviceDate = QDate(2025, 10, 1);
    evaluation.typeKey = QStringLiteral("10");
    evaluation.typeCode = QStringLiteral("01");
    evaluation.typeName = QStringLiteral("定期評価");
}

// Finds pairs of a caption and the label that is its buddy, where that label reads exactly the
// current employee's code or name; a form showing both gives two entries. Visibility is judged
// relative to the form, so it also works before the form is shown. The labels still belong to the
// form.
QList<EmployeeShown> employeeShown(const QWidget& form)
{
    const context::PersonnelContext& person = context::current().personnel;
    QList<EmployeeShown> shown;
    for (const QLabel* caption : form.findChildren<QLabel*>()) {
        const auto* data = qobject_cast<const QLabel*>(caption->buddy());
        if (data && data->isVisibleTo(&form) &&
            (data->text() == person.employeeCode || data->text() == person.employeeName))
            shown.append(EmployeeShown{caption, data});
    }
    return shown;
}

// Resets the whole context, the employee and evaluation included, so setEmployeeAndEvaluation has
// to follow before another form is built.
void EveryFormTest::clearModes()
{
    context::current() = {};
}

} // namespace everyform
