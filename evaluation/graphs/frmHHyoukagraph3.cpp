/*
 * Compares the evaluatee's current decided scores with those of one or two past dates picked in
 * grids. The constructor loads the past dates into one model that both grids show. display()
 * checks the picked dates, stores them in m_firstPast and m_secondPast and draws; fill() reads the
 * stored dates, not the grids. After a successful drawing the grids are hidden and the options
 * locked, so that a later export matches the chart.
 */
#include "evaluation/graphs/frmHHyoukagraph3.h"

#include "common/Shell.h"
#include "evaluation/graphs/GraphWorkbook.h"
#include "formkit/FormNames.h"
#include "formkit/Guarded.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Views.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

using namespace graphs;

namespace {

const QString kHint = QStringLiteral("過去評価を指定してグラフ表示ボタンを押してください。");

// Both grids get the same model but keep their own selection, so each can stand on a different
// date.
QTableView* dateGrid(QWidget* parent, QStandardItemModel* model, double top, const QString& name)
{
    auto* grid = new ui::TableView(parent);
    // The model comes before the column widths and the row selection, which need its columns and
    // rows.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, ui::twipsToPixels(1875));
    grid->setColumnWidth(1, ui::twipsToPixels(1875));
    grid->setAccessibleName(name);
    ui::setGeometryTwips(grid, 420, top, 4515, 1455);
    // An empty model leaves nothing selected, and chosen() then returns an invalid date.
    if (model->rowCount() > 0)
        grid->selectRow(0);
    return grid;
}

} // namespace

frmHHyoukagraph3::frmHHyoukagraph3(QWidget* parent)
    : GraphWindow(parent, forms::name::frmHHyoukagraph3, QStringLiteral("今回評価と過去評価との比較"), 5033, true)
{
    m_kindOptions = addKindChoice();
    m_countOptions =
        addOptionPair(QStringLiteral("表示する過去データ"), QStringLiteral("１つ"), 615, QStringLiteral("２つ"));
    for (int index : {0, 1}) {
        // Switching the pair toggles both buttons; only the one turned on acts.
        connect(m_countOptions[index], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                chooseCount(index);
        });
    }
    m_hint = addHint(kHint, 2280);

    m_dates = new QStandardItemModel(0, 2, this);
    m_dates->setHorizontalHeaderLabels({QStringLiteral("基準日"), QStringLiteral("評価の内容")});
    resolveSheet();
    guarded(this, [this] {
        db::CompanyConnection& conn = shell::companyConnection();
        // Without a resolved sheet the past dates are looked up by the chosen sheet code instead.
        const QString sheet = hasSheet() ? std::get<QString>(m_sheet) : m_chosenSheetCode;
        for (const PastDate& past : pastDates(conn, m_evaluateeCode, sheet, m_date)) {
            auto* date = new QStandardItem(past.date.toString(QStringLiteral("yyyy/M/d")));
            // The date itself is kept beside its text, so chosen() need not parse what is shown.
            date->setData(past.date, Qt::UserRole);
            m_dates->appendRow({date, new QStandardItem(past.content)});
        }
    });
    openKindChoice(m_kindOptions);
    if (m_dates->rowCount() == 0)
        ui::showInstruction(m_hint, QStringLiteral("過去評価はありません。"));
    // Built once the model is filled, since dateGrid() selects the first row only if there is one.
    // Both grids therefore start on the same date, and a comparison with two dates needs one of
    // them moved.
    m_firstDateGrid = dateGrid(this, m_dates, 2580, QStringLiteral("過去評価１"));
    m_secondDateGrid = dateGrid(this, m_dates, 4140, QStringLiteral("過去評価２"));
    attributePanel()->raise();

    m_countOptions[0]->setChecked(true);
    // Hidden here too, because setChecked() on an option already checked sends no signal and
    // chooseCount() would not run.
    m_secondDateGrid->hide();
    finishOpening();
}

QString frmHHyoukagraph3::hint() const
{
    return m_hint->text();
}

void frmHHyoukagraph3::choosePastDate(int grid, int row)
{
    pastDateGrid(grid)->selectRow(row);
}

void frmHHyoukagraph3::chooseCount(int index)
{
    // Called from code, this sends toggled and enters chooseCount() once more; the inner call
    // finds the option checked, so it ends there.
    m_countOptions[index]->setChecked(true);
    m_secondDateGrid->setVisible(index == 1);
    // The second grid needs a window 6150 twips high.
    const int twoGridsHeight = ui::twipsToPixels(6150 - 405);
    // The window only grows; going back to one date leaves its height.
    if (index == 1 && height() < twoGridsHeight)
        resize(width(), twoGridsHeight);
}

bool frmHHyoukagraph3::twoDates() const
{
    return m_countOptions[1]->isChecked();
}

QDate frmHHyoukagraph3::chosen(QTableView* grid) const
{
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    return rows.isEmpty() ? QDate() : m_dates->item(rows.first().row(), 0)->data(Qt::UserRole).toDate();
}

QVector<Column> frmHHyoukagraph3::fill(const GraphBasis& basis, QVector<SeriesColumn>* legends) const
{
    db::CompanyConnection& conn = shell::companyConnection();
    // The current scores stand first, as the export subtracts the other columns from column 0.
    QVector<Column> columns{{QStringLiteral("今回"), decidedScores(conn, basis, basis.date)},
                            {QStringLiteral("過去"), decidedScores(conn, basis, m_firstPast)}};
    if (twoDates())
        columns.append({QStringLiteral("過去2"), decidedScores(conn, basis, m_secondPast)});
    *legends = twoDates() ? QVector<SeriesColumn>{{"今回", "今回"}, {"過去", "過去1"}, {"過去2", "過去2"}}
                          : QVector<SeriesColumn>{{"今回", "今回"}, {"過去", "過去"}};
    return columns;
}

GraphPlan frmHHyoukagraph3::plan() const
{
    // The table name, the title and the columns all follow twoDates(), so they change together.
    return {twoDates() ? QStringLiteral("Hgraph3B") : QStringLiteral("H評価結果グラフ３"),
            [this](const GraphBasis& basis, QVector<SeriesColumn>* legends) { return fill(basis, legends); },
            QStringLiteral("★被評価者：") + m_evaluateeName +
                (twoDates() ? QStringLiteral("の「今回評価」と「過去評価２つ」を比較表示★")
                            : QStringLiteral("の「今回評価」と「過去評価」を比較表示★"))};
}

void frmHHyoukagraph3::display()
{
    const QDate first = chosen(m_firstDateGrid);
    const QDate second = chosen(m_secondDateGrid);
    // The second grid counts only with two dates; its selection is ignored while it is hidden.
    if (!first.isValid() || (twoDates() && !second.isValid())) {
        ui::message(QStringLiteral("過去評価を指定してください。"), QStringLiteral("データ未指定"), ui::Icon::Critical);
        return;
    }
    if (twoDates() && first == second) {
        ui::message(QStringLiteral("過去評価の日付が重複しています。"), QStringLiteral("データ重複"),
                    ui::Icon::Critical);
        return;
    }
    // Stored before drawing, because the plan's callback reads them through fill().
    m_firstPast = first;
    m_secondPast = second;
    // On failure the grids and options stay usable for another choice.
    if (!drawGraph(kindOf(m_kindOptions), plan()))
        return;
    m_hint->hide();
    m_firstDateGrid->hide();
    m_secondDateGrid->hide();
    // Locked because plan(), fill() and the export read the options again, and they must still
    // agree with the stored dates.
    for (QRadioButton* option : {m_kindOptions[0], m_kindOptions[1], m_countOptions[0], m_countOptions[1]})
        option->setEnabled(false);
}

// The current score's difference from each past one follows the values;
// only the table's own columns are widened.
void frmHHyoukagraph3::exportWorkbook()
{
    exportGraph(kindOf(m_kindOptions), plan(), QStringLiteral("【過去データと比較】"), 12,
                [this](GraphTable& table, const QVector<Column>& columns) {
                    // Replaces all headers, so their order must match the values followed by the
                    // differences: 3 + 2 = 5 with two dates, 2 + 1 = 3 with one.
                    table.headers = twoDates() ? QStringList{"今回", "過去１", "過去２", "点差(過去１)", "点差(過去２)"}
                                               : QStringList{"今回", "過去", "点差"};
                    // Current minus past: 3.5 now against 3.0 then gives 0.5, so a positive number
                    // is a gain.
                    for (int i = 1; i < columns.size(); ++i)
                        table.columns.append(differences(columns[0].values, columns[i].values));
                    // Five headers give min(5 + 1, 5) = 5, column F, which leaves out the extra
                    // column beyond the table.
                    table.lastWidened = int(table.headers.size());
                    table.blueRowTwo = true;
                });
}
