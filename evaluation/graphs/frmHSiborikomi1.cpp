/*
 * Searches the evaluatees of the context's current sheet and hands on the one selected. The
 * constructor builds the search store from the sheet and dates in the context and fills the
 * condition fields. Listing gathers those fields into one SearchConditions, has the store build
 * its snapshot and run the search in a worker, and puts the rows in the grid. Choosing takes the
 * code from the selected row and, depending on the purpose, either stores the evaluatee in the
 * context and opens the graph chooser or reports the check of the evaluators.
 */
#include "evaluation/graphs/frmHSiborikomi1.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/graphs/GraphWindow.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/MasterChoices.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Announce.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/Lines.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionGroups.h"
#include "platform/ui/Views.h"
#include "platform/ui/Wait.h"

#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

using namespace graphs;

namespace {

// The position in this array is the index k used throughout: m_masterCombos[k], masterList(k) and
// SearchConditions::codes[k] must keep the same order. Index 1 is the department and index 2 its
// sections, which the code treats specially.
const char* const kComboLabels[] = {"社員区分:", "所属大:", "所属小:", "役職:", "職種:", "コース:"};

QLabel* fieldLabel(QWidget* parent, const QString& text, double top)
{
    auto* label = new QLabel(text, parent);
    ui::setGeometryTwips(label, 240, top, 1215, 255);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A long caption is shown on two lines, broken after `lineLength` characters.
QPushButton* sideButton(QWidget* parent, const QString& caption, double top, int lineLength = 0)
{
    QString shown = caption;
    if (lineLength > 0)
        shown = caption.left(lineLength) + QLatin1Char('\n') + caption.mid(lineLength).trimmed();
    QPushButton* b = ui::button(parent, shown);
    // Taken from the unbroken caption, so the line break stays out of the name a screen reader
    // speaks.
    b->setAccessibleName(ui::accessibleCaption(caption));
    ui::setGeometryTwips(b, 4980, top, 1215, 555);
    return b;
}

// The combo's rows afresh, keeping the chosen code where it is still listed.
void fillCombo(QComboBox* combo, const db::Recordset& rows)
{
    // Must be read before clear(), which discards the current item and its code.
    const QString chosen = combo->currentData().toString();
    // Clearing and refilling move the current index. Unblocked, a refill of the department combo
    // would run fillSections() on half-built rows; blocked, it does not run it at all, so a caller
    // that needs the sections renewed must do so itself.
    const QSignalBlocker quiet(combo);
    combo->clear();
    // Row 0 is blank with an empty code and stands for "no condition"; cancel() relies on it being
    // first.
    combo->addItem(QString(), QString());
    for (int r = 0; r < rows.recordCount(); ++r)
        combo->addItem(rows.value(r, 1).toString(), rows.value(r, 0).toString());
    // findData() gives -1 when the earlier code is no longer listed, and max(0, -1) then falls
    // back to the blank row.
    combo->setCurrentIndex(std::max(0, combo->findData(chosen)));
}

} // namespace

frmHSiborikomi1::frmHSiborikomi1(QWidget* parent, Purpose purpose)
    : ui::Form(parent, ui::Placement::Docked), m_purpose(purpose)
{
    setWindowTitle(QStringLiteral("検索条件"));
    setSizeTwips(6285, 6735);
    const context::EvaluationContext& evaluation = context::current().evaluation;
    // Copied when the form opens, for the evaluator check in chooseEvaluatee(); a later change of
    // type in the context does not alter it.
    m_typeKey = evaluation.typeKey;
    m_store =
        std::make_unique<EvaluateeSearchStore>(shell::companyConnection(), evaluation.sheetCode,
                                               evaluation.referenceDate, evaluation.ageDate, evaluation.serviceDate);

    const QString fieldLabels[] = {QStringLiteral("社員Code:"), QStringLiteral("フリガナ:")};
    for (int i = 0; i < 2; ++i) {
        m_searchFields[i] = new QLineEdit(this);
        ui::setGeometryTwips(m_searchFields[i], 1500, 240 + 360 * i, 3075, 285);
        ui::labelFor(fieldLabel(this, fieldLabels[i], 240 + 360 * i), m_searchFields[i]);
    }
    ui::acceptDigitsOnly(m_searchFields[0]);
    connect(m_searchFields[0], &QLineEdit::textChanged, this, &frmHSiborikomi1::codeChanged);
    auto* sexFrame = new QGroupBox(this);
    ui::setGeometryTwips(sexFrame, 1500, 900, 3075, 435);
    QLabel* sexLabel = fieldLabel(this, QStringLiteral("性別:"), 1020);
    const QString sexes[] = {QStringLiteral("－"), QStringLiteral("男"), QStringLiteral("女")};
    m_sexGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_sex[i] = ui::captioned<QRadioButton>(sexFrame, sexes[i]);
        m_sexGroup->addButton(m_sex[i]);
        ui::setGeometryTwips(m_sex[i], 120 + 900 * i, 90, 735, 255);
    }
    ui::captionOptions(sexLabel, {m_sex.begin(), m_sex.end()});
    for (int k = 0; k < 6; ++k) {
        m_masterCombos[k] = new QComboBox(this);
        ui::setGeometryTwips(m_masterCombos[k], 1500, 1620 + 360 * k, 3135, 300);
        ui::labelFor(fieldLabel(this, QString::fromUtf8(kComboLabels[k]), 1620 + 360 * k), m_masterCombos[k]);
    }
    listMastersOnEntry(this, {m_masterCombos.begin(), m_masterCombos.end()}, masterChoices());
    // A new department changes which sections can be chosen, so combo 2 is refilled whenever the
    // user or cancel() moves this index.
    connect(m_masterCombos[1], &QComboBox::currentIndexChanged, this, &frmHSiborikomi1::fillSections);

    connect(sideButton(this, QStringLiteral("対象者リストの表示(&F)"), 2760, 6), &QPushButton::clicked, this,
            &frmHSiborikomi1::listEvaluatees);
    QPushButton* cancelButton = sideButton(this, QStringLiteral("キャンセル(&C)"), 3360);
    connect(cancelButton, &QPushButton::clicked, this, &frmHSiborikomi1::cancel);
    QPushButton* chooseButton = sideButton(this, QStringLiteral("対象者を選択　次へ(&I)"), 5460, 6);
    connect(chooseButton, &QPushButton::clicked, this, &frmHSiborikomi1::chooseEvaluatee);
    connect(sideButton(this, QStringLiteral("閉じる(&B)"), 6060), &QPushButton::clicked, this, &QDialog::reject);
    helpPictureButton(this, help::kHyo, 5067, 5520, 120);

    ui::lineTwips(this, 120, 4080, 6060, QColor(0, 0, 128), ui::LineRuns::Across, 45);
    m_countCaption = new QLabel(this);
    ui::setGeometryTwips(m_countCaption, 5040, 4320, 1035, 255);
    m_countLabel = new QLabel(this);
    ui::setGeometryTwips(m_countLabel, 5040, 4620, 1035, 255);
    m_countLabel->setAlignment(Qt::AlignRight);
    ui::captionedData(m_countCaption, m_countLabel);
    for (QLabel* label : {m_countCaption, m_countLabel})
        label->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    m_evaluateeGrid = new ui::TableView(this);
    ui::setGeometryTwips(m_evaluateeGrid, 120, 4260, 4695, 2355);
    m_evaluateeGrid->setAccessibleName(QStringLiteral("対象者"));
    m_evaluateeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_evaluateeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_evaluateeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list stands left of the buttons that take its choice: Tab reads it first.
    setTabOrder(cancelButton, m_evaluateeGrid);
    setTabOrder(m_evaluateeGrid, chooseButton);
    m_evaluateeGrid->verticalHeader()->hide();
    m_list = new db::RecordsetModel(this);
    m_evaluateeGrid->setModel(m_list);
    // Enter on a listed evaluatee chooses that one, as the button does.
    ui::chooseOnEnter(m_evaluateeGrid, [this] { chooseEvaluatee(); });
    noDefaultButtons(this);
    guarded(this, [this] { fillMasters(); });
}

frmHSiborikomi1::~frmHSiborikomi1() = default;

void frmHSiborikomi1::onActivate()
{
    m_evaluateeGrid->setFocus();
}

void frmHSiborikomi1::fillMasters()
{
    for (int k = 0; k < 6; ++k) {
        // The sections depend on the chosen department, so combo 2 is left out here and filled
        // last, once combo 1 has its rows.
        if (k != 2)
            fillCombo(m_masterCombos[k], m_store->masterList(k));
    }
    fillSections();
}

void frmHSiborikomi1::fillSections()
{
    // Guarded on its own because it also runs straight from the department combo's signal, outside
    // the guard the constructor puts around fillMasters().
    guarded(this, [this] {
        fillCombo(m_masterCombos[2], m_store->masterList(2, m_masterCombos[1]->currentData().toString()));
    });
}

// Entering a combo lists its codes in force afresh (the sections of the
// chosen department).
MasterChoices frmHSiborikomi1::masterChoices()
{
    // Both lambdas hold this form's pointer and read the department at the time of the call, not
    // when the choices are made. They must not be called after the form is gone.
    return {[this](int k) { return m_store->masterList(k, m_masterCombos[1]->currentData().toString()); },
            [this](int k, const db::Recordset& rows) { fillCombo(m_masterCombos[k], rows); }};
}

void frmHSiborikomi1::enterCombo(int k)
{
    enterMasterChoice(this, k, masterChoices());
}

// A typed employee code is the only condition: the others are greyed.
void frmHSiborikomi1::codeChanged()
{
    // Disabling leaves the contents in place: once the code is emptied, the other conditions
    // return as they were. conditions() reads the fields whether or not they are greyed.
    const bool free = m_searchFields[0]->text().isEmpty();
    m_searchFields[1]->setEnabled(free);
    for (QRadioButton* option : m_sex)
        option->setEnabled(free);
    for (QComboBox* combo : m_masterCombos)
        combo->setEnabled(free);
}

SearchConditions frmHSiborikomi1::conditions() const
{
    SearchConditions c;
    c.employeeCode = m_searchFields[0]->text();
    c.reading = m_searchFields[1]->text();
    for (int i = 0; i < 3; ++i) {
        // The number is the option's position plus one: "－" gives "1", "男" gives "2" and "女" gives
        // "3". With no option checked, c.sex is left as it was constructed.
        if (m_sex[i]->isChecked())
            c.sex = QString::number(i + 1);
    }
    for (int k = 0; k < 6; ++k)
        c.codes[k] = m_masterCombos[k]->currentData().toString();
    return c;
}

void frmHSiborikomi1::listEvaluatees()
{
    guarded(this, [this] {
        // Gathered before the work is handed over, because Qt widgets may be read only on the GUI
        // thread; the lambda below uses just this copy and the store.
        const graphs::SearchConditions searched = conditions();
        // The snapshot of the reference date is taken for every employee
        // first, which lasts seconds in a large company: the work runs under
        // the wait.
        m_list->setRecordset(ui::runInWorker(this, ui::kWorkWait, [&] {
            m_store->buildSnapshot();
            return m_store->list(searched);
        }));
        // The widths follow setRecordset() since a header ignores a width for a column its model
        // does not have yet.
        m_evaluateeGrid->setColumnWidth(0, ui::twipsToPixels(1875));
        m_evaluateeGrid->setColumnWidth(1, ui::twipsToPixels(1875));
        const int n = m_list->rowCount();
        m_countCaption->setText(QStringLiteral("対象者数："));
        m_countLabel->setText(QString::number(n) + QStringLiteral(" 人"));
        // An empty result still shows "0 人" as its count, then leaves the lambda before the
        // selection and the announcement, which need a row.
        if (n == 0) {
            ui::restoreCursor();
            ui::message(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"),
                        ui::Icon::Critical);
            return;
        }
        // Selecting the first row lets chooseEvaluatee() work at once, without a click in the
        // grid.
        m_evaluateeGrid->selectRow(0);
        ui::focusFilledList(m_evaluateeGrid);
        // The grid keeps the focus it had, so a reader says only its row:
        // the count beside it is announced.
        ui::announce(this, m_countCaption->text() + u' ' + m_countLabel->text());
    });
}

void frmHSiborikomi1::cancel()
{
    // Emptying a typed code fires codeChanged(), which enables the other conditions again.
    m_searchFields[0]->clear();
    m_searchFields[1]->clear();
    // An exclusive group keeps one option checked; none is a valid choice here.
    m_sexGroup->setExclusive(false);
    for (QRadioButton* option : m_sex)
        option->setChecked(false);
    // Exclusivity has to come back after the loop, or the user could check two options and
    // conditions() would keep the last one.
    m_sexGroup->setExclusive(true);
    // Index 0 is the blank row. Moving the department combo there runs fillSections() with an
    // empty department code before combo 2 is reset in its turn.
    for (QComboBox* combo : m_masterCombos)
        combo->setCurrentIndex(0);
    m_list->setRecordset({});
    m_countCaption->setText(QStringLiteral("対象者数："));
    m_countLabel->clear();
}

QString frmHSiborikomi1::countText() const
{
    // After a search with 12 hits this reads "対象者数：12 人"; after cancel() the caption stands alone,
    // and before the first search the text is empty.
    return m_countCaption->text() + m_countLabel->text();
}

int frmHSiborikomi1::listedCount() const
{
    return m_list->rowCount();
}

void frmHSiborikomi1::chooseRow(int row)
{
    if (row < 0)
        m_evaluateeGrid->clearSelection();
    else
        m_evaluateeGrid->selectRow(row);
}

void frmHSiborikomi1::chooseEvaluatee()
{
    // The grid allows a single selected row, so rows holds one index or none and first() is the
    // choice once the empty case has returned.
    const QModelIndexList rows = m_evaluateeGrid->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        ui::message(QStringLiteral("処理する人を選択してください。"), QStringLiteral("選択エラー"), ui::Icon::Critical);
        return;
    }
    // Column 0 of the search result is the employee code and column 1 the name; a change to the
    // store's column order must be followed here.
    const QString code = m_list->value(rows.first().row(), 0).toString();
    // The evaluatee reaches the context only for the graph chooser it opens.
    if (m_purpose == Purpose::ResultGraphs) {
        // Code and name are written before the chooser opens, so that it finds the evaluatee
        // already in the context.
        context::EvaluationContext& evaluation = context::current().evaluation;
        evaluation.evaluateeCode = code;
        evaluation.evaluateeName = m_list->value(rows.first().row(), 1).toString();
        forms::open(forms::name::frmHHyoukagraphSub, this);
        return;
    }
    // Only the evaluator check gets this far. It leaves the context untouched and passes the
    // store's answer for this employee and the type kept at opening to showRefusal().
    guarded(this, [&] { showRefusal(m_store->evaluatorsComplete(code, m_typeKey)); });
}
