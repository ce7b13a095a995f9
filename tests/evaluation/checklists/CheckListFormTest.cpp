// The check list form: its set-up per list, its checks, its dispatch, the
// design-mode branch, and the menu buttons that open it; the printed list
// read back from its PDF.

#include "evaluation/checklists/CheckListFormStore.h"
#include "evaluation/checklists/RegisterCheckListForms.h"
#include "evaluation/checklists/frmHCheckhyouSub.h"
#include "evaluation/workflow/frmMenuHSyuukei.h"
#include "platform/report/Preview.h"
#include "tests/evaluation/checklists/CheckListFixture.h"
#include "tests/support/Pdf.h"
#include "tests/support/UserInput.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using namespace checktest;

// Drives the check list form through its controls, or its run methods, and checks the messages
// shown, the documents previewed and the values left in the shared context. Each test picks a list
// with select before it constructs a form, because the labels and visible controls depend on that
// list. Choices are then made by code through chooseCode, and previewed collects what a run shows.
// List, road, evaluation type and sheet live in context::current(), so a change to them reaches
// the forms opened later in the same test, and the order of steps matters.
class CheckListFormTest : public CheckListFixture {
protected:
    void SetUp() override
    {
        // A failed assertion in the base set-up only returns from that function, so the next line
        // still runs. GoogleTest then skips the test body, which is why the tests can use
        // staff.at(0) to staff.at(5) without checking the size.
        CheckListFixture::SetUp();
        // The form's constructor takes no date, so the date the snapshot was built for has to be
        // in the context.
        context::current().evaluation.referenceDate = evaltest::kSecondDate;
    }

    // An empty optional means that no list is selected.
    static void select(std::optional<CheckList> list) { context::current().checkList = list; }

    // The code of a combo box's row: the first column of the rows it is bound
    // to, which it does not show.
    static QString codeAt(const QComboBox* combo, int row)
    {
        // The row number goes to the source model unmapped, so this holds only while the proxy
        // keeps the order of its source. A combo box with another kind of model gives an empty
        // string, which chooseCode then reports as a missing row.
        const auto* shown = qobject_cast<const QAbstractProxyModel*>(combo->model());
        return shown ? shown->sourceModel()->index(row, 0).data().toString() : QString();
    }

    static void chooseCode(QComboBox* combo, const QString& code)
    {
        // Takes the first row with the code. Setting the index emits currentIndexChanged as a
        // user's choice would, but not activated.
        for (int row = 0; row < combo->count(); ++row) {
            if (codeAt(combo, row) == code) {
                combo->setCurrentIndex(row);
                return;
            }
        }
        // This failure is not fatal: the test goes on with the former selection, so failures after
        // it may only be its consequence.
        ADD_FAILURE() << "no row " << code.toStdString();
    }

    // The documents previewed while `work` runs.
    static std::vector<report::Document> previewed(const std::function<void()>& work)
    {
        // The hook is gone when this function returns, so previews of later runs are not
        // collected. Each document is copied because the hook is handed a reference.
        std::vector<report::Document> documents;
        report::ScopedPreviewHook hook([&](const report::Document& d) { documents.push_back(d); });
        work();
        return documents;
    }
};

// A click moves the focus before the control clicked sees the press: leaving
// the empty category by a click is checked all the same, the focus stays, and
// the click does nothing else.
TEST_F(CheckListFormTest, LeavingTheEmptyCategoryByAClickIsRefused)
{
    select(CheckList::List04);
    frmHCheckhyouSub form;
    // Words is already the checked option for list 04, so this click changes no choice and the
    // later check that scores stayed unchecked keeps its meaning.
    testsupport::clickAsUser(form.m_wordsOption);
    form.m_firstChoice->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form.m_firstChoice);
    ASSERT_EQ(form.m_firstChoice->currentIndex(), -1);

    // One target takes the focus as a combo box, the other as a radio button. Clearing the
    // messages for each makes the count of 1 prove that a click raises a single message, not one
    // for the lost focus and another for the press.
    for (QWidget* other : std::initializer_list<QWidget*>{form.m_secondChoice, form.m_scoresOption}) {
        messages.clear();
        testsupport::clickAsUser(other);
        EXPECT_LAST_MESSAGE(messages, QStringLiteral("社員区分を指定してください。"),
                            QStringLiteral("社員区分指定の確認"), ui::Icon::Critical);
        EXPECT_EQ(messages.count(), 1);
        EXPECT_EQ(QApplication::focusWidget(), form.m_firstChoice);
    }
    EXPECT_FALSE(form.m_scoresOption->isChecked());

    // The same click passes once row 0 is chosen, which shows that the refusals came from the
    // empty selection alone.
    form.m_firstChoice->setCurrentIndex(0);
    messages.clear();
    testsupport::clickAsUser(form.m_scoresOption);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QApplication::focusWidget(), form.m_scoresOption);
    EXPECT_TRUE(form.m_scoresOption->isChecked());
}

// Shift+Tab from the empty category reaches 戻る unchecked, as a click on it
// does; Tab on to a control that is no way out is refused.
TEST_F(CheckListFormTest, ShiftTabOntoBackLeavesTheEmptyCategoryUnchecked)
{
    select(CheckList::List01);
    frmHCheckhyouSub form;
    form.show();
    // Key events move the focus only in an active window; without one, QApplication::focusWidget()
    // may return null.
    QApplication::setActiveWindow(&form);
    form.m_firstChoice->setFocus();
    ASSERT_EQ(form.m_firstChoice->currentIndex(), -1);

    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
    QTest::keyClick(form.m_firstChoice, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QApplication::focusWidget(), form.m_backButton);

    // Setting the focus by code restores the starting state: the category is still empty and no
    // message has been shown yet.
    form.m_firstChoice->setFocus();
    QTest::keyClick(form.m_firstChoice, Qt::Key_Tab);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("社員区分を指定してください。"), QStringLiteral("社員区分指定の確認"),
                        ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), form.m_firstChoice);
}

// The forms are never shown here, so isVisible would be false for their controls; isVisibleTo
// tells whether a control would appear if the form did.
TEST_F(CheckListFormTest, EachListOffersItsOwnChoices)
{
    select(CheckList::List05);
    {
        frmHCheckhyouSub form;
        EXPECT_TRUE(form.m_firstChoice->isVisibleTo(&form));
        for (QWidget* hidden : std::initializer_list<QWidget*>{form.m_secondChoiceLabel, form.m_secondChoice,
                                                               form.m_displayFrame, form.m_typeLabel, form.m_typeList})
            EXPECT_FALSE(hidden->isVisibleTo(&form));
        // Index -1 means nothing is preselected, so a run has to ask for the category.
        EXPECT_EQ(form.m_firstChoice->currentIndex(), -1);
    }
    select(CheckList::List06);
    {
        frmHCheckhyouSub form;
        EXPECT_EQ(form.m_firstChoiceLabel->text(), QStringLiteral("要素別評価段階を指定してください"));
        EXPECT_EQ(form.m_secondChoiceLabel->text(), QStringLiteral("合計の評価段階を指定してください"));
        // The & marks H as the keyboard shortcut and is part of the text read back.
        EXPECT_EQ(form.m_flaggedButton->text(), QStringLiteral(" チェック一覧 【判定×】(&H)"));
        ASSERT_EQ(form.m_firstChoice->count(), 12);
        // Numeric order of the codes: "2" before "10".
        EXPECT_EQ(codeAt(form.m_secondChoice, 1), QStringLiteral("2"));
        // Sorted as text, 10 would come before 2 and could not stand in the tenth row.
        EXPECT_EQ(codeAt(form.m_secondChoice, 9), QStringLiteral("10"));
    }
    select(CheckList::List04);
    frmHCheckhyouSub form;
    EXPECT_TRUE(form.m_displayFrame->isVisibleTo(&form));
    EXPECT_TRUE(form.m_wordsOption->isChecked());
    EXPECT_TRUE(form.m_secondChoice->isVisibleTo(&form));
}

// Files kept by another program hold Yes as -1: a sheet or an evaluation type
// shown so is offered like one shown with 1, and one hidden or never set is
// not.
TEST_F(CheckListFormTest, SheetsAndTypesAreOfferedWhateverNumberTheirShownFlagHoldsForYes)
{
    const auto codes = [](const db::Recordset& rows) {
        QStringList list;
        for (int row = 0; row < rows.recordCount(); ++row)
            list << rows.value(row, 0).toString();
        return list;
    };
    // One store serves the whole loop, so the expectations hold only if each call reads the tables
    // again and keeps no rows from its construction.
    const checklists::CheckListFormStore store(conn(), CheckList::List02);
    // The stored value goes into both tables unchanged, and yes tells whether it counts as shown.
    // Each pass overwrites the value of the last one, so nothing needs resetting.
    for (const evaltest::StoredFlag& c : evaltest::kStoredFlags) {
        SCOPED_TRACE(c.name());
        conn().execute(QStringLiteral("UPDATE H評価シート名 SET 表示 = ? WHERE Code = '2'"), {c.stored});
        conn().execute(QStringLiteral("UPDATE H評価種別グループ SET 表示 = ? WHERE Code = '20'"), {c.stored});
        EXPECT_EQ(codes(store.secondChoices()).contains(QStringLiteral("2")), c.yes);
        EXPECT_EQ(codes(store.evaluationTypes()).contains(QStringLiteral("20")), c.yes);
    }
}

// Goes through the checks in their order of category, sheet and evaluation type. Each step
// satisfies the earlier ones, so the message belongs to the first choice still missing.
TEST_F(CheckListFormTest, RunsRefuseMissingChoicesInOrder)
{
    select(CheckList::List02);
    frmHCheckhyouSub form;
    const auto runs = previewed([&] { form.runAllRows(); });
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("社員区分を指定してください。"), QStringLiteral("社員区分指定の確認"),
                        ui::Icon::Critical);
    chooseCode(form.m_firstChoice, categoryOf(staff.at(0)));
    form.runFlagged();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価シートを指定してください。"),
                        QStringLiteral("評価シート指定の確認"), ui::Icon::Critical);
    chooseCode(form.m_secondChoice, QStringLiteral("1"));
    EXPECT_TRUE(runs.empty());

    // Outside design mode the type comes from the context and not from a control, so it is emptied
    // there. The new form starts without choices, so both are made again.
    context::current().evaluation.typeKey.clear();
    frmHCheckhyouSub untyped;
    chooseCode(untyped.m_firstChoice, categoryOf(staff.at(0)));
    chooseCode(untyped.m_secondChoice, QStringLiteral("1"));
    EXPECT_TRUE(previewed([&] { untyped.runAllRows(); }).empty());
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価種別を指定してください。"), QStringLiteral("評価種別指定の確認"),
                        ui::Icon::Critical);
    // The chosen sheet is expected in the context although the run was refused for its type: a
    // refusal does not take it back.
    EXPECT_EQ(context::current().evaluation.sheetCode, QStringLiteral("1"));

    // For list 06 the first combo box holds rating scales instead of employee categories, so the
    // first refusal names the scale.
    select(CheckList::List06);
    frmHCheckhyouSub scales;
    scales.runAllRows();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価要素別の評語タイプを指定してください。"),
                        QStringLiteral("評語タイプ指定の確認"), ui::Icon::Critical);
}

TEST_F(CheckListFormTest, ListFourRunsScoresOrWordsAndBothVariantsKeepTheChoices)
{
    select(CheckList::List04);
    frmHCheckhyouSub form;
    chooseCode(form.m_firstChoice, categoryOf(staff.at(1)));
    chooseCode(form.m_secondChoice, QStringLiteral("1"));
    form.m_scoresOption->setChecked(true);
    // Nothing is chosen between the two runs, so the second document also proves that the first
    // run left the combo boxes and the option alone.
    const auto documents = previewed([&] {
        form.runFlagged();
        form.runAllRows();
    });
    ASSERT_EQ(documents.size(), 2u);
    ASSERT_EQ(documents[0].rows().recordCount(), 1);
    // The flagged line is the one with the invalid word Ａ; with scores chosen, the word itself
    // must not be printed.
    EXPECT_NE(documents[0].rows().value(0, QStringLiteral("１次評価者")).toString(), QStringLiteral("Ａ"));
    EXPECT_GT(documents[1].rows().recordCount(), 1);
    EXPECT_EQ(caption(documents[1], QStringLiteral("Label6")), QStringLiteral("◆") + form.m_firstChoice->currentText() +
                                                                   QStringLiteral("／一般職評価シート／定期評価◆"));
}

TEST_F(CheckListFormTest, EachRunStartsFromAFreshLayoutAndKeepsTheSheetName)
{
    // This name differs from the real name of sheet 1, so an overwrite by any of the runs below
    // would show in the last check.
    context::current().evaluation.sheetName = QStringLiteral("選んだシート");
    select(CheckList::List03);
    frmHCheckhyouSub form;
    chooseCode(form.m_firstChoice, categoryOf(staff.at(1)));
    chooseCode(form.m_secondChoice, QStringLiteral("1"));
    const auto documents = previewed([&] {
        form.runAllRows();
        // The first multi-rater is switched on between two runs of the same form. A layout kept
        // from the first run would still hide Text7 in the second.
        conn().execute(QStringLiteral("UPDATE H評価入力可・付加テーブル SET 多面評価１ = 1 WHERE 評価シート = '1'"));
        form.runAllRows();
    });
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_FALSE(visible(documents[0], QStringLiteral("Text7")));
    EXPECT_TRUE(visible(documents[1], QStringLiteral("Text7")));
    EXPECT_TRUE(visible(documents[1], QStringLiteral("Label10")));
    EXPECT_FALSE(visible(documents[1], QStringLiteral("Label20")));

    // Lists 05 and 06 leave the chosen sheet's name alone.
    context::current().evaluation.adjustmentCategoryCode = QStringLiteral("1");
    for (CheckList list : {CheckList::List05, CheckList::List06}) {
        select(list);
        frmHCheckhyouSub other;
        // The same combo box holds employee categories for list 05 and element scales for list 06,
        // hence the code 9. The second combo box is hidden for list 05, so it is set for list 06
        // only.
        chooseCode(other.m_firstChoice, list == CheckList::List05 ? categoryOf(staff.at(2)) : QStringLiteral("9"));
        if (list == CheckList::List06)
            chooseCode(other.m_secondChoice, QStringLiteral("9"));
        EXPECT_EQ(previewed([&] { other.runAllRows(); }).size(), 1u);
    }
    EXPECT_EQ(context::current().evaluation.sheetName, QStringLiteral("選んだシート"));
}

TEST_F(CheckListFormTest, DesignModeTakesTheTypeFromItsListWithItsName)
{
    context::current().road = context::Road::Design;
    // A stale name shows whether the run replaces the name together with the key.
    context::current().evaluation.typeName = QStringLiteral("前の種別");
    select(CheckList::List01);
    frmHCheckhyouSub form;
    ASSERT_TRUE(form.m_typeList->isVisibleTo(&form));
    chooseCode(form.m_firstChoice, categoryOf(staff.at(3)));
    // The context already holds a type key, on which the runs outside design mode rely. Here it
    // does not stand in for a choice, so the run is refused until a row of the type list is
    // current.
    form.runAllRows();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価種別を指定してください。"), QStringLiteral("評価種別指定の確認"),
                        ui::Icon::Critical);
    form.m_typeList->setCurrentIndex(form.m_typeList->model()->index(0, 0));
    const auto documents = previewed([&] { form.runAllRows(); });
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(context::current().evaluation.typeKey, QStringLiteral("10"));
    EXPECT_EQ(context::current().evaluation.typeName, QStringLiteral("定期評価"));
    EXPECT_TRUE(caption(documents[0], QStringLiteral("Label6")).endsWith(QStringLiteral("／定期評価◆")));
}

TEST_F(CheckListFormTest, AFailingListShowsItsErrorAndTheFormStays)
{
    select(CheckList::List02);
    frmHCheckhyouSub form;
    chooseCode(form.m_firstChoice, categoryOf(staff.at(0)));
    chooseCode(form.m_secondChoice, QStringLiteral("1"));
    // The checks have passed by the time the missing table is needed, so the message comes from
    // the database and carries its text, with an empty title.
    conn().execute(QStringLiteral("DROP TABLE HHyou02"));
    form.runAllRows();
    EXPECT_EQ(messages.last().title, QString());
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("HHyou02")));
    EXPECT_EQ(form.m_firstChoice->currentText().isEmpty(), false);

    // A list that goes on past failing statements still ends on an employee
    // query that cannot run: the error shows, no empty list, no table left.
    select(CheckList::List01);
    frmHCheckhyouSub sheets;
    chooseCode(sheets.m_firstChoice, categoryOf(staff.at(0)));
    conn().execute(QStringLiteral("DROP TABLE 職種マスタ"));
    messages.clear();
    EXPECT_TRUE(previewed([&] { sheets.runAllRows(); }).empty());
    // Exactly one message: the statements the list passes over on its way must not raise messages
    // of their own.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("職種マスタ"))) << messages.last().text.toStdString();
    EXPECT_FALSE(conn().tableExists(QStringLiteral("HHyou01A")));

    // No list selected: a run that passes its checks builds nothing.
    select(std::nullopt);
    frmHCheckhyouSub none;
    chooseCode(none.m_firstChoice, categoryOf(staff.at(0)));
    messages.clear();
    EXPECT_TRUE(previewed([&] { none.runAllRows(); }).empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(CheckListFormTest, TheInputMenuOpensEachListAloneAndThePrintFitsA4)
{
    registerCheckListForms();
    frmMenuHSyuukei menu;
    QPushButton* button = nullptr;
    for (QPushButton* b : menu.findChildren<QPushButton*>()) {
        if (b->accessibleName() == QStringLiteral("評価要素 チェック一覧(4)"))
            button = b;
    }
    ASSERT_TRUE(button);
    QString opened;
    // The click on the menu button at the end of this test does not return until the form closes.
    // The work is therefore queued and runs in the event loop of the opened form, and the reject
    // call at its end lets the click return.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<frmHCheckhyouSub*>(ui::topForm());
        ASSERT_TRUE(form);
        opened = form->windowTitle();
        chooseCode(form->m_firstChoice, categoryOf(staff.at(1)));
        chooseCode(form->m_secondChoice, QStringLiteral("1"));
        QTemporaryDir dir;
        // The PDF is written and read back inside the hook, while both the document and the
        // temporary directory still exist.
        report::ScopedPreviewHook hook([&](const report::Document& d) {
            const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
            ASSERT_TRUE(report::savePdf(d, pdf));
            const QString text = testsupport::pdfText(pdf);
            // The remarks column at the right edge prints in full.
            EXPECT_TRUE(text.contains(QStringLiteral("【無効あり】"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("一般職評価シート")));
            // The narrow self heading prints both of its characters.
            EXPECT_TRUE(text.contains(QStringLiteral("己"))) << text.toStdString();
        });
        form->m_flaggedButton->click();
        form->reject();
    });
    button->click();
    EXPECT_EQ(opened, QStringLiteral("チェック一覧"));
    // No select call was made in this test, so list 04 can only have been set by the menu button.
    EXPECT_EQ(context::current().checkList, CheckList::List04);
}

} // namespace
