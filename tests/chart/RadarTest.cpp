// Radar charts are checked through the built chart (spokes, series points,
// axis bounds), through rendered images and through a printed PDF page.

#include "platform/chart/Radar.h"
#include "platform/db/Db.h"
#include "platform/report/Preview.h"
#include "tests/support/Application.h"
#include "tests/support/Pdf.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

using chart::RadarSpec;

// The chart most tests here start from. The second series has a gap at the middle spoke and a red
// pen, while the first is complete and names no colour, so the tests can tell the two apart by
// points and by colour.
RadarSpec threeSpokes()
{
    RadarSpec radar;
    radar.header.text = QStringLiteral("評価結果グラフ");
    radar.header.pointSize = 14;
    radar.header.bold = true;
    radar.footer.text = QStringLiteral("★比較データを表示★");
    radar.footer.colour = QColor(165, 42, 42);
    radar.chartArea = QColor(255, 255, 224);
    radar.plotArea = QColor(250, 235, 215);
    radar.spokes = {QStringLiteral("責任性"), QStringLiteral("協調性"), QStringLiteral("規律性")};
    radar.series = {{QStringLiteral("平均"), {3.5, 4, 2}, {}},
                   {QStringLiteral("被評価者"), {5, std::nullopt, 1}, Qt::red}};
    radar.axisMax = 5;
    return radar;
}

// The cast is unchecked: `series` must be a valid index and the series there a QLineSeries.
QList<QPointF> pointsOf(QChart& chart, int series)
{
    return static_cast<QLineSeries*>(chart.series().at(series))->points();
}

class RadarTest : public testsupport::WidgetTest {};

TEST_F(RadarTest, BuildsOneClosedLinePerSeriesOverLabelledSpokes)
{
    auto chart = chart::buildRadar(threeSpokes());
    ASSERT_EQ(chart->series().size(), 2);
    EXPECT_EQ(chart->series().at(0)->name(), QStringLiteral("平均"));
    EXPECT_EQ(chart->series().at(1)->name(), QStringLiteral("被評価者"));
    // Spoke i at angle position i; the line closes at the full turn.
    EXPECT_EQ(pointsOf(*chart, 0), (QList<QPointF>{{0, 3.5}, {1, 4}, {2, 2}, {3, 3.5}}));
    // An empty value leaves its point out.
    EXPECT_EQ(pointsOf(*chart, 1), (QList<QPointF>{{0, 5}, {2, 1}, {3, 5}}));
    EXPECT_EQ(static_cast<QLineSeries*>(chart->series().at(1))->pen().color(), QColor(Qt::red));
    EXPECT_EQ(chart->title(), QStringLiteral("評価結果グラフ"));

    const auto spokes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(spokes.size(), 1);
    auto* categories = qobject_cast<QCategoryAxis*>(spokes.first());
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categoriesLabels(),
              (QStringList{QStringLiteral("責任性"), QStringLiteral("協調性"), QStringLiteral("規律性")}));
    // Three spokes take the positions 0, 1 and 2, so the axis has to end at 3 for the closing
    // point to fall on the full turn, back at the first spoke.
    EXPECT_DOUBLE_EQ(categories->max(), 3);
}

// A given axisMax sets the top even when it lies above the values: 7 stays 7 though the largest
// value is 5. Without one the top comes from the data: 6.2 gives 7, the next whole number.
TEST_F(RadarTest, ValueAxisRunsFromZeroToTheScaleTopOrTheLargestValue)
{
    RadarSpec radar = threeSpokes();
    auto bounds = [](const RadarSpec& s) {
        auto chart = chart::buildRadar(s);
        auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
        return std::make_pair(axis->min(), axis->max());
    };
    EXPECT_EQ(bounds(radar), std::make_pair(0.0, 5.0));
    radar.axisMax = 7;
    EXPECT_EQ(bounds(radar), std::make_pair(0.0, 7.0));
    radar.axisMax.reset();
    radar.series[0].values[1] = 6.2;
    EXPECT_EQ(bounds(radar), std::make_pair(0.0, 7.0));
}

// QCategoryAxis ignores a label it already has, so two spokes of the same name would shrink to one
// category and shift the labels against the points unless the builder keeps them distinct.
TEST_F(RadarTest, RepeatedSpokeLabelsKeepEverySpoke)
{
    RadarSpec radar = threeSpokes();
    radar.spokes[2] = radar.spokes[0];
    auto chart = chart::buildRadar(radar);
    auto* categories = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).first());
    EXPECT_EQ(categories->count(), 3);
}

TEST_F(RadarTest, SeriesAndLabelsComeFromRowsWithNullsEmpty)
{
    // Declared before the database so that it is destroyed after it: the file is closed by the
    // time the folder is removed.
    QTemporaryDir dir;
    db::Database memory(dir.filePath(QStringLiteral("rows.db")), true);
    memory.execute(QStringLiteral("CREATE TABLE g (Code TEXT, 評価要素 TEXT, 平均 REAL)"));
    memory.execute(QStringLiteral("INSERT INTO g VALUES ('1','責任性',3.5),('2','協調性',NULL),('3','規律性',2)"));
    // The sort fixes the row order, on which both the labels and the values depend: value i
    // belongs to spoke i.
    const db::Recordset rows = memory.query(QStringLiteral("select * from g order by Code"));
    EXPECT_EQ(chart::labelsFromRows(rows, QStringLiteral("評価要素")),
              (QStringList{QStringLiteral("責任性"), QStringLiteral("協調性"), QStringLiteral("規律性")}));
    const chart::Series series = chart::seriesFromRows(rows, QStringLiteral("平均"), QStringLiteral("平均"));
    // The NULL keeps its place as an empty value. Read as 0 it would draw a point at the centre,
    // and left out it would move 2 to the wrong spoke.
    EXPECT_EQ(series.values, (QVector<std::optional<double>>{3.5, std::nullopt, 2}));
}

TEST_F(RadarTest, RenderedImageIsNotBlankAndEmptySeriesStillDraw)
{
    RadarSpec radar = threeSpokes();
    // A series with no value at all has no first point to close its line with, and the others must
    // still be drawn.
    radar.series.append({QStringLiteral("最小"), {std::nullopt, std::nullopt, std::nullopt}, {}});
    const QImage image = chart::renderRadar(radar, QSize(500, 350));
    ASSERT_EQ(image.size(), QSize(500, 350));
    int red = 0;
    QSet<QRgb> colours;
    // Every second pixel both ways is enough, a quarter of the image. The limits for red allow for
    // blended line edges but leave out the brown footer, whose red part is 165.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            colours.insert(c.rgb());
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
        }
    }
    // A blank image would have a single colour.
    EXPECT_GT(colours.size(), 10);
    EXPECT_GT(red, 20) << "the evaluatee's red line is drawn";
}

TEST_F(RadarTest, ViewDrawsAndClears)
{
    chart::RadarView view;
    view.resize(500, 350);
    EXPECT_FALSE(view.isDrawn());
    view.draw(threeSpokes());
    EXPECT_TRUE(view.isDrawn());
    EXPECT_EQ(view.chart()->series().size(), 2);
    // Drawing again must leave two series, not add up to four.
    view.draw(threeSpokes());
    EXPECT_EQ(view.chart()->series().size(), 2) << "a second drawing replaces the first";
    EXPECT_FALSE(view.image().isNull());
    view.clear();
    EXPECT_FALSE(view.isDrawn());
    // After clear() the view still has a chart to ask, only with no series in it.
    EXPECT_TRUE(view.chart()->series().isEmpty());
}

TEST_F(RadarTest, PrintsOntoAReportPage)
{
    report::Layout layout;
    layout.name = QStringLiteral("GraphPrint");
    layout.orientation = QPageLayout::Landscape;
    // High enough for both items: the label ends at 300, and the chart starts at 400 and ends at
    // 5800.
    layout.section(report::SectionKind::ReportHeader).height = 6000;
    layout.section(report::SectionKind::ReportHeader)
        .add(report::label(QStringLiteral("Sheet"), 0, 0, 6000, 300, QStringLiteral("一般職評価シート")))
        .add(chart::radarItem(QStringLiteral("Chart"), 0, 400, 9000, 5400, threeSpokes()));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    QString error;
    ASSERT_TRUE(report::savePdf(report::Document(layout), pdf, &error)) << error.toStdString();
    // The title, a spoke label and a series name are looked for as text, so the chart must reach
    // the page with its lettering drawn as text; a chart printed as a picture would have none to
    // find.
    const QString text = testsupport::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("一般職評価シート")));
    EXPECT_TRUE(text.contains(QStringLiteral("評価結果グラフ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("協調性")));
    EXPECT_TRUE(text.contains(QStringLiteral("被評価者")));
}

} // namespace
