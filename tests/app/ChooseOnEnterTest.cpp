// A list whose window acts on the one row chosen in it (指定, 次へ,
// 対象者１名を選択　次へ) takes Enter on its current row as that action, as a
// user who clicks the row and presses the button. Every list of every
// registered form is named below, as such a chooser with its action or as a
// list of another kind, so that a list added later must take its side.
#include "common/Context.h"
#include "formkit/Forms.h"
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"
#include "tests/app/WhatOpens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using everyform::FormCase;

// A chooser: the form, its list, the button that acts on the chosen row,
// and what the user does first to fill the list; the context is the form's
// in the every-form walk unless `setContext` is given.
struct Chooser {
    const char* form;
    const char* list;
    const char* action;
    std::function<void()> setContext = {};
    const char* fill = nullptr; // a button to press first
};

const std::vector<Chooser>& choosers()
{
    static const std::vector<Chooser> list = {
        {"frmDBSentaku", "会社名", "指定(S)"},
        {"frmHSyubetsusentaku", "評価種別", "次へ(F)"},
        {"frmHDatatorikomi", "基準日", "ﾃﾞｰﾀ読込(I)"},
        {"frmHSEGSub", "評価シートを指定してください。", "次へ(F)"},
        {"frmJinjiSiborikomi", "対象者", "対象者１名を選択　次へ(I)", {}, "対象者リストの表示(F)"},
        {"frmJinjiSiborikomi2", "対象者", "対象者１名を選択　次へ(I)",
         [] { context::current().searchPurpose = context::SearchPurpose::RetireeList; }, "対象者リストの表示(F)"},
        {"frmHSiborikomi1", "対象者", "対象者を選択　次へ(I)", {}, "対象者リストの表示(F)"},
    };
    return list;
}

// Lists that are no choosers: whole forms ("frmRireki") or one list of a
// form ("frmSaiteki: 会社名").
const QStringList& otherLists()
{
    static const QStringList lists = {
        // Record and master forms: the list shows the records the form moves through.
        QStringLiteral("frmMastaSyain"), QStringLiteral("frmMastaGiyuu1"), QStringLiteral("frmMastaGiyuu2"),
        QStringLiteral("frmMastaGiyuu3"), QStringLiteral("frmMastaGiyuu4"), QStringLiteral("frmMastaGiyuu5"),
        QStringLiteral("frmRireki"), QStringLiteral("frmJinjiKazoku"), QStringLiteral("frmJinjiSikaku"),
        // The compaction rewrites the chosen company's files on its own button only.
        QStringLiteral("frmSaiteki: 会社名"),
        // Several buttons act on the chosen row.
        QStringLiteral("frmMenuHyouka: 評価確定済の基準日"),
        QStringLiteral("frmHCheckhyouSub: 評価種別を指定してください"),
        QStringLiteral("frmErr: 評価者を指定してください。"),
        // Lists whose rows are edited, or that state conditions of what the window shows.
        QStringLiteral("frmHKettei02: 確定処理"), QStringLiteral("frmHHyoukagraph3: 過去評価１"),
        QStringLiteral("frmHHyoukagraph3: 過去評価２"), QStringLiteral("frmHKatsuyou02")};
    return lists;
}

// The form's lists and grids, without the lists of its combo boxes.
QList<QAbstractItemView*> listsOf(const QWidget& form)
{
    QList<QAbstractItemView*> lists;
    for (QAbstractItemView* view : form.findChildren<QAbstractItemView*>()) {
        bool inCombo = false;
        for (const QWidget* w = view; w && !inCombo; w = w->parentWidget())
            inCombo = qobject_cast<const QComboBox*>(w);
        if (!inCombo && !qobject_cast<QHeaderView*>(view))
            lists << view;
    }
    return lists;
}

QAbstractButton* buttonNamed(const QWidget& form, const QString& name)
{
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == name && button->isVisible())
            return button;
    }
    return nullptr;
}

QAbstractItemView* listNamed(const QWidget& form, const QString& name)
{
    for (QAbstractItemView* view : listsOf(form)) {
        if (view->accessibleName() == name)
            return view;
    }
    return nullptr;
}

class ChooseOnEnterTest : public everyform::EveryFormTest {
protected:
    void SetUp() override
    {
        EveryFormTest::SetUp();
        ui::installKeyboardRules(*qApp);
    }

    // The chooser's form, shown, active, with its list filled.
    std::unique_ptr<ui::Form> open(const Chooser& chooser)
    {
        clearModes();
        everyform::setEmployeeAndEvaluation();
        const FormCase& c = everyform::formCase(chooser.form);
        if (chooser.setContext)
            chooser.setContext();
        else
            c.setContext();
        std::unique_ptr<ui::Form> form(forms::create(QString::fromUtf8(c.name), nullptr));
        form->show();
        QApplication::setActiveWindow(form.get());
        if (chooser.fill)
            buttonNamed(*form, QString::fromUtf8(chooser.fill))->click();
        else if (c.fillLists)
            c.fillLists(*form);
        // As a user who has seen the window come up: a window takes no key
        // that presses a button at once.
        QTest::qWait(500);
        return form;
    }

    // What the form did, and what the context holds after it.
    static QStringList effects(const everyform::WhatOpens& opens, const QWidget& form)
    {
        const context::Context& now = context::current();
        return opens.effects() << QStringLiteral("employee ") + now.personnel.employeeCode
                               << QStringLiteral("evaluatee ") + now.evaluation.evaluateeCode
                               << QStringLiteral("date ") + now.evaluation.referenceDate.toString(Qt::ISODate)
                               << (form.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
    }

    // The row the user takes: the second one, where there is one.
    static int rowToTake(const QAbstractItemView& list) { return list.model()->rowCount() > 1 ? 1 : 0; }

    // Clicks the row and presses the chooser's button.
    QStringList clickAndPress(const Chooser& chooser)
    {
        std::unique_ptr<ui::Form> form = open(chooser);
        QAbstractItemView* list = listNamed(*form, QString::fromUtf8(chooser.list));
        EXPECT_TRUE(list && list->model() && list->model()->rowCount() > 0) << chooser.form;
        if (!list || !list->model() || list->model()->rowCount() == 0)
            return {};
        const QModelIndex row = list->model()->index(rowToTake(*list), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        everyform::WhatOpens opens(messages);
        QAbstractButton* action = buttonNamed(*form, QString::fromUtf8(chooser.action));
        EXPECT_TRUE(action) << chooser.form << " shows no " << chooser.action;
        if (action)
            action->click();
        QApplication::processEvents();
        return effects(opens, *form);
    }

    // Tabs into the list, moves to the row with the arrow keys and presses Enter.
    QStringList enterOnRow(const Chooser& chooser)
    {
        std::unique_ptr<ui::Form> form = open(chooser);
        QAbstractItemView* list = listNamed(*form, QString::fromUtf8(chooser.list));
        if (!list || !list->model() || list->model()->rowCount() == 0)
            return {};
        list->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (int r = list->currentIndex().row(); r < rowToTake(*list); ++r)
            QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentIndex().row(), rowToTake(*list)) << chooser.form;
        everyform::WhatOpens opens(messages);
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        return effects(opens, *form);
    }
};

TEST_F(ChooseOnEnterTest, EveryListOfEveryFormIsAChooserOrAListOfAnotherKind)
{
    QStringList choosersMet;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        for (QAbstractItemView* list : listsOf(form)) {
            const QString form = QString::fromUtf8(c.name);
            const QString name = form + QStringLiteral(": ") + list->accessibleName();
            const bool chooser = std::any_of(choosers().begin(), choosers().end(), [&](const Chooser& ch) {
                return form == QString::fromUtf8(ch.form) && list->accessibleName() == QString::fromUtf8(ch.list);
            });
            if (chooser)
                choosersMet << name;
            else
                EXPECT_TRUE(otherLists().contains(form) || otherLists().contains(name))
                    << name.toStdString() << " is neither a chooser nor a list of another kind";
        }
    });
    EXPECT_EQ(choosersMet.size(), qsizetype(choosers().size())) << choosersMet.join(u',').toStdString();
}

TEST_F(ChooseOnEnterTest, EnterOnARowOfAChooserDoesWhatItsButtonDoesForThatRow)
{
    for (const Chooser& chooser : choosers()) {
        SCOPED_TRACE(chooser.form);
        const QStringList pressed = clickAndPress(chooser);
        const QStringList entered = enterOnRow(chooser);
        EXPECT_EQ(entered, pressed);
        // The button did something: it opened or closed a window, or said
        // what it did.
        EXPECT_TRUE(pressed.size() > 4 || pressed.contains(QStringLiteral("closed")))
            << pressed.join(u'|').toStdString();
    }
}

} // namespace
