#include "evaluation/graphs/GraphChart.h"

namespace graphs {

chart::RadarSpec graphSpec(const QString& footer, const db::Recordset& work, const QVector<SeriesColumn>& series,
                           double axisTop)
{
    chart::RadarSpec spec;
    spec.background = QColor(255, 255, 255);
    spec.chartArea = QColor(255, 255, 224);
    spec.plotArea = QColor(250, 235, 215);
    spec.legendBackground = QColor(250, 235, 215);
    spec.header.text = QStringLiteral("評価結果グラフ");
    spec.header.pointSize = 14;
    spec.header.bold = true;
    spec.footer.text = footer;
    spec.footer.pointSize = 9;
    spec.footer.colour = QColor(165, 42, 42);
    spec.legendPointSize = 9;
    spec.spokeLabelPointSize = 10;
    spec.axisMin = 0;
    spec.axisMax = axisTop;
    spec.spokes = chart::labelsFromRows(work, QStringLiteral("評価要素"));
    for (const SeriesColumn& s : series)
        spec.series.append(chart::seriesFromRows(work, s.column, s.legend));
    return spec;
}

} // namespace graphs
