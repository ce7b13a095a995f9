/*
 * Builds the radar description for the result graphs: a fixed look first, then the caller's footer
 * and axis top, and last the spokes and series drawn from the work rows.
 */
#include "evaluation/graphs/GraphChart.h"

namespace graphs {

chart::RadarSpec graphSpec(const QString& footer, const db::Recordset& work, const QVector<SeriesColumn>& series,
                           std::optional<double> axisTop)
{
    chart::RadarSpec radar;
    radar.background = QColor(255, 255, 255);
    radar.chartArea = QColor(255, 255, 224);
    radar.plotArea = QColor(250, 235, 215);
    radar.legendBackground = QColor(250, 235, 215);
    radar.header.text = QStringLiteral("評価結果グラフ");
    radar.header.pointSize = 14;
    radar.header.bold = true;
    radar.footer.text = footer;
    radar.footer.pointSize = 9;
    radar.footer.colour = QColor(165, 42, 42);
    radar.legendPointSize = 9;
    radar.spokeLabelPointSize = 10;
    radar.axisMin = 0;
    radar.axisMax = axisTop;
    // Spokes and series are taken from the same recordset, so its row order decides which value
    // lies on which spoke.
    radar.spokes = chart::labelsFromRows(work, QStringLiteral("評価要素"));
    for (const SeriesColumn& s : series)
        radar.series.append(chart::seriesFromRows(work, s.column, s.legend));
    return radar;
}

} // namespace graphs
