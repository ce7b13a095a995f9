// Every control of every form opened by name carries an accessible name, so a
// screen reader can say what each button, field and list is, and every list,
// grid and combo box gives screen readers the cells it shows and no other.
#include "app/RegisterAllForms.h"
#include "common/Context.h"
#include "formkit/Forms.h"
#include "personnel/record/Reading.h"
#include "evaluation/history/frmHKatsuyou02.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/ScreenReader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

const QString kCompany = QStringLiteral("テスト商事");

// A form's name, the context it reads while it is built, and what a user
// does first to fill the lists it fills on demand.
struct FormCase {
    const char* name;
    std::function<void()> setContext;
    std::function<void(ui::Form&)> fillLists = {};
};

void noContext() {}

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
    auto& history = static_cast<frmHKatsuyou02&>(form);
    history.setCurrentDate(QStringLiteral("2025/10/1"));
    history.setScope(history::Scope::OneEmployee);
    history.setSelection(history::Selection::Position);
    history.choosePosition(QStringLiteral("06"));
    history.setMode(history::ScoreMode::Element);
    history.chooseSheet(QStringLiteral("1"));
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
    confirmationList();
    context::current().evaluation.restrictedDistribution = false;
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
        {"frmJinjiSiborikomi", recordEditList, listFoundEmployees},
        {"frmJinjiSiborikomi2", recordEditList},
        {"frmMenuHyouka", inputAdjustRoad},
        {"frmHSyubetsusentaku", inputAdjustRoad},
        {"frmHDatatorikomi", inputAdjustRoad, pickRegisteredDate},
        {"frmHDatasakusei", inputAdjustRoad},
        {"frmMenuHSyuukei", inputAdjustRoad},
        {"frmMenuHCyousei", inputAdjustRoad},
        {"frmMenuHCyouseiSub", inputAdjustRoad},
        {"frmHCheckhyouSub", [] {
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
        {"frmHHyoukagraph1", graphEvaluatee},
        {"frmHHyoukagraph2", graphEvaluatee},
        {"frmHHyoukagraph3", graphEvaluatee},
        {"frmMenuHKatsuyou", noContext},
        {"frmHKatsuyou02", noContext, listEmployeesAndElements},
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

// The columns a screen reader should meet in a view: a grid's columns that
// are neither hidden nor zero-wide, a list's one column.
int shownColumnCount(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model || model->columnCount() == 0)
        return 0;
    const auto* grid = qobject_cast<const QTableView*>(view);
    if (!grid)
        return 1;
    int shown = 0;
    for (int column = 0; column < model->columnCount(); ++column)
        shown += !grid->isColumnHidden(column) && grid->columnWidth(column) > 0;
    return shown;
}

// The lists and grids of the form, and the lists of its combo boxes.
QList<QAbstractItemView*> itemViews(const ui::Form& form)
{
    QList<QAbstractItemView*> views;
    for (QComboBox* combo : form.findChildren<QComboBox*>())
        views << combo->view(); // a combo box makes its list on first use
    for (QAbstractItemView* view : form.findChildren<QAbstractItemView*>()) {
        if (!views.contains(view) && !qobject_cast<QHeaderView*>(view))
            views << view;
    }
    return views;
}

// A combo box's list is named by the combo box.
QString viewName(const QAbstractItemView* view)
{
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w))
            return QStringLiteral("combo ") + w->accessibleName();
    }
    return view->accessibleName();
}

// The check boxes and option buttons a user can set as the form opens: those
// shown and enabled, and of the option buttons the ones not yet chosen.
QList<QAbstractButton*> optionsToSet(const ui::Form& form)
{
    QList<QAbstractButton*> options;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const bool option = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
        const bool chosen = qobject_cast<QRadioButton*>(button) && button->isChecked();
        if (option && !chosen && button->isVisibleTo(&form) && button->isEnabled())
            options << button;
    }
    return options;
}

// What a form shows: its size and, control by control, whether it is shown
// and enabled, its text or state and its rows.
QStringList shownState(const ui::Form& form)
{
    QStringList state{QStringLiteral("size %1x%2").arg(form.width()).arg(form.height())};
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        QString line = QString::fromUtf8(widget->metaObject()->className()) + u' ' + widget->objectName() +
                       (widget->isVisibleTo(&form) ? QStringLiteral(" shown") : QStringLiteral(" hidden")) +
                       (widget->isEnabled() ? QString() : QStringLiteral(" disabled"));
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            line += u' ' + label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            line += u' ' + button->text() + (button->isChecked() ? QStringLiteral(" checked") : QString());
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            line += QStringLiteral(" %1 items, %2").arg(combo->count()).arg(combo->currentText());
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            line += QStringLiteral(" %1 rows").arg(view->model() ? view->model()->rowCount() : 0);
        else
            line += u' ' + shownText(widget);
        state << line;
    }
    return state;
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
        // The sample company as it is shipped, with its history of results,
        // so that the lists are filled.
        sample::Options options;
        options.employees = 20;
        options.withHistory = true;
        sample::makeCompany(shell::dataFolder(), kCompany, options);
        openCompany(kCompany);
        registerAllForms();
        setEmployeeAndEvaluation();
    }

    // Builds each form in its context and hands it to `check`.
    void forEachForm(const std::function<void(const FormCase&, ui::Form&)>& check)
    {
        for (const FormCase& c : formCases()) {
            SCOPED_TRACE(c.name);
            std::unique_ptr<ui::Form> form = build(c);
            EXPECT_TRUE(form) << c.name << " is not registered";
            if (form)
                check(c, *form);
            form.reset();
            clearModes();
            setEmployeeAndEvaluation();
        }
    }

    static std::unique_ptr<ui::Form> build(const FormCase& c)
    {
        c.setContext();
        return std::unique_ptr<ui::Form>(forms::create(QString::fromUtf8(c.name), nullptr));
    }

    // What the form shows after `set` has set its `option`-th option (as
    // optionsToSet lists them), and the messages it said meanwhile.
    QStringList shownAfter(const FormCase& c, int option, const std::function<void(QAbstractButton*)>& set)
    {
        // The reading format outlives the forms: each road starts from the same one.
        const int readingMode = personnel::readingModeInForce();
        std::unique_ptr<ui::Form> form = build(c);
        const qsizetype said = messages.count();
        set(optionsToSet(*form).at(option));
        QStringList shown = shownState(*form);
        for (qsizetype i = said; i < messages.count(); ++i)
            shown << QStringLiteral("message ") + messages.calls().at(i).text;
        form.reset();
        personnel::setReadingMode(readingMode);
        clearModes();
        setEmployeeAndEvaluation();
        return shown;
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
        evaluation.referenceDate = evaluation.ageDate = evaluation.serviceDate = QDate(2025, 10, 1);
        evaluation.typeKey = QStringLiteral("10");
        evaluation.typeCode = QStringLiteral("01");
        evaluation.typeName = QStringLiteral("定期評価");
    }

    static void clearModes()
    {
        context::current() = {};
    }
};

// The registry names every form it builds after the name it was opened by,
// which the forms themselves do not repeat.
TEST_F(AccessibleNamesTest, EveryFormBuiltByNameCarriesThatName)
{
    forEachForm([](const FormCase& c, ui::Form& form) { EXPECT_EQ(form.objectName(), QString::fromUtf8(c.name)); });
}

TEST_F(AccessibleNamesTest, EveryControlOfEveryFormHasAnAccessibleName)
{
    forEachForm([](const FormCase& c, ui::Form& form) {
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            if (!isControl(widget) || !widget->isVisibleTo(&form) || isPartOfAnotherControl(widget))
                continue;
            EXPECT_FALSE(widget->accessibleName().isEmpty())
                << c.name << ": " << widget->objectName().toStdString() << " (" << widget->metaObject()->className()
                << ") \"" << shownText(widget).toStdString() << "\" has no accessible name";
        }
    });
}

// A check box or option button set with the mouse (or the Space key, which
// clicks too) and one set by assistive technology, whose toggle action
// changes the state without a click, leave the form showing the same.
TEST_F(AccessibleNamesTest, EveryOptionOfEveryFormReactsAlikeToTheMouseAndToAssistiveTechnology)
{
    int optionsSet = 0;
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.name);
        qsizetype options = 0;
        if (std::unique_ptr<ui::Form> form = build(c))
            options = optionsToSet(*form).size();
        clearModes();
        setEmployeeAndEvaluation();
        for (int i = 0; i < options; ++i) {
            QString caption;
            const QStringList clicked = shownAfter(c, i, [&](QAbstractButton* option) {
                caption = option->text();
                option->click();
            });
            const QStringList toggled = shownAfter(c, i, [](QAbstractButton* option) {
                EXPECT_TRUE(testsupport::toggleAccessibly(option));
            });
            EXPECT_EQ(toggled, clicked) << c.name << ": " << caption.toStdString();
            ++optionsSet;
        }
    }
    EXPECT_GT(optionsSet, 0);
}

// Tab and Shift+Tab leave the grids of the record, search and master forms
// for the next and the previous control, and the record stays where it was.
TEST_F(AccessibleNamesTest, TabAndShiftTabLeaveEveryGridWithoutMovingTheRecord)
{
    ui::installKeyboardRules(*qApp);
    QStringList formsLeft;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (form.findChildren<QTableView*>().isEmpty())
            return;
        if (c.fillLists)
            c.fillLists(form);
        form.show();
        QApplication::setActiveWindow(&form);
        for (QTableView* grid : form.findChildren<QTableView*>()) {
            if (!grid->isVisible() || !grid->model() || grid->model()->rowCount() < 2)
                continue;
            SCOPED_TRACE(grid->accessibleName().toStdString());
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(1, 0));
            const QStringList shown = shownState(form);
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                grid->setFocus();
                QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Tab ? Qt::NoModifier : Qt::ShiftModifier);
                QApplication::sendEvent(grid, &press);
                EXPECT_FALSE(grid->hasFocus()) << c.name << ": the grid kept the focus";
                EXPECT_EQ(grid->currentIndex().row(), 1) << c.name;
                EXPECT_EQ(shownState(form), shown) << c.name;
            }
            formsLeft << QString::fromUtf8(c.name);
        }
        form.hide();
    });
    for (const char* name : {"frmRireki", "frmJinjiSiborikomi", "frmHSiborikomi1", "frmMastaSyain", "frmMastaGiyuu1"})
        EXPECT_TRUE(formsLeft.contains(QString::fromUtf8(name))) << name << ": no grid with rows was tried";
}

// Codes, keys and switches that a list, grid or combo box carries without
// showing them never reach a screen reader: its table has the shown columns
// only, and a list says as many items as it shows rows.
TEST_F(AccessibleNamesTest, EveryListGridAndComboOfEveryFormExposesOnlyItsShownCells)
{
    QStringList filled;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        for (QAbstractItemView* view : itemViews(form)) {
            if (!view->model())
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
            QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
            ASSERT_TRUE(table) << c.name << ": " << viewName(view).toStdString();
            const int rows = view->model()->rowCount();
            if (rows > 0)
                filled << QString::fromUtf8(c.name) + QStringLiteral(": ") + viewName(view);
            EXPECT_EQ(table->columnCount(), shownColumnCount(view))
                << c.name << ": " << viewName(view).toStdString() << " exposes hidden columns";
            EXPECT_EQ(table->rowCount(), rows) << c.name << ": " << viewName(view).toStdString();
            if (qobject_cast<QListView*>(view)) {
                EXPECT_EQ(iface->childCount(), rows)
                    << c.name << ": " << viewName(view).toStdString() << " says more items than it shows rows";
            }
        }
    });
    // Lists over rows with more columns than they show, filled.
    for (const char* view : {"frmHDatatorikomi: 基準日", "frmHSEGSub: 評価シートを指定してください。",
                             "frmHCheckhyouSub: combo 社員区分を指定してください",
                             "frmHCheckhyouSub: combo 評価シートを指定してください", "frmHKatsuyou02: 社員",
                             "frmHKatsuyou02: combo 役職", "frmHKatsuyou02: 評価シート", "frmHKatsuyou02: 評価要素"})
        EXPECT_TRUE(filled.contains(QString::fromUtf8(view))) << view << " was not filled";
}

} // namespace
