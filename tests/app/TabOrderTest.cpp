// Tab follows the reading order of each window: down a column and on to the
// next column at the right, or along a row and down to the next one; never
// back up a column or left along a row, except where the table below allows
// it. The help picture is never in the Tab ring, the ring is the same on
// every round, and the window opens on the first control of its ring.
#include "app/RegisterAllForms.h"
#include "common/Context.h"
#include "formkit/Forms.h"
#include "platform/ui/Form.h"
#include "tests/app/EveryForm.h"
#include "tests/common/ShellFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace {

const QString kCompany = QStringLiteral("テスト商事");

// A window in a state of its own, and the steps of its ring that may go
// against the reading order ("from → to", by accessible name).
struct TabCase {
    const char* name;
    const char* state;
    std::function<void()> setContext;
    std::function<void(ui::Form&)> prepare = {};
    QStringList allowed = {};
};

void pressButton(ui::Form& form, const char* objectName)
{
    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    ASSERT_TRUE(button) << form.objectName().toStdString() << " has no " << objectName;
    button->click();
}

void editRecord(ui::Form& form)
{
    pressButton(form, "cmdEdit");
}

void searchForRecordEdit()
{
    context::current().searchPurpose = context::SearchPurpose::RecordEdit;
    context::current().personnel.recordOpening = context::RecordOpening::Narrowed;
}

void allEmployees()
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
}

void graphEvaluatee()
{
    context::current().road = context::Road::InputAdjust;
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.evaluateeCode = context::current().personnel.employeeCode;
    evaluation.evaluateeName = context::current().personnel.employeeName;
    evaluation.sheetCode = QStringLiteral("1");
}

std::function<void()> checkList(context::Road road, context::CheckList list)
{
    return [road, list] {
        context::current().road = road;
        context::current().checkList = list;
    };
}

const std::vector<TabCase>& tabCases()
{
    using context::CheckList;
    using context::Road;
    static const std::vector<TabCase> cases = {
        {"frmJinjiSiborikomi", "", searchForRecordEdit},
        {"frmJinjiSiborikomi2", "", [] {}},
        {"frmHSiborikomi1", "", graphEvaluatee},
        {"frmRireki", "browse", allEmployees},
        {"frmRireki", "edit", allEmployees, editRecord},
        {"frmJinjiKazoku", "browse", [] {}},
        {"frmJinjiKazoku", "edit", [] {}, editRecord},
        {"frmJinjiIdou2", "browse", [] {}},
        {"frmJinjiIdou2", "edit", [] {}, editRecord},
        {"frmJinjiSikaku", "browse", [] {}},
        {"frmJinjiSikaku", "edit", [] {}, editRecord},
        {"frmMastaSyain", "browse", [] {}},
        {"frmMastaSyain", "edit", [] {}, editRecord},
        {"frmHCheckhyouSub", "list 01", checkList(Road::InputAdjust, CheckList::List01)},
        {"frmHCheckhyouSub", "list 02", checkList(Road::InputAdjust, CheckList::List02)},
        {"frmHCheckhyouSub", "list 03", checkList(Road::InputAdjust, CheckList::List03)},
        {"frmHCheckhyouSub", "list 04", checkList(Road::InputAdjust, CheckList::List04)},
        {"frmHCheckhyouSub", "list 04 design", checkList(Road::Design, CheckList::List04)},
        {"frmHCheckhyouSub", "list 05", checkList(Road::InputAdjust, CheckList::List05)},
        {"frmHCheckhyouSub", "list 06", checkList(Road::InputAdjust, CheckList::List06)},
        {"frmHCheckhyouSub", "list 07", checkList(Road::InputAdjust, CheckList::List07)},
        {"frmHHyoukagraph1", "", graphEvaluatee},
        {"frmHHyoukagraph2", "", graphEvaluatee},
        {"frmHHyoukagraph3", "", graphEvaluatee},
        {"frmMenuHSyuukei", "", [] { context::current().road = context::Road::InputAdjust; }},
        {"frmHSetteichi03", "", [] { context::current().road = context::Road::InputAdjust; }},
    };
    return cases;
}

// The exclusive group of an option button (its button group, or its
// parent for auto-exclusive options), or nullptr.
const QObject* exclusiveGroup(const QWidget* widget)
{
    const auto* option = qobject_cast<const QRadioButton*>(widget);
    if (!option)
        return nullptr;
    if (const QButtonGroup* group = option->group())
        return group->exclusive() ? group : nullptr;
    return option->autoExclusive() ? option->parentWidget() : nullptr;
}

// The controls Tab stops on, in the order of the focus chain from `start`:
// an exclusive group of options once, on its checked option when it has one.
QList<QWidget*> tabRing(QWidget* form, QWidget* start)
{
    QList<QWidget*> ring;
    QHash<const QObject*, qsizetype> groups;
    QWidget* w = start;
    do {
        const bool stops = (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form) && w->isEnabled() &&
                           !w->focusProxy() && w != form;
        const QObject* group = stops ? exclusiveGroup(w) : nullptr;
        if (stops && group && groups.contains(group)) {
            if (static_cast<QRadioButton*>(w)->isChecked())
                ring[groups.value(group)] = w;
        } else if (stops) {
            if (group)
                groups.insert(group, ring.size());
            ring << w;
        }
        w = w->nextInFocusChain();
    } while (w != start);
    return ring;
}

QString described(const QWidget* control)
{
    return control->accessibleName().isEmpty() ? QString::fromUtf8(control->metaObject()->className())
                                               : control->accessibleName();
}

// Whether Tab from `from` to `to` keeps to the reading order: down, or along
// the row to the right, or up to the top of a column right of `from`.
bool readsOnTo(const QRect& from, const QRect& to)
{
    const bool above = to.bottom() < from.top();
    const bool below = to.top() > from.bottom();
    if (above)
        return to.left() > from.right();
    return below || to.left() > from.left();
}

class TabOrderTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        openCompanyWithHistory(kCompany);
        registerAllForms();
    }

    void TearDown() override
    {
        context::current() = {};
        ShellFixture::TearDown();
    }
};

TEST_F(TabOrderTest, TabFollowsTheReadingOrderOfEachWindow)
{
    for (const TabCase& c : tabCases()) {
        const std::string where = std::string(c.name) + ' ' + c.state;
        SCOPED_TRACE(where);
        context::current() = {};
        everyform::setEmployeeAndEvaluation();
        c.setContext();
        std::unique_ptr<ui::Form> form(forms::create(QString::fromUtf8(c.name), nullptr));
        ASSERT_TRUE(form);
        form->show();
        QApplication::setActiveWindow(form.get());
        if (c.prepare)
            c.prepare(*form);
        QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first && first->window() == form.get()) << where << ": nothing has the focus";

        const QList<QWidget*> ring = tabRing(form.get(), first);
        QStringList names;
        for (QWidget* control : ring)
            names << described(control);
        EXPECT_EQ(ring.value(0), first) << where << ": the first focus is not in the ring";
        for (qsizetype i = 1; i < ring.size(); ++i) {
            const QRect from(ring[i - 1]->mapTo(form.get(), QPoint()), ring[i - 1]->size());
            const QRect to(ring[i]->mapTo(form.get(), QPoint()), ring[i]->size());
            const QString step = described(ring[i - 1]) + QStringLiteral(" → ") + described(ring[i]);
            EXPECT_TRUE(readsOnTo(from, to) || c.allowed.contains(step))
                << where << ": " << step.toStdString() << " goes against the reading order in "
                << names.join(QStringLiteral(", ")).toStdString();
        }
        for (QWidget* control : ring)
            EXPECT_NE(control->accessibleName(), QStringLiteral("ヘルプ")) << where << ": the help picture takes Tab";
        // A second round stops where the first did.
        EXPECT_EQ(tabRing(form.get(), first), ring) << where;
        form.reset();
    }
}

} // namespace
