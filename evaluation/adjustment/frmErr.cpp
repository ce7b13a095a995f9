/*
 * Runs the evaluator error check: the user picks one of three views, a category or element scale
 * and, in two of the views, an evaluator, and gets the matching list. The radio buttons drive
 * switchView(), which refills the choice list and shows the controls that belong to the view.
 * runList() gathers the current choices, lets the store build the list and hands it to the report.
 * openCheckList() passes its choices to another form through the shared context, so it must write
 * them before opening it.
 */
#include "evaluation/adjustment/frmErr.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/adjustment/FormParts.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Views.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace adjustment;

frmErr::frmErr(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked),
      m_store(shell::companyConnection(), context::current().evaluation.referenceDate)
{
    setWindowTitle(QStringLiteral("評価者エラーチェック"));
    setSizeTwips(7770, 4770);

    auto* viewFrame = ui::captioned<QGroupBox>(this, QStringLiteral("【エラーチェック指定】"));
    ui::setGeometryTwips(viewFrame, 1140, 180, 4695, 675);
    // The index of a button is cast to ErrorView below, so these captions must stand in the order
    // of its values. The list buttons rely on the same order.
    const char* views[] = {"評価者一覧", "被評価者別", "評価要素別"};
    for (int i = 0; i < 3; ++i) {
        m_views[i] = ui::captioned<QRadioButton>(viewFrame, QString::fromUtf8(views[i]));
        ui::setGeometryTwips(m_views[i], 240 + 1500 * i, 300, 1400, 255);
        // toggled fires for the button being switched off as well as for the one switched on;
        // without the test each change would run switchView() twice, once for the old view.
        connect(m_views[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                switchView(ErrorView(i));
        });
    }

    m_choiceLabel = new QLabel(this);
    ui::setGeometryTwips(m_choiceLabel, 1200, 1320, 3600, 195);
    // The category and scale lists share one place and one label, as do the three list buttons
    // further down; switchView() decides which is visible. Both get an accessible name of their
    // own because the label's text changes with the view.
    m_categoryChoice = choiceList(this, m_choiceLabel, 1140, 1560, 2535, 300);
    m_categoryChoice->setAccessibleName(QStringLiteral("調整区分"));
    m_scaleChoice = choiceList(this, m_choiceLabel, 1140, 1560, 2535, 300);
    m_scaleChoice->setAccessibleName(QStringLiteral("評価要素別の評価段階"));
    m_checkButton = ui::button(this, QStringLiteral("チェック"));
    ui::accessKey(m_checkButton, u'K');
    ui::setGeometryTwips(m_checkButton, 3660, 1080, 1215, 795);
    connect(m_checkButton, &QPushButton::clicked, this, &frmErr::openCheckList);

    m_evaluatorLabel = new QLabel(QStringLiteral("評価者を指定してください。"), this);
    ui::setGeometryTwips(m_evaluatorLabel, 1200, 2160, 3600, 195);
    m_evaluatorGrid = new ui::TableView(this);
    ui::setGeometryTwips(m_evaluatorGrid, 1140, 2400, 4695, 1875);
    ui::labelFor(m_evaluatorLabel, m_evaluatorGrid);
    m_evaluatorGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_evaluatorGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_evaluatorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_evaluatorGrid->verticalHeader()->hide();
    m_evaluators = new db::RecordsetModel(this);
    m_evaluatorGrid->setModel(m_evaluators);

    for (int i = 0; i < 3; ++i) {
        m_listButtons[i] = ui::button(this, QStringLiteral("一覧表"));
        ui::accessKey(m_listButtons[i], u'L'); // one of the three is shown at a time
        ui::setGeometryTwips(m_listButtons[i], 6300, 2640, 1215, 1035);
        connect(m_listButtons[i], &QPushButton::clicked, this, [this, i] { runList(ErrorView(i)); });
    }
    QPushButton* closeButton = ui::button(this, QStringLiteral("閉じる(&C)"));
    ui::setGeometryTwips(closeButton, 6300, 3720, 1215, 555);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    helpPictureButton(this, help::kHyo, 5007, 6900, 60);
    noDefaultButtons(this);

    // The evaluators are read once here and not again on a change of view, so the selected row
    // survives switching. The column widths follow the recordset, which brings the columns.
    guarded(this, [this] {
        m_evaluators->setRecordset(m_store.evaluators());
        m_evaluatorGrid->setColumnWidth(0, ui::twipsToPixels(1875));
        m_evaluatorGrid->setColumnWidth(1, ui::twipsToPixels(1875));
        // A first evaluator is preselected, so the two views with the grid can be run at once
        // unless the table is empty.
        if (m_evaluators->rowCount() > 0)
            m_evaluatorGrid->selectRow(0);
    });
    // Comes last on purpose: checking the button fires toggled and runs switchView(), which fills
    // the category list for the first time and touches the controls created above.
    m_views[0]->setChecked(true);
}

// The evaluator and evaluatee views both use the category list; only the element view uses the
// scales.
void frmErr::switchView(ErrorView view)
{
    const bool byElement = view == ErrorView::Elements;
    // The result is not looked at: if the read fails, the controls below still change, so that
    // they agree with the checked radio button.
    guarded(this, [&] {
        if (byElement)
            fillChoices(m_scaleChoice, m_store.elementScales());
        else
            fillChoices(m_categoryChoice, m_store.categories());
    });
    m_choiceLabel->setText(byElement ? QStringLiteral("評価要素別の評価段階を指定してください。")
                                     : QStringLiteral("調整区分を指定してください。"));
    // The evaluator view covers all evaluators, so there is no grid to pick from.
    m_evaluatorLabel->setVisible(view != ErrorView::Evaluators);
    m_evaluatorGrid->setVisible(view != ErrorView::Evaluators);
    m_categoryChoice->setVisible(!byElement);
    m_scaleChoice->setVisible(byElement);
    for (int i = 0; i < 3; ++i)
        m_listButtons[i]->setVisible(int(view) == i);
    // The check list needs a category, and the element view offers none.
    m_checkButton->setVisible(!byElement);
}

// Column 0 of the grid holds the code and column 1 the name. With no row chosen both readers give
// an empty string, which runList() passes on to the store.
QString frmErr::evaluatorCode() const
{
    const QModelIndex current = ui::chosenIndex(m_evaluatorGrid);
    return current.isValid() ? m_evaluators->value(current.row(), 0).toString() : QString();
}

QString frmErr::evaluatorName() const
{
    const QModelIndex current = ui::chosenIndex(m_evaluatorGrid);
    return current.isValid() ? m_evaluators->value(current.row(), 1).toString() : QString();
}

void frmErr::runList(ErrorView view)
{
    // Filled inside guarded(), but examined outside it, so that a database error and a refusal of
    // the store are told apart. Either one ends the run before a list is shown.
    ErrorListRun run;
    const bool built = guarded(this, [&] {
        switch (view) {
        case ErrorView::Evaluators:
            // The hidden grid keeps its selection, which plays no part in this view.
            run = m_store.evaluatorList(chosenCode(m_categoryChoice));
            break;
        case ErrorView::Evaluatees:
            run = m_store.evaluateeList(evaluatorCode(), evaluatorName(), chosenCode(m_categoryChoice));
            break;
        case ErrorView::Elements:
            run = m_store.elementList(evaluatorCode(), evaluatorName(), chosenCode(m_scaleChoice));
            break;
        }
    });
    if (!built || showRefusal(run.refusal))
        return;
    // Remembered only after the list was built, so a refused or failed run leaves the previous
    // scale in the context. The element tolerance form reads this same field when it opens.
    if (view == ErrorView::Elements)
        context::current().evaluation.ratingWordType = chosenCode(m_scaleChoice);
    reports::runList(this, shell::companyConnection(), run.list);
}

// The check list learns its list and category from the context, written
// only once the category is known, just before it opens.
void frmErr::openCheckList()
{
    const QString categoryCode = chosenCode(m_categoryChoice);
    // Returning here leaves the context untouched, so no half-written choice remains for another
    // form.
    if (categoryCode.isEmpty()) {
        showRefusal(Refusal{QStringLiteral("調整区分を指定してください。"), QStringLiteral("調整区分指定の確認"),
                            ui::Icon::Critical});
        return;
    }
    context::Context& current = context::current();
    current.checkList = context::CheckList::List06;
    current.evaluation.adjustmentCategoryName = chosenText(m_categoryChoice);
    current.evaluation.adjustmentCategoryCode = categoryCode;
    forms::open(forms::name::frmHCheckhyouSub, this);
}
