// Radar charts are checked through the built chart (spokes, series points,
// axis bounds), through rendered images and through a printed PDF page.

#include "platform/chart/Radar.h"
#include "platform/db/Db.h"
#include "platform/report/Preview.h"
#include "tests/support/Application.h"
#include "tests/support/Pdf.h"

#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHash>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using chart::RadarSpec;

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

QList<QPointF> pointsOf(QChart& chart, int series)
{
    return static_cast<QLineSeries*>(chart.series().at(series))->points();
}

class RadarTest : public testsupport::WidgetTest {};

// The texts of a chart drawn on a scene, as they show.
QStringList shownTexts(const RadarSpec& radar)
{
    QGraphicsScene scene;
    QChart* shown = chart::buildRadar(radar).release();
    scene.addItem(shown); // the scene owns the chart
    shown->setGeometry(QRectF(0, 0, 800, 600));
    QImage image(800, 600, QImage::Format_ARGB32);
    QPainter painter(&image);
    scene.render(&painter);
    QStringList texts;
    for (QGraphicsItem* item : scene.items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
    }
    return texts;
}

// Element and evaluator names show as written on the spokes and in the
// legend, also where they look like markup, and so does the title.
TEST_F(RadarTest, NamesThatLookLikeMarkupShowAsWritten)
{
    RadarSpec radar = threeSpokes();
    radar.header.text = QStringLiteral("<u>評価</u>結果");
    radar.spokes = {QStringLiteral("<b>責任性</b>"), QStringLiteral("R&amp;D"),
                    QStringLiteral("<img src=\"x.png\">協調")};
    radar.series[0].name = QStringLiteral("<i>山田</i> &lt;1&gt;");
    radar.series[1].name = QStringLiteral("O'Neil & \"Co\"");
    const QStringList texts = shownTexts(radar);
    for (const QString& written :
         radar.spokes + QStringList{radar.header.text, radar.series[0].name, radar.series[1].name})
        EXPECT_TRUE(texts.contains(written)) << written.toStdString() << " in " << texts.join(u'|').toStdString();
}

// A name with a full-width blank between family and given name, as the
// personnel record and the element names hold them, keeps that blank on the
// spokes, in the legend and in the title: rich text would show it as a plain
// one, and the name unlike the one the window's own lines show.
TEST_F(RadarTest, AFullWidthBlankShowsAsWritten)
{
    RadarSpec radar = threeSpokes();
    radar.header.text = QStringLiteral("評価結果　グラフ");
    radar.spokes[0] = QStringLiteral("仕事の　質");
    radar.series[1].name = QStringLiteral("山崎　陽子");
    const QStringList texts = shownTexts(radar);
    for (const QString& written : {radar.header.text, radar.spokes[0], radar.series[1].name})
        EXPECT_TRUE(texts.contains(written)) << written.toStdString() << " in " << texts.join(u'|').toStdString();
}

TEST_F(RadarTest, BuildsOneClosedLinePerSeriesOverLabelledSpokes)
{
    auto chart = chart::buildRadar(threeSpokes());
    ASSERT_EQ(chart->series().size(), 3);
    EXPECT_EQ(chart->series().at(0)->name(), QStringLiteral("平均"));
    EXPECT_EQ(chart->series().at(1)->name(), QStringLiteral("被評価者"));
    // Spoke i at angle position i; the line closes at the full turn.
    EXPECT_EQ(pointsOf(*chart, 0), (QList<QPointF>{{0, 3.5}, {1, 4}, {2, 2}, {3, 3.5}}));
    // An empty value leaves its point out and breaks the line there: the
    // series' further line follows the others.
    EXPECT_EQ(pointsOf(*chart, 1), (QList<QPointF>{{0, 5}}));
    EXPECT_EQ(pointsOf(*chart, 2), (QList<QPointF>{{2, 1}, {3, 5}}));
    EXPECT_EQ(static_cast<QLineSeries*>(chart->series().at(1))->pen().color(), QColor(Qt::red));
    EXPECT_EQ(static_cast<QLineSeries*>(chart->series().at(2))->pen().color(), QColor(Qt::red));
    EXPECT_EQ(chart->title(), QStringLiteral("評価結果グラフ"));

    const auto spokes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(spokes.size(), 1);
    auto* categories = qobject_cast<QCategoryAxis*>(spokes.first());
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categoriesLabels(),
              (QStringList{QStringLiteral("責任性"), QStringLiteral("協調性"), QStringLiteral("規律性")}));
    EXPECT_DOUBLE_EQ(categories->max(), 3);
}

// A missing score is a gap in its series' line, never a line across the
// spoke that has none: a line from the spoke before it to the one after it
// crosses its spoke where a score would stand. Each case gives the values
// at four spokes and the lines drawn (spoke i at angle position i, the first
// spoke again at 4); the legend names each series once.
TEST_F(RadarTest, AnEmptyValueBreaksTheLineOfItsSeries)
{
    using Values = QVector<std::optional<double>>;
    using Lines = QList<QList<QPointF>>;
    const std::optional<double> none;
    const struct {
        const char* what;
        Values values;
        Lines lines;
    } cases[] = {
        {"every value", {1, 2, 3, 4}, {{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}}}},
        {"the second empty", {1, none, 3, 4}, {{{0, 1}}, {{2, 3}, {3, 4}, {4, 1}}}},
        {"the last empty", {1, 2, 3, none}, {{{0, 1}, {1, 2}, {2, 3}}}},
        {"the first empty", {none, 2, 3, 4}, {{{1, 2}, {2, 3}, {3, 4}}}},
        {"two apart", {1, none, 3, none}, {{{0, 1}}, {{2, 3}}}},
        {"one value", {none, none, 3, none}, {{{2, 3}}}},
        {"no value", {none, none, none, none}, {{}}},
    };
    for (const auto& c : cases) {
        RadarSpec radar = threeSpokes();
        radar.spokes << QStringLiteral("積極性");
        radar.series = {{QStringLiteral("被評価者"), c.values, Qt::red}};
        chart::RadarView view;
        view.resize(500, 350);
        view.draw(radar);
        QChart* chart = view.chart();
        Lines lines;
        for (QAbstractSeries* series : chart->series()) {
            lines.append(static_cast<QLineSeries*>(series)->points());
            EXPECT_EQ(series->name(), QStringLiteral("被評価者")) << c.what;
        }
        // In the order of their first spoke.
        std::sort(lines.begin(), lines.end(), [](const QList<QPointF>& a, const QList<QPointF>& b) {
            return !a.isEmpty() && !b.isEmpty() && a.first().x() < b.first().x();
        });
        EXPECT_EQ(lines, c.lines) << c.what;
        int named = 0;
        for (QLegendMarker* marker : chart->legend()->markers())
            named += marker->isVisible() ? 1 : 0;
        EXPECT_EQ(named, 1) << c.what;
        // The hidden entries of the further lines take no room from the one
        // shown: its text keeps its size.
        EXPECT_EQ(chart->legend()->font().pointSizeF(), radar.legendPointSize) << c.what;
    }
}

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
    QTemporaryDir dir;
    db::Database memory(dir.filePath(QStringLiteral("rows.db")), true);
    memory.execute(QStringLiteral("CREATE TABLE g (Code TEXT, 評価要素 TEXT, 平均 REAL)"));
    memory.execute(QStringLiteral("INSERT INTO g VALUES ('1','責任性',3.5),('2','協調性',NULL),('3','規律性',2)"));
    const db::Recordset rows = memory.query(QStringLiteral("select * from g order by Code"));
    EXPECT_EQ(chart::labelsFromRows(rows, QStringLiteral("評価要素")),
              (QStringList{QStringLiteral("責任性"), QStringLiteral("協調性"), QStringLiteral("規律性")}));
    const chart::Series series = chart::seriesFromRows(rows, QStringLiteral("平均"), QStringLiteral("平均"));
    EXPECT_EQ(series.values, (QVector<std::optional<double>>{3.5, std::nullopt, 2}));
}

TEST_F(RadarTest, RenderedImageIsNotBlankAndEmptySeriesStillDraw)
{
    RadarSpec radar = threeSpokes();
    radar.series.append({QStringLiteral("最小"), {std::nullopt, std::nullopt, std::nullopt}, {}});
    const QImage image = chart::renderRadar(radar, QSize(500, 350));
    ASSERT_EQ(image.size(), QSize(500, 350));
    int red = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            colours.insert(c.rgb());
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
        }
    }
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
    // Three lines: the evaluatee's is broken at his empty value.
    EXPECT_EQ(view.chart()->series().size(), 3);
    view.draw(threeSpokes());
    EXPECT_EQ(view.chart()->series().size(), 3) << "a second drawing replaces the first";
    EXPECT_FALSE(view.image().isNull());
    view.clear();
    EXPECT_FALSE(view.isDrawn());
    EXPECT_TRUE(view.chart()->series().isEmpty());
}

// A screen reader meets the view as a chart described by the chart drawn:
// header, footer, the value axis, and each series with its value at every
// spoke, "なし" where it has none.
TEST_F(RadarTest, TheViewIsAChartDescribedByWhatItDraws)
{
    chart::RadarView view;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Chart);
    EXPECT_EQ(reader->text(QAccessible::Description), QString());

    view.draw(threeSpokes());
    EXPECT_EQ(reader->text(QAccessible::Description).split(u'\n'),
              (QStringList{"評価結果グラフ", "★比較データを表示★", "目盛り 0～5",
                           "平均：責任性 3.50、協調性 4.00、規律性 2.00。",
                           "被評価者：責任性 5.00、協調性 なし、規律性 1.00。"}));

    RadarSpec unbounded = threeSpokes();
    unbounded.axisMax.reset();
    unbounded.series[0].values = {1.0 / 3, 4.125, std::nullopt};
    view.draw(unbounded);
    const QStringList lines = reader->text(QAccessible::Description).split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], QStringLiteral("目盛り 0～5")) << "the largest value, rounded up";
    EXPECT_EQ(lines[3], QStringLiteral("平均：責任性 0.33、協調性 4.13、規律性 なし。"));

    view.clear();
    EXPECT_EQ(reader->text(QAccessible::Description), QString());
}

// A screen reader hears a value as the graph's workbook shows it ("0.00"):
// halves of the value's decimal digits round away from zero, where the
// double's binary value said 2.67 for 2.675 and 1.00 for 1.005.
TEST_F(RadarTest, TheDescriptionRoundsHalvesAsTheWorkbookShowsThem)
{
    RadarSpec radar = threeSpokes();
    radar.series[0].values = {2.675, 1.005, -0.125};
    EXPECT_EQ(chart::radarLines(radar).value(3), QStringLiteral("平均：責任性 2.68、協調性 1.01、規律性 -0.13。"));
}

TEST_F(RadarTest, PrintsOntoAReportPage)
{
    report::Layout layout;
    layout.name = QStringLiteral("GraphPrint");
    layout.orientation = QPageLayout::Landscape;
    layout.section(report::SectionKind::ReportHeader).height = 6000;
    layout.section(report::SectionKind::ReportHeader)
        .add(report::label(QStringLiteral("Sheet"), 0, 0, 6000, 300, QStringLiteral("一般職評価シート")))
        .add(chart::radarItem(QStringLiteral("Chart"), 0, 400, 9000, 5400, threeSpokes()));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    QString error;
    ASSERT_TRUE(report::savePdf(report::Document(layout), pdf, &error)) << error.toStdString();
    const QString text = testsupport::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("一般職評価シート")));
    EXPECT_TRUE(text.contains(QStringLiteral("評価結果グラフ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("協調性")));
    EXPECT_TRUE(text.contains(QStringLiteral("被評価者")));
}

// The text of a PDF whose landscape page prints the chart at its top left
// in a box of the size given in twips.
QString printedText(const RadarSpec& radar, int width, int height)
{
    report::Layout layout;
    layout.name = QStringLiteral("GraphPrint");
    layout.orientation = QPageLayout::Landscape;
    layout.section(report::SectionKind::ReportHeader).height = height + 600;
    layout.section(report::SectionKind::ReportHeader)
        .add(chart::radarItem(QStringLiteral("Chart"), 0, 0, width, height, radar));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    QString error;
    EXPECT_TRUE(report::savePdf(report::Document(layout), pdf, &error)) << error.toStdString();
    return testsupport::pdfText(pdf);
}

// A chart's text in a PDF reads back as drawn: ～ and ￥ share their glyphs
// with 〜 and ¥ in the faces the chart is drawn with.
TEST_F(RadarTest, APrintedChartsTextReadsBackAsDrawn)
{
    RadarSpec radar = threeSpokes();
    radar.header.text = QStringLiteral("評価結果（2024年～2025年）");
    radar.spokes[0] = QStringLiteral("￥責任性");
    const QString text = printedText(radar, 9000, 5400);
    EXPECT_TRUE(text.contains(radar.header.text)) << text.toStdString();
    EXPECT_TRUE(text.contains(radar.spokes[0])) << text.toStdString();
}

// The colour as a reader with protanopia, deuteranopia or tritanopia sees it
// (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB), in
// CIELAB, where a distance under about 10 is hard to tell apart.
using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

const Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

Lab seenAs(const QColor& colour, const Matrix& vision)
{
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const std::array<double, 3> rgb{linear(colour.redF()), linear(colour.greenF()), linear(colour.blueF())};
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0, 1.0);
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(const Lab& a, const Lab& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST(SeriesColours, TenColoursStayApartAlsoForColourBlindReaders)
{
    const struct {
        const char* vision;
        const Matrix& matrix;
    } visions[] = {{"normal", kIdentity},
                   {"protanopia", kProtanopia},
                   {"deuteranopia", kDeuteranopia},
                   {"tritanopia", kTritanopia}};
    for (const auto& v : visions) {
        for (int i = 0; i < 10; ++i) {
            for (int j = i + 1; j < 10; ++j) {
                EXPECT_GT(distance(seenAs(chart::seriesColour(i), v.matrix), seenAs(chart::seriesColour(j), v.matrix)),
                          12)
                    << v.vision << ": series " << i << " and " << j;
            }
        }
    }
    // Series past the tenth take the colours again; their markers differ.
    EXPECT_EQ(chart::seriesColour(10), chart::seriesColour(0));
}

TEST_F(RadarTest, EverySeriesOfTenHasItsOwnPointMarker)
{
    RadarSpec radar = threeSpokes();
    radar.series.clear();
    for (int i = 0; i < 10; ++i)
        radar.series.append({QString::number(i), {1, 2, 3}, {}});
    auto chart = chart::buildRadar(radar);
    ASSERT_EQ(chart->series().size(), 10);
    QList<QImage> markers;
    for (QAbstractSeries* series : chart->series()) {
        const QImage marker = static_cast<QLineSeries*>(series)->lightMarker();
        ASSERT_FALSE(marker.isNull()) << series->name().toStdString();
        markers << marker.convertToFormat(QImage::Format_ARGB32).createAlphaMask();
    }
    for (int i = 0; i < 10; ++i) {
        for (int j = i + 1; j < 10; ++j)
            EXPECT_NE(markers[i], markers[j]) << "series " << i << " and " << j << " share a marker shape";
    }
}

// Graph 1 draws up to fourteen series: past the tenth, whose colours come
// round again, each still has a marker of its own colour and shape, so that
// the legend tells 多面評価４ from 平均 and 多面評価６ from 最小.
TEST_F(RadarTest, EverySeriesOfFourteenHasItsOwnColouredMarker)
{
    RadarSpec radar = threeSpokes();
    radar.series.clear();
    for (int i = 0; i < 14; ++i)
        radar.series.append({QString::number(i), {1, 2, 3}, {}});
    auto chart = chart::buildRadar(radar);
    ASSERT_EQ(chart->series().size(), 14);
    QList<QImage> markers;
    for (QAbstractSeries* series : chart->series())
        markers << static_cast<QLineSeries*>(series)->lightMarker().convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < 14; ++i) {
        for (int j = i + 1; j < 14; ++j)
            EXPECT_NE(markers[i], markers[j]) << "series " << i << " and " << j << " look alike";
    }
}

// The spoke labels a drawn chart shows: the visible text items outside the
// legend that name a spoke, on one line or over two.
QList<QGraphicsTextItem*> spokeLabelItems(QChart& chart, const QStringList& spokes)
{
    QList<QGraphicsTextItem*> labels;
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && !chart.legend()->isAncestorOf(text) &&
            spokes.contains(text->toPlainText().remove(QChar(0x200B)).remove(QChar::LineSeparator).remove(u'\n')))
            labels << text;
    }
    return labels;
}

// The box of each spoke label's text on the chart, without the blank margin
// round it.
QList<QRectF> spokeLabelBoxes(QChart& chart, const QStringList& spokes)
{
    QList<QRectF> boxes;
    for (QGraphicsTextItem* text : spokeLabelItems(chart, spokes)) {
        const double margin = text->document()->documentMargin();
        boxes << chart.mapRectFromItem(text, text->boundingRect().adjusted(margin, margin, -margin, -margin));
    }
    return boxes;
}

// Element names at their longest (fifteen full-width characters) on eight
// spokes, with the legend of graph 1's seven series beside them: every name
// shows whole within the chart and clear of the legend, in the window at
// the graph window's opening size and larger, where the name on the right
// spoke ran under the legend.
TEST_F(RadarTest, LongestSpokeLabelsShowWholeBesideTheLegend)
{
    RadarSpec radar = threeSpokes();
    radar.spokes.clear();
    for (int i = 0; i < 8; ++i)
        radar.spokes << QStringLiteral("１２３４５６７８９０１２３４") + QString::number(i);
    radar.series.clear();
    for (const char* name : {"平均", "最大", "最小", "自己", "1次", "2次", "3次"})
        radar.series.append({QString::fromUtf8(name), QVector<std::optional<double>>(8, 5.0), {}});
    for (const QSize size : {QSize(385, 245), QSize(538, 326), QSize(800, 600)}) {
        chart::RadarView view;
        view.resize(size);
        view.draw(radar);
        QChart& shown = *view.chart();
        const QRectF legend = shown.legend()->geometry();
        const QList<QRectF> boxes = spokeLabelBoxes(shown, radar.spokes);
        ASSERT_EQ(boxes.size(), 8) << size.width();
        for (const QRectF& box : boxes) {
            EXPECT_TRUE(shown.rect().contains(box)) << size.width() << ": a name leaves the chart at " << box.left();
            EXPECT_FALSE(box.intersects(legend)) << size.width() << ": a name runs under the legend at " << box.right()
                                                 << " where it starts at " << legend.left();
        }
    }
}

// An element's name of the longest the sheet holds (30 characters) beside an
// evaluator's name of the longest (20) in the legend: the radar keeps room to
// be drawn, at the size the window opens with and the larger ones, where the
// names at their full size had left the plot none.
TEST_F(RadarTest, LongestNamesOfSpokesAndSeriesLeaveTheRadarRoom)
{
    RadarSpec radar = threeSpokes();
    radar.spokes.clear();
    for (int i = 0; i < 8; ++i)
        radar.spokes << QStringLiteral("規律性") + QString::number(i);
    radar.spokes[1] = QStringLiteral("対人関係構築力および組織横断的な調整能力と交渉力の発揮力量等");
    radar.series.clear();
    for (const char* name :
         {"平均", "最大", "最小", "自己", "勘解由小路　左衛門之助右衛門太郎兵衛次郎", "岡本　葵", "和田　陽太"})
        radar.series.append({QString::fromUtf8(name), QVector<std::optional<double>>(8, 4.0), {}});
    for (const QSize size : {QSize(555, 344), QSize(681, 440), QSize(800, 600)}) {
        chart::RadarView view;
        view.resize(size);
        view.draw(radar);
        const QRectF plot = view.chart()->plotArea();
        EXPECT_GT(plot.width(), 100) << size.width();
        EXPECT_GT(plot.height(), 100) << size.width();
    }
}

// Graph 1 with the evaluators' names shown: the aggregates, the self rating
// and three evaluators over the eight elements of the sample's sheet, the
// first evaluator named `evaluator`.
RadarSpec evaluatorsGraph(const QString& evaluator)
{
    RadarSpec radar = threeSpokes();
    radar.spokes = QStringList{"仕事の質", "仕事の量", "知識・技能", "判断力", "規律性", "協調性", "責任感", "積極性"};
    radar.series.clear();
    for (const QString& name : QStringList{"平均", "最大", "最小", "自己", evaluator, "原田　愛", "後藤　花子"})
        radar.series.append({name, QVector<std::optional<double>>(8, 3.0), {}});
    return radar;
}

// The texts the legend shows, each without its line break.
QStringList legendTexts(QChart& chart)
{
    QStringList texts;
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && chart.legend()->isAncestorOf(text))
            texts << text->toPlainText().remove(QChar::LineSeparator).remove(u'\n');
    }
    return texts;
}

// The radius of the drawn radar: from its centre to the top of its value
// axis.
double radarRadius(QChart& chart)
{
    QAbstractSeries* series = chart.series().first();
    const auto* values = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).first());
    return QLineF(chart.mapToPosition(QPointF(0, values->min()), series),
                  chart.mapToPosition(QPointF(0, values->max()), series))
        .length();
}

// The sizes of graph 1's chart as the window opens and at the window's
// smallest.
const QSize kOpeningChart(555, 344);
const QSize kSmallestChart(407, 212);

// An evaluator's name of any length up to the longest the personnel record
// holds (twenty characters) shows whole in the legend, on one line or over
// two, at the size the graph window opens with and at its smallest, every
// entry within the legend and the radar keeping its room: the legend cut a
// name of twenty characters as the window opened (長谷川長谷川長谷川長谷川長...).
TEST_F(RadarTest, EvaluatorsNamesUpToTheLongestShowWholeInTheLegend)
{
    const struct {
        const char* what;
        QString name;
    } names[] = {
        {"one character", "林"},
        {"a family and a given name", "山崎　陽子"},
        {"ten characters", "長谷川長谷川長谷川長"},
        {"fifteen characters", "長谷川長谷川長谷川長谷川長谷川"},
        {"twenty characters", "長谷川長谷川長谷川長谷川長谷川長谷川長谷"},
        {"twenty with a full-width blank", "勘解由小路　左衛門之助右衛門太郎兵衛次郎"},
        {"twenty half-width letters", "WWWWWWWWWWWWWWWWWWWW"},
        {"twenty half-width kana", "ﾊｾｶﾞﾜﾊｾｶﾞﾜﾊｾｶﾞﾜﾊｾｶﾞﾜ"},
    };
    for (const auto& n : names) {
        for (const QSize size : {kOpeningChart, kSmallestChart}) {
            const RadarSpec radar = evaluatorsGraph(n.name);
            chart::RadarView view;
            view.resize(size);
            view.draw(radar);
            QChart& shown = *view.chart();
            const QStringList texts = legendTexts(shown);
            for (const chart::Series& series : radar.series)
                EXPECT_TRUE(texts.contains(series.name))
                    << n.what << " at " << size.width() << ": " << series.name.toStdString() << " in "
                    << texts.join(u'|').toStdString();
            const QRectF legend(QPointF(0, 0), shown.legend()->geometry().size());
            for (QGraphicsItem* item : shown.scene()->items()) {
                if (dynamic_cast<QGraphicsTextItem*>(item) && item->isVisible() && shown.legend()->isAncestorOf(item)) {
                    EXPECT_TRUE(legend.contains(shown.legend()->mapRectFromItem(item, item->boundingRect())))
                        << n.what << " at " << size.width() << ": an entry lies outside the legend";
                }
            }
            // The radar keeps the room it has beside names of a few characters.
            EXPECT_GT(radarRadius(shown), size.height() / 5.0) << n.what << " at " << size.width();
        }
    }
}

// A printed chart fits its names to its box as the window does: drawn in a
// box of the window's opening size, an evaluator's name of twenty characters
// reads back whole (broken over two lines) and nothing is cut short.
TEST_F(RadarTest, AnEvaluatorsLongestNamePrintsWholeInASmallBox)
{
    const QString name = QStringLiteral("勘解由小路左衛門之助右衛門太郎兵衛次郎三");
    constexpr int kTwipsPerPixel = 15; // at 96 dots an inch
    const QString text = printedText(evaluatorsGraph(name), kOpeningChart.width() * kTwipsPerPixel,
                                     kOpeningChart.height() * kTwipsPerPixel);
    EXPECT_FALSE(text.contains(QStringLiteral("..."))) << text.toStdString();
    // The name whole on one line, or its beginning ending one line and the
    // rest on the line below.
    bool whole = text.contains(name);
    for (qsizetype split = 1; split < name.size() && !whole; ++split) {
        const qsizetype end =
            text.indexOf(QRegularExpression(QRegularExpression::escape(name.left(split)) + QStringLiteral(" *\n")));
        whole = end >= 0 && text.indexOf(name.mid(split), end) > end;
    }
    EXPECT_TRUE(whole) << text.toStdString();
}

// The size the graph windows print their chart at (13000 by 8100 twips).
const QSize kPrintedChart(867, 540);

// Graph 1 over the sample sheet's elements, the spokes at `at` named long.
RadarSpec longSpokeNames(const QList<int>& at)
{
    const QStringList longNames{"業務遂行に必要な専門知識と技能", "組織目標達成への貢献と主体的行動"};
    RadarSpec radar = evaluatorsGraph(QStringLiteral("原田　愛"));
    for (int i = 0; i < at.size(); ++i)
        radar.spokes[at[i]] = longNames.at(i);
    return radar;
}

// The lines that each spoke's shown name stands on, by name.
QHash<QString, int> spokeLabelLines(QChart& chart, const QStringList& spokes)
{
    QHash<QString, int> lines;
    for (QGraphicsTextItem* label : spokeLabelItems(chart, spokes)) {
        const QStringList shown =
            label->toPlainText().remove(QChar(0x200B)).replace(QChar::LineSeparator, u'\n').split(u'\n');
        lines.insert(shown.join(QString()), int(shown.size()));
    }
    return lines;
}

// A name too long for its line stands over two lines alone: the short names
// keep their line, where every name was broken with the long one (仕事 over
// の質), in the window and on the printed page alike. A long name that
// leaves the chart nowhere, on the spoke away from the legend, is too long
// all the same where on one line it takes the radar's room; the radar keeps
// its room. Where the short names could keep their line only at a smaller
// size (the window's opening size beside the legend), every name stands
// over two lines at the size they had before.
TEST_F(RadarTest, OnlyANameTooLongForItsLineStandsOverTwoLines)
{
    const struct {
        const char* what;
        QList<int> longAt;
        QSize size;
        bool allOverTwo;
    } cases[] = {
        {"beside the legend, in the window", {2}, kOpeningChart, true},
        {"beside the legend, printed", {2}, kPrintedChart, false},
        {"away from the legend, in the window", {6}, kOpeningChart, false},
        {"away from the legend, printed", {6}, kPrintedChart, false},
        {"on both side spokes, in the window", {2, 6}, kOpeningChart, true},
    };
    for (const auto& c : cases) {
        const RadarSpec radar = longSpokeNames(c.longAt);
        chart::RadarView view;
        view.resize(c.size);
        view.draw(radar);
        const QHash<QString, int> lines = spokeLabelLines(*view.chart(), radar.spokes);
        ASSERT_EQ(lines.size(), radar.spokes.size()) << c.what;
        for (int i = 0; i < radar.spokes.size(); ++i)
            EXPECT_EQ(lines.value(radar.spokes[i]), c.allOverTwo || c.longAt.contains(i) ? 2 : 1)
                << c.what << ": " << radar.spokes[i].toStdString();
        EXPECT_GT(radarRadius(*view.chart()), c.size.height() / 5.0) << c.what;
    }
}

// The printed chart reads back so too: each short name whole on its line,
// the long one in two parts.
TEST_F(RadarTest, APrintedChartBreaksOnlyTheNameTooLongForItsLine)
{
    const RadarSpec radar = longSpokeNames({2});
    const QString text = printedText(radar, 13000, 8100);
    for (const QString& spoke : radar.spokes)
        EXPECT_EQ(text.contains(spoke), spoke != radar.spokes[2])
            << spoke.toStdString() << " in " << text.toStdString();
}

// Names of half-width kana too long for one line are broken in their middle
// between whole characters: a kana keeps its voiced mark on its line, where
// ﾀ and a line starting with ﾞ would read as other kana than ﾀﾞ.
TEST_F(RadarTest, SpokeLabelsOverTwoLinesKeepEachKanaWithItsVoicedMark)
{
    RadarSpec radar = threeSpokes();
    radar.spokes.clear();
    for (int i = 0; i < 8; ++i)
        radar.spokes << QStringLiteral("ﾀﾞ").repeated(14) + QString::number(i);
    chart::RadarView view;
    view.resize(385, 245);
    view.draw(radar);
    const QList<QGraphicsTextItem*> labels = spokeLabelItems(*view.chart(), radar.spokes);
    ASSERT_EQ(labels.size(), 8);
    for (QGraphicsTextItem* label : labels) {
        const QStringList lines =
            label->toPlainText().remove(QChar(0x200B)).replace(QChar::LineSeparator, u'\n').split(u'\n');
        ASSERT_EQ(lines.size(), 2) << label->toPlainText().toStdString();
        for (const QString& line : lines)
            EXPECT_FALSE(line.startsWith(u'ﾞ') || line.endsWith(u'ﾀ')) << label->toPlainText().toStdString();
    }
}

} // namespace
