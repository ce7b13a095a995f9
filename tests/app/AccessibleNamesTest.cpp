// Every control of every form opened by name carries an accessible name, so a
// screen reader can say what each button, field and list is.
#include "app/ShellForms.h"
#include "common/Context.h"
#include "common/Forms.h"
#include "company/RegisterCompanyForms.h"
#include "evaluation/adjustment/RegisterAdjustmentForms.h"
#include "evaluation/graphs/RegisterGraphForms.h"
#include "evaluation/history/RegisterHistoryForms.h"
#include "evaluation/preparation/RegisterPreparationForms.h"
#include "evaluation/workflow/RegisterWorkflowForms.h"
#include "masters/RegisterMasterForms.h"
#include "personnel/record/RegisterRecordForms.h"
#include "personnel/search/RegisterSearchForms.h"
#include "platform/ui/Form.h"
#include "tests/common/ShellFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

const QString kCompany = QStringLiteral("テスト商事");

// A form's name and the context it reads while it is built.
struct FormCase {
    const char* name;
    std::function<void()> setContext;
};

void noContext() {}

void inputAdjustRoad()
{
    context::current().road = context::Road::InputAdjust;
}

void recordEditList()
{
    context::current().searchPurpose = context::SearchPurpose::RecordEdit;
    context::current().personnel.recordOpening = context::RecordOpening::Narrowed;
}

void confirmationList()
{
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.confirmationMode = context::ConfirmationMode::Normal;
    evaluation.adjustmentCategoryCode = QStringLiteral("1");
    evaluation.adjustmentCategoryName = QStringLiteral("一般職");
    evaluation.ratingWordType = QStringLiteral("9");
    evaluation.restrictedDistribution = true;
}

// The graph windows show the evaluatee of the employee context.
void graphEvaluatee()
{
    inputAdjustRoad();
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.evaluateeCode = context::current().personnel.employeeCode;
    evaluation.evaluateeName = context::current().personnel.employeeName;
    evaluation.sheetCode = QStringLiteral("1");
}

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
        {"frmJinjiSiborikomi", recordEditList},
        {"frmJinjiSiborikomi2", recordEditList},
        {"frmMenuHyouka", inputAdjustRoad},
        {"frmHSyubetsusentaku", inputAdjustRoad},
        {"frmHDatatorikomi", inputAdjustRoad},
        {"frmHDatasakusei", inputAdjustRoad},
        {"frmMenuHSyuukei", inputAdjustRoad},
        {"frmMenuHCyousei", inputAdjustRoad},
        {"frmMenuHCyouseiSub", inputAdjustRoad},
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
        {"frmHSEGSub", inputAdjustRoad},
        {"frmHSiborikomi1", inputAdjustRoad},
        {"frmHHyoukagraphSub", inputAdjustRoad},
        {"frmHHyoukagraph1", graphEvaluatee},
        {"frmHHyoukagraph2", graphEvaluatee},
        {"frmHHyoukagraph3", graphEvaluatee},
        {"frmMenuHKatsuyou", noContext},
        {"frmHKatsuyou02", noContext},
    };
    return cases;
}

bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

QString shownText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return {};
}

// The line edit of a combo or spin box, and the headers and corner button of
// a table, are named through the control that owns them.
bool isPartOfAnotherControl(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
           qobject_cast<const QAbstractItemView*>(parent);
}

class AccessibleNamesTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCompany(kCompany);
        openCompany(kCompany);
        registerShellForms();
        registerCompanyForms();
        registerMasterForms();
        registerPersonnelRecordForms();
        registerPersonnelSearchForms();
        registerWorkflowForms();
        registerPreparationForms();
        registerAdjustmentForms();
        registerHistoryForms();
        registerGraphForms();
        setEmployeeAndEvaluation();
    }

    void TearDown() override
    {
        clearModes();
        ShellFixture::TearDown();
    }

    static void setEmployeeAndEvaluation()
    {
        const db::Recordset employee = shell::companyConnection().query(
            QStringLiteral("SELECT 社員Code, 氏名 FROM 履歴書テーブル ORDER BY 社員Code LIMIT 1"));
        ASSERT_EQ(employee.recordCount(), 1);
        context::PersonnelContext& person = context::current().personnel;
        person.employeeCode = employee.value(0, 0).toString();
        person.employeeName = employee.value(0, 1).toString();
        person.hireDate = QDate(2001, 4, 1);
        context::EvaluationContext& evaluation = context::current().evaluation;
        evaluation.referenceDate = evaluation.ageDate = evaluation.serviceDate = QDate(2025, 4, 1);
        evaluation.typeKey = QStringLiteral("10");
        evaluation.typeCode = QStringLiteral("01");
        evaluation.typeName = QStringLiteral("定期評価");
    }

    static void clearModes()
    {
        context::current() = {};
    }
};

TEST_F(AccessibleNamesTest, EveryControlOfEveryFormHasAnAccessibleName)
{
    for (const FormCase& c : formCases()) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        c.setContext();
        std::unique_ptr<ui::Form> form(forms::create(name, nullptr));
        ASSERT_TRUE(form) << c.name << " is not registered";
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (!isControl(widget) || !widget->isVisibleTo(form.get()) || isPartOfAnotherControl(widget))
                continue;
            EXPECT_FALSE(widget->accessibleName().isEmpty())
                << c.name << ": " << widget->objectName().toStdString() << " (" << widget->metaObject()->className()
                << ") \"" << shownText(widget).toStdString() << "\" has no accessible name";
        }
        clearModes();
        setEmployeeAndEvaluation();
    }
}

} // namespace
