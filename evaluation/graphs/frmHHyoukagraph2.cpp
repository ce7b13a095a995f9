/*
 * Compares the evaluatee's decided scores with up to three references, the average, maximum and
 * minimum, chosen by check box. The plan's callback runs fill(), which puts the ticked references
 * first and the evaluatee last. The export relies on that order when it adds the difference
 * columns.
 */
#include "evaluation/graphs/frmHHyoukagraph2.h"

#include "common/Shell.h"
#include "evaluation/graphs/GraphWorkbook.h"
#include "formkit/FormNames.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace graphs;

namespace {

// The position ties the caption, the check box and the entry of decidedAggregates() together, so
// the three must keep one order.
const char* const kReferences[] = {"平均", "最大", "最小"};
const QString kOwn = QStringLiteral("被評価者");

} // namespace

frmHHyoukagraph2::frmHHyoukagraph2(QWidget* parent)
    : GraphWindow(parent, forms::name::frmHHyoukagraph2, QStringLiteral("同一評価シートの社員との比較"), 5032, true)
{
    // The options above the boxes first, so that Tab reads them first.
    m_kindOptions = addKindChoice(KindCaption::Label);
    for (int i = 0; i < 3; ++i) {
        m_seriesBoxes[i] = ui::captioned<QCheckBox>(this, QString::fromUtf8(kReferences[i]));
        ui::setGeometryTwips(m_seriesBoxes[i], 120, 2520 + 300 * i, 2835, 255);
    }
    addHint(QStringLiteral("表示したい項目をチェックしてグラフ表示ボタンを押してください。"), 2100);
    attributePanel()->raise();

    resolveSheet();
    openKindChoice(m_kindOptions);
    finishOpening();
}

QVector<Column> frmHHyoukagraph2::fill(const GraphBasis& basis, QVector<SeriesColumn>* legends) const
{
    db::CompanyConnection& conn = shell::companyConnection();
    // All three references are fetched in one call; the ticks only decide which become columns.
    const std::array<Values, 3> references = decidedAggregates(conn, basis);
    QVector<Column> columns;
    for (int i = 0; i < 3; ++i) {
        if (m_seriesBoxes[i]->isChecked())
            columns.append({QString::fromUtf8(kReferences[i]), references[i]});
    }
    // Added whatever is ticked, and last: exportWorkbook() takes the evaluatee's values from the
    // back of the list.
    columns.append({kOwn, decidedScores(conn, basis, basis.date)});
    for (const Column& column : columns)
        legends->append({column.name, column.name});
    return columns;
}

GraphPlan frmHHyoukagraph2::plan() const
{
    // The ticks are read when the callback runs, through this form, so the form must still exist
    // then.
    return {QStringLiteral("H評価結果グラフ２"),
            [this](const GraphBasis& basis, QVector<SeriesColumn>* legends) { return fill(basis, legends); },
            QStringLiteral("★「被評価者：") + m_evaluateeName +
                QStringLiteral("」と「同一評価シートの社員」の比較データを表示★")};
}

void frmHHyoukagraph2::display()
{
    drawTicked({m_seriesBoxes.begin(), m_seriesBoxes.end()}, {m_kindOptions[0], m_kindOptions[1]}, plan());
}

// The evaluatee's difference from each reference follows the values;
// columns are widened up to H.
void frmHHyoukagraph2::exportWorkbook()
{
    exportGraph(kindOf(m_kindOptions), plan(), QStringLiteral("【同僚との比較】"), 10,
                [](GraphTable& table, const QVector<Column>& columns) {
                    // With all references ticked there are 4 value and 3 difference headers, so
                    // min(7 + 1, 7) stops at column 7, which is H.
                    table.lastWidened = 7;
                    const Values& own = columns.back().values;
                    // Stops before the last column, the evaluatee's own. An own score of 3.5
                    // against an average of 3.0 gives 0.5; a row with either value empty stays
                    // empty.
                    for (int i = 0; i + 1 < columns.size(); ++i) {
                        table.headers.append(QStringLiteral("点差(%1)").arg(columns[i].name));
                        table.columns.append(differences(own, columns[i].values));
                    }
                });
}
