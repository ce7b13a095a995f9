/*
 * Lets the user tick evaluators and aggregates and turns the ticked boxes into columns of scores
 * for the chart and the workbook. A box number from 0 to 13 ties everything together: it picks the
 * caption, the column name, the check box and the source of the values. Opening the form decides
 * which boxes show, from the evaluator switches of the sheet. Drawing and exporting both go
 * through plan(), whose callback runs fill(), so chart and workbook take their data the same way.
 */
#include "evaluation/graphs/frmHHyoukagraph1.h"

#include "common/Shell.h"
#include "evaluation/graphs/GraphChart.h"
#include "evaluation/graphs/GraphWorkbook.h"
#include "formkit/FormNames.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace graphs;

namespace {

// Indexed by box number: 0 to 2 are the aggregates, 3 the self-evaluation, 4 to 6 the first to
// third evaluator, 7 to 13 the multi-raters. Code below tests these positions, so the order is
// fixed.
const char* const kCaptions[] = {"平均",       "最大",       "最小",       "自己評価",   "１次評価",
                                 "２次評価",   "３次評価",   "多面評価１", "多面評価２", "多面評価３",
                                 "多面評価４", "多面評価５", "多面評価６", "多面評価７"};
// Same order as kCaptions; these short forms become the column names and the default legend texts.
const char* const kColumns[] = {"平均",   "最大",   "最小",   "自己",   "１次",   "２次",   "３次",
                                "多面１", "多面２", "多面３", "多面４", "多面５", "多面６", "多面７"};
const QString kTable = QStringLiteral("H評価結果グラフ１");

// The evaluation order of a box from "自己評価" on: box 3 "01", box 4 "02", ...
QString orderOf(int box)
{
    // Box 13 gives "11". Boxes below 3 have no order, so callers must not pass them.
    return QStringLiteral("%1").arg(box - 2, 2, 10, QLatin1Char('0'));
}

} // namespace

frmHHyoukagraph1::frmHHyoukagraph1(QWidget* parent)
    : GraphWindow(parent, forms::name::frmHHyoukagraph1, QStringLiteral("評価した者のデータ"), 5031, false)
{
    // The options above the boxes first, so that Tab reads them first.
    m_kindOptions = addKindChoice();
    m_namesOptions = addOptionPair(QStringLiteral("氏名表示に"), QStringLiteral("する"), 675, QStringLiteral("しない"));
    for (QRadioButton* option : m_namesOptions)
        enterMovesOn(option);
    for (int i = 0; i < 14; ++i) {
        m_seriesBoxes[i] = ui::captioned<QCheckBox>(this, QString::fromUtf8(kCaptions[i]));
        // Two columns of seven: box 8 lands at left 3180 and top 2520 + 300 * 1 = 2820.
        ui::setGeometryTwips(m_seriesBoxes[i], i < 7 ? 120 : 3180, 2520 + 300 * (i < 7 ? i : i - 7), 2835, 255);
    }
    addHint(QStringLiteral("表示したい項目をチェックしてグラフ表示ボタンを押してください。"), 2160);
    attributePanel()->raise();
    open();
}

void frmHHyoukagraph1::open()
{
    // Must come first, as hasSheet() and m_sheet are read below.
    resolveSheet();
    // The aggregates and the first evaluator stay on offer whatever the sheet says; the rest wait
    // for its switches.
    for (int i = 0; i < 14; ++i)
        m_seriesBoxes[i]->setVisible(i <= 2 || i == 4);
    guarded(this, [this] {
        db::CompanyConnection& conn = shell::companyConnection();
        if (hasSheet()) {
            const auto switches = orderSwitches(conn, std::get<QString>(m_sheet), m_date);
            // Without the sheet's evaluator settings only the aggregates and the
            // first evaluator can be offered; say so instead of hiding the rest quietly.
            if (const auto* refusal = std::get_if<Refusal>(&switches)) {
                // The return leaves only the lambda, so the options below are still set up.
                showRefusal(*refusal);
                return;
            }
            const auto& on = std::get<std::array<bool, 11>>(switches);
            m_seriesBoxes[3]->setVisible(on[0]);
            // Box 5 reads on[2] and box 13 reads on[10], the last switch. on[1] falls to box 4,
            // which is already shown.
            for (int box = 5; box < 14; ++box)
                m_seriesBoxes[box]->setVisible(on[box - 3]);
        }
    });
    openKindChoice(m_kindOptions);
    m_namesOptions[1]->setChecked(true);
    finishOpening();
}

QVector<int> frmHHyoukagraph1::tickedBoxes() const
{
    QVector<int> boxes;
    for (int i = 0; i < 14; ++i) {
        if (m_seriesBoxes[i]->isChecked())
            boxes.append(i);
    }
    return boxes;
}

QVector<Column> frmHHyoukagraph1::fill(const GraphBasis& basis, QVector<SeriesColumn>* legends) const
{
    db::CompanyConnection& conn = shell::companyConnection();
    const Aggregate aggregates[] = {Aggregate::Average, Aggregate::Maximum, Aggregate::Minimum};
    QVector<Column> columns;
    // Boxes come in ascending order, which fixes the column order whatever order they were ticked
    // in.
    for (int box : tickedBoxes()) {
        const QString column = QString::fromUtf8(kColumns[box]);
        Values values =
            box < 3 ? evaluatorAggregate(conn, basis, aggregates[box]) : orderScores(conn, basis, orderOf(box));
        columns.append({column, std::move(values)});
        QString legend = column;
        // The self-evaluation (box 3) and the aggregates keep their column name; an evaluator
        // without a name falls back to it too.
        if (box >= 4 && m_namesOptions[0]->isChecked()) {
            const QString name = orderEvaluatorName(conn, basis, orderOf(box));
            legend = name.isEmpty() ? column : name;
        }
        legends->append({column, legend});
    }
    return columns;
}

GraphPlan frmHHyoukagraph1::plan() const
{
    // The callback holds this form and reads the boxes when it runs, not when the plan is made, so
    // the plan must not outlive the form.
    return {kTable, [this](const GraphBasis& basis, QVector<SeriesColumn>* legends) { return fill(basis, legends); },
            QStringLiteral("★「被評価者：") + m_evaluateeName + QStringLiteral("」を評価した者のデータを表示★")};
}

void frmHHyoukagraph1::display()
{
    drawTicked({m_seriesBoxes.begin(), m_seriesBoxes.end()},
               {m_kindOptions[0], m_kindOptions[1], m_namesOptions[0], m_namesOptions[1]}, plan());
}

void frmHHyoukagraph1::exportWorkbook()
{
    // Columns are widened up to O, the fourteenth series.
    exportGraph(kindOf(m_kindOptions), plan(), QStringLiteral("【各評価者のデータ】"), 6,
                [](GraphTable& table, const QVector<Column>&) {
                    // With three headers writeTable() widens up to min(3 + 1, 14) = 4, column E;
                    // with fourteen the cap of 14 applies.
                    table.lastWidened = 14;
                    table.blueRowTwo = true;
                });
}
