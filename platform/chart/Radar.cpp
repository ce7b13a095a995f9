#include "platform/chart/Radar.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/db/Db.h"
#include "platform/ui/Japanese.h"
#include "platform/ui/PdfFaces.h"

#include <QAccessibleWidget>
#include <QCategoryAxis>
#include <QClipboard>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QHash>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPolarChart>
#include <QTextDocument>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

namespace {

// Charts are laid out at screen resolution and scaled onto other devices, so
// that a printed chart looks like the one in the window.
constexpr double kLayoutDpi = 96;
constexpr int kFooterGap = 6;

// A chart for a printer or a PDF sets its text in the faces whose text a
// PDF reads back as drawn.
QFont fontOf(const TextSpec& text, bool forPrinting)
{
    QFont font = ui::japaneseFont(text.family, text.pointSize);
    font.setBold(text.bold);
    if (forPrinting)
        font.setFamilies(ui::pdfFamilies(font.families()));
    return font;
}

// Qt Charts sets its title, axis labels and legend as rich text: a text
// given it as markup shows as written, so that a name such as "<b>x</b>" or
// "a&amp;b" (an element's, an evaluator's) shows its own characters, and one
// that names a picture loads none. Rich text also shows each blank as one
// plain blank: the full-width blank between a family and a given name goes
// as a character reference, which it shows as written.
QString asWritten(const QString& text)
{
    QString shown = text.toHtmlEscaped();
    return shown.replace(QChar(0x3000), QStringLiteral("<span style=\"white-space:pre-wrap\">\u3000</span>"));
}

constexpr QChar kZeroWidthSpace(0x200B);

// Category labels of one axis must differ; a repeated label gets invisible
// zero-width spaces so that every spoke keeps its label.
QString uniqueLabel(const QString& label, QStringList& used)
{
    QString shown = label;
    while (used.contains(shown))
        shown += kZeroWidthSpace;
    used.append(shown);
    return shown;
}

// A name broken in its middle over two lines, between two whole characters
// (ﾃﾞｻ|ﾞｲﾝ would part a kana from its voiced mark), as written; a name of
// one character stays as it is.
QString overTwoLines(const QString& name)
{
    const qsizetype half = text::characterStart(name, (name.size() + 1) / 2);
    return half > 0 && half < name.size()
               ? asWritten(name.left(half)) + QStringLiteral("<br>") + asWritten(name.mid(half))
               : asWritten(name);
}

// The spokes' names as the axis shows them: on one line, or over two lines
// where the name is one of `broken`.
QStringList spokeLabels(const QStringList& spokes, const QStringList& broken)
{
    QStringList labels;
    QStringList used;
    for (const QString& spoke : spokes)
        labels << uniqueLabel(broken.contains(spoke) ? overTwoLines(spoke) : asWritten(spoke), used);
    return labels;
}

QPen gridPen()
{
    QPen pen(QColor(150, 150, 150));
    pen.setWidthF(0.8);
    return pen;
}

QCategoryAxis* spokeAxis(const RadarSpec& radar, bool forPrinting)
{
    auto* axis = new QCategoryAxis;
    const int count = radar.spokes.size();
    axis->setRange(0, std::max(count, 1));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(fontOf({QString(), radar.spokeLabelPointSize}, forPrinting));
    axis->setGridLinePen(gridPen());
    const QStringList labels = spokeLabels(radar.spokes, {});
    for (int i = 0; i < count; ++i)
        axis->append(labels.at(i), i);
    return axis;
}

QValueAxis* valueAxis(const RadarSpec& radar, bool forPrinting)
{
    auto* axis = new QValueAxis;
    const double top = axisTop(radar);
    axis->setRange(radar.axisMin, top);
    const double span = top - radar.axisMin;
    if (span > 0 && span <= 12 && std::floor(span) == span)
        axis->setTickCount(int(span) + 1);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setGridLinePen(gridPen());
    axis->setLabelsFont(fontOf({QString(), 8}, forPrinting));
    return axis;
}

// The runs of a series' points that its lines join: spoke i at angle
// position i, the first spoke again at the full turn n to close the line. An
// empty value breaks the line there, so that no line crosses the spoke of a
// missing score as if it held a value; a run of one point shows its marker
// alone. The first run is the one the legend names.
QVector<QList<QPointF>> runsOf(const Series& series, int spokes)
{
    QVector<QList<QPointF>> runs;
    QList<QPointF> run;
    for (int i = 0; i <= spokes && spokes > 0; ++i) {
        const std::optional<double> value = series.values.value(i % spokes);
        if (value) {
            run.append(QPointF(i, *value));
        } else if (!run.isEmpty()) {
            runs.append(run);
            run.clear();
        }
    }
    // The closing point alone repeats the first spoke's point, which the
    // first run holds.
    if (!run.isEmpty() && !(run.size() == 1 && run.first().x() == spokes))
        runs.append(run);
    if (runs.isEmpty())
        runs.append(QList<QPointF>());
    return runs;
}

// One line of the series: its colour, pen and point marker.
QLineSeries* lineOf(const Series& series, int index, const QList<QPointF>& points)
{
    auto* line = new QLineSeries;
    line->setName(asWritten(series.name));
    line->append(points);
    const QColor colour = series.colour.isValid() ? series.colour : seriesColour(index);
    QPen pen(colour);
    pen.setWidthF(2);
    line->setPen(pen);
    // The marker image stands for the points; with the default points shown
    // too, the polar chart rings some of them with large circles.
    line->setPointsVisible(false);
    line->setLightMarker(markerImage(seriesMarker(index), colour));
    line->setMarkerSize(11);
    return line;
}

void styleChart(QChart& chart, const RadarSpec& radar, bool forPrinting)
{
    chart.setBackgroundBrush(radar.chartArea);
    chart.setBackgroundRoundness(0);
    chart.setMargins(QMargins(6, 4, 6, 4));
    if (radar.plotArea.isValid()) {
        chart.setPlotAreaBackgroundBrush(radar.plotArea);
        chart.setPlotAreaBackgroundVisible(true);
    }
    chart.setTitle(asWritten(radar.header.text));
    chart.setTitleFont(fontOf(radar.header, forPrinting));
    chart.setTitleBrush(radar.header.colour);
    chart.legend()->setAlignment(Qt::AlignRight);
    chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart.legend()->setFont(fontOf({QString(), radar.legendPointSize}, forPrinting));
    if (radar.legendBackground.isValid()) {
        chart.legend()->setBackgroundVisible(true);
        chart.legend()->setBrush(radar.legendBackground);
        chart.legend()->setPen(QPen(Qt::gray));
    }
}

// A name as a label shows it, without its line break and the zero-width
// spaces that keep a spoke's name apart from a name like it.
QString plainLabel(QString shown)
{
    return shown.remove(kZeroWidthSpace).remove(QChar::LineSeparator).remove(u'\n');
}

// The name a spoke's text shows.
QString nameOf(const QGraphicsTextItem& text)
{
    return plainLabel(text.toPlainText());
}

// The texts of the legend's entries in sight (the further lines of a series
// have entries of their own, hidden).
QList<QGraphicsTextItem*> legendTexts(const QLegend& legend)
{
    QList<QGraphicsTextItem*> texts;
    QList<QGraphicsItem*> items = legend.childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeLast();
        items << item->childItems();
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text;
    }
    return texts;
}

// Whether every entry's text lies within the legend's own box: entries
// past its height are laid out below it and scrolled out of sight.
bool legendHoldsEveryEntry(const QLegend& legend)
{
    const QRectF box(QPointF(0, 0), legend.geometry().size());
    for (QGraphicsTextItem* text : legendTexts(legend)) {
        if (!box.contains(legend.mapRectFromItem(text, text->boundingRect())))
            return false;
    }
    return true;
}

// The series' names that no entry of the legend shows whole: the toolkit
// cuts an entry's text that is wider than the legend ("長谷川長谷川...").
QStringList cutNames(const QLegend& legend, const RadarSpec& radar)
{
    QStringList shown;
    for (QGraphicsTextItem* text : legendTexts(legend))
        shown << plainLabel(text->toPlainText());
    QStringList cut;
    for (const Series& series : radar.series) {
        if (!shown.contains(series.name) && !cut.contains(series.name))
            cut << series.name;
    }
    return cut;
}

// Each legend entry names its series on one line, or over two lines when
// the name is one of `broken`. The hidden entries of a series' further
// lines take the same text: the legend is as wide as its widest entry,
// hidden or not.
void showLegendNames(QChart& chart, const RadarSpec& radar, const QStringList& broken)
{
    QHash<QString, QString> labels; // by the name as the lines carry it
    for (const Series& series : radar.series)
        labels.insert(asWritten(series.name),
                      broken.contains(series.name) ? overTwoLines(series.name) : asWritten(series.name));
    for (QLegendMarker* marker : chart.legend()->markers()) {
        const QString name = marker->series()->name();
        marker->setLabel(labels.value(name, name));
    }
    // The legend's layout would keep the width it measured for the former
    // texts, leaving a name broken over two lines as wide a legend as on one.
    chart.legend()->layout()->updateGeometry();
}

// Every legend entry shows its name whole: on one line, else over two lines
// where the legend cut it, as the spokes' names do (an evaluator's name of
// twenty characters showed cut at the graph window's opening size); and the
// legend's text shrinks, half a point at a time down to kLegendFloor, until
// every entry fits the legend: a chart of many series at a small size would
// otherwise leave lines that no entry in sight names. Where nothing fits,
// the cut names stand over two lines at the smallest size. The chart's
// geometry must be set.
void fitLegend(QChart& chart, const RadarSpec& radar, bool forPrinting)
{
    constexpr double kLegendFloor = 6;
    QLegend* legend = chart.legend();
    auto fits = [&](double size, const QStringList& broken) {
        showLegendNames(chart, radar, broken);
        legend->setFont(fontOf({QString(), size}, forPrinting));
        chart.layout()->activate();
        return legendHoldsEveryEntry(*legend) && cutNames(*legend, radar).isEmpty();
    };
    for (double size = radar.legendPointSize;; size -= 0.5) {
        if (fits(size, {}))
            return;
        const QStringList cut = cutNames(*legend, radar);
        if ((!cut.isEmpty() && fits(size, cut)) || size - 0.5 < kLegendFloor)
            return;
    }
}

// The texts on the chart that name its spokes, shown or not: the polar
// layout places a name that would overlap the one before it and hides it.
QList<QGraphicsTextItem*> spokeLabelTexts(const QChart& chart, const QStringList& spokes)
{
    QList<QGraphicsTextItem*> texts;
    QList<QGraphicsItem*> items = chart.childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeLast();
        items << item->childItems();
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && !chart.legend()->isAncestorOf(text) && spokes.contains(nameOf(*text)))
            texts << text;
    }
    return texts;
}

// The box on the chart of a spoke's name, without the blank margin the
// toolkit keeps round it.
QRectF textBox(const QChart& chart, const QGraphicsTextItem& text)
{
    const double margin = text.document()->documentMargin();
    return chart.mapRectFromItem(&text, text.boundingRect().adjusted(margin, margin, -margin, -margin));
}

// The boxes on the chart of the shown texts that name its spokes.
QList<QRectF> spokeLabelBoxes(const QChart& chart, const QStringList& spokes)
{
    QList<QRectF> boxes;
    for (QGraphicsTextItem* text : spokeLabelTexts(chart, spokes)) {
        if (text->isVisible())
            boxes << textBox(chart, *text);
    }
    return boxes;
}

// Whether a spoke's name in the box lies within the chart and clear of the
// legend.
bool liesClear(const QChart& chart, const QRectF& box)
{
    const QLegend& legend = *chart.legend();
    return chart.rect().contains(box) && !(legend.isVisible() && box.intersects(legend.geometry()));
}

// Whether every spoke's name shows (the polar layout hides a name that
// would overlap the one before it) within the chart and clear of the legend.
bool spokeLabelsFit(const QChart& chart, const QStringList& spokes)
{
    const QList<QRectF> boxes = spokeLabelBoxes(chart, spokes);
    return boxes.size() >= spokes.size() &&
           std::all_of(boxes.begin(), boxes.end(), [&](const QRectF& box) { return liesClear(chart, box); });
}

// The axis's labels replaced, spoke by spoke, by those given.
void showLabels(QCategoryAxis& axis, const QStringList& labels)
{
    const QStringList shown = axis.categoriesLabels();
    for (int i = 0; i < shown.size() && i < labels.size(); ++i) {
        if (shown.at(i) != labels.at(i))
            axis.replaceLabel(shown.at(i), labels.at(i));
    }
}

// Of the texts, the names not among `broken`, each once.
QStringList namesOnOneLine(const QList<QGraphicsTextItem*>& texts, const QStringList& broken)
{
    QStringList names;
    for (QGraphicsTextItem* text : texts) {
        if (!broken.contains(nameOf(*text)) && !names.contains(nameOf(*text)))
            names << nameOf(*text);
    }
    return names;
}

// Of the texts, the widest names on one line (those as wide as the widest).
QStringList widestOnOneLine(const QChart& chart, const QList<QGraphicsTextItem*>& texts, const QStringList& broken)
{
    double widest = 0;
    for (QGraphicsTextItem* text : texts) {
        if (!broken.contains(nameOf(*text)))
            widest = std::max(widest, textBox(chart, *text).width());
    }
    QList<QGraphicsTextItem*> found;
    for (QGraphicsTextItem* text : texts) {
        if (textBox(chart, *text).width() == widest)
            found << text;
    }
    return namesOnOneLine(found, broken);
}

// The names on one line that do not fit there: those that leave the chart
// or run under the legend; else the widest, where it is wider than the
// radar across. The layout shrinks the radar to make room for a long name
// as if it stood between two spokes: a long name on the spoke away from the
// legend left the radar less than half its room, the names round it
// overlapping.
QStringList namesNotFitting(const QChart& chart, const QStringList& spokes, const QStringList& broken)
{
    const QList<QGraphicsTextItem*> texts = spokeLabelTexts(chart, spokes);
    QList<QGraphicsTextItem*> leaving;
    QList<QGraphicsTextItem*> squeezing;
    for (QGraphicsTextItem* text : texts) {
        const QRectF box = textBox(chart, *text);
        if (text->isVisible() && !liesClear(chart, box))
            leaving << text;
        if (box.width() > chart.plotArea().width())
            squeezing << text;
    }
    const QStringList names = namesOnOneLine(leaving, broken);
    return names.isEmpty() ? widestOnOneLine(chart, squeezing, broken) : names;
}

// The spokes' names show whole: all on one line at their size, else each
// name on one line where it fits and over two lines where it does not, else
// all over two lines, shrinking half a point at a time down to
// kSpokeLabelFloor. The polar layout makes room for each name as if it
// stood between two spokes, so that a long name on a side spoke ran under
// the legend or past the chart's edge; the short names keep their line
// beside it, where all the names stood over two lines with the one long
// name. The chart's geometry must be set.
void fitSpokeLabels(QChart& chart, const RadarSpec& radar, bool forPrinting)
{
    constexpr double kSpokeLabelFloor = 6;
    auto* polar = qobject_cast<QPolarChart*>(&chart);
    const QList<QAbstractAxis*> axes =
        polar ? polar->axes(QPolarChart::PolarOrientationAngular) : QList<QAbstractAxis*>();
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    if (!axis)
        return;
    auto fits = [&](const QStringList& overTwo, double size) {
        showLabels(*axis, spokeLabels(radar.spokes, overTwo));
        axis->setLabelsFont(fontOf({QString(), size}, forPrinting));
        chart.layout()->activate();
        return spokeLabelsFit(chart, radar.spokes);
    };
    // The names that do not fit on one line go over two, a round at a time,
    // as each round's names change the room the layout leaves the others. A
    // name too long for its line at a size stays over two lines at the
    // smaller sizes, where on one line it would mostly fit only as the
    // layout shrank the radar for it: two names of fifteen characters on the
    // side spokes stood on one line at 8.5 points beside a radar a third as
    // wide as the one they left over two lines at 7.5 points.
    QStringList broken;
    auto fitsBreakingWhereNeeded = [&](double size) {
        while (!fits(broken, size)) {
            const QStringList more = namesNotFitting(chart, radar.spokes, broken);
            if (more.isEmpty())
                return false;
            broken << more;
        }
        return true;
    };
    // At each size the names stand over two lines all together where
    // breaking only some does not fit: the text keeps the size it had before
    // names were broken one by one, which the short ones on one line would
    // otherwise have cost.
    for (double size = radar.spokeLabelPointSize; size >= kSpokeLabelFloor; size -= 0.5) {
        if (fitsBreakingWhereNeeded(size) || fits(radar.spokes, size))
            return;
    }
    // Where nothing fits, the names stand over two lines at the smallest
    // size, where they take the least room: at their full size on one line,
    // long names beside a wide legend left the plot no room, and the chart
    // showed its labels without the radar.
    fits(radar.spokes, kSpokeLabelFloor);
}

// The legend first, whose width the plot's room depends on, then the names
// of the spokes in the room left.
void fitTexts(QChart& chart, const RadarSpec& radar, bool forPrinting)
{
    fitLegend(chart, radar, forPrinting);
    fitSpokeLabels(chart, radar, forPrinting);
}

// The footer: a line of text centred under the plot, kept there as the chart
// is resized.
void addFooter(QChart& chart, const TextSpec& footer, bool forPrinting)
{
    if (footer.text.isEmpty())
        return;
    auto* item = new QGraphicsSimpleTextItem(footer.text, &chart);
    item->setFont(fontOf(footer, forPrinting));
    item->setBrush(footer.colour);
    const double height = item->boundingRect().height();
    QMargins margins = chart.margins();
    margins.setBottom(margins.bottom() + int(std::ceil(height)) + kFooterGap);
    chart.setMargins(margins);
    auto place = [&chart, item, height] {
        const QRectF bounds = chart.rect();
        item->setPos(bounds.center().x() - item->boundingRect().width() / 2, bounds.bottom() - height - kFooterGap);
    };
    QObject::connect(&chart, &QGraphicsWidget::geometryChanged, &chart, place);
    place();
}

// The chart view to screen readers: a chart, named by its window and
// described by its lines.
QAccessibleInterface* radarViewFactory(const QString& className, QObject* object)
{
    auto* view = qobject_cast<RadarView*>(object);
    return className == QLatin1String("chart::RadarView") && view ? new QAccessibleWidget(view, QAccessible::Chart)
                                                                  : nullptr;
}

} // namespace

constexpr int kSeriesColours = 10;

// Ten colours that stay apart for readers with red-green or blue-yellow
// colour blindness too (the Okabe-Ito colours without yellow, with wine,
// olive and indigo); the marker tells a series apart beyond them.
QColor seriesColour(int index)
{
    static const std::array<QColor, kSeriesColours> palette{
        QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73), QColor(0xCC, 0x79, 0xA7),
        QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9), QColor(0x00, 0x00, 0x00), QColor(0x88, 0x22, 0x55),
        QColor(0x99, 0x99, 0x33), QColor(0x33, 0x22, 0x88)};
    return palette.at(index % kSeriesColours);
}

// Past the tenth series the colours come round again, and each round takes
// the markers one shape further, so that no two series share both colour and
// marker (graph 1 draws up to fourteen).
MarkerShape seriesMarker(int index)
{
    return static_cast<MarkerShape>((index + index / kSeriesColours) % kMarkerShapes);
}

QImage markerImage(MarkerShape shape, const QColor& colour)
{
    constexpr int kSize = 24; // drawn large, scaled down to the marker size
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3));
    painter.setBrush(colour);
    const QRectF box(3, 3, kSize - 6, kSize - 6);
    const QPointF c = box.center();
    const double r = box.width() / 2;
    auto polygon = [&](int corners, double turn, double inner = 0) {
        QPolygonF points;
        const int steps = inner > 0 ? corners * 2 : corners;
        for (int i = 0; i < steps; ++i) {
            const double radius = inner > 0 && i % 2 ? inner : r;
            const double angle = turn + 2 * M_PI * i / steps;
            points << QPointF(c.x() + radius * std::sin(angle), c.y() - radius * std::cos(angle));
        }
        painter.drawPolygon(points);
    };
    switch (shape) {
    case MarkerShape::Circle:
        painter.drawEllipse(box);
        break;
    case MarkerShape::Square:
        painter.drawRect(box.adjusted(1, 1, -1, -1));
        break;
    case MarkerShape::TriangleUp:
        polygon(3, 0);
        break;
    case MarkerShape::Diamond:
        polygon(4, 0);
        break;
    case MarkerShape::TriangleDown:
        polygon(3, M_PI);
        break;
    case MarkerShape::Cross:
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
        break;
    case MarkerShape::Plus:
        painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        break;
    case MarkerShape::Star:
        polygon(5, 0, r * 0.45);
        break;
    case MarkerShape::HollowCircle:
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        break;
    case MarkerShape::HollowSquare:
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(2, 2, -2, -2));
        break;
    }
    return image;
}

QStringList labelsFromRows(const db::Recordset& rows, const QString& column)
{
    QStringList labels;
    const int col = rows.columnIndex(column);
    for (int r = 0; r < rows.recordCount(); ++r)
        labels.append(col < 0 ? QString() : rows.value(r, col).toString());
    return labels;
}

Series seriesFromRows(const db::Recordset& rows, const QString& column, const QString& name)
{
    Series series{name, {}, {}};
    const int col = rows.columnIndex(column);
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QVariant value = col < 0 ? QVariant() : rows.value(r, col);
        bool ok = false;
        const double number = value.toDouble(&ok);
        series.values.append(!value.isNull() && ok ? std::optional<double>(number) : std::nullopt);
    }
    return series;
}

QStringList radarLines(const RadarSpec& radar)
{
    QStringList lines;
    for (const TextSpec* text : {&radar.header, &radar.footer}) {
        if (!text->text.isEmpty())
            lines << text->text;
    }
    lines << QStringLiteral("目盛り %1～%2").arg(radar.axisMin).arg(axisTop(radar));
    for (const Series& series : radar.series) {
        QStringList points;
        for (int i = 0; i < radar.spokes.size(); ++i) {
            const std::optional<double> value = series.values.value(i);
            points << radar.spokes.at(i) + u' ' +
                          (value ? text::formatNumber(*value, QStringLiteral("0.00")) : QStringLiteral("なし"));
        }
        lines << series.name + u'：' + points.join(u'、') + u'。';
    }
    return lines;
}

double axisTop(const RadarSpec& radar)
{
    if (radar.axisMax)
        return *radar.axisMax;
    double top = radar.axisMin + 1;
    for (const Series& series : radar.series) {
        for (const auto& value : series.values) {
            if (value)
                top = std::max(top, std::ceil(*value));
        }
    }
    return top;
}

std::unique_ptr<QChart> buildRadar(const RadarSpec& radar, bool forPrinting)
{
    auto chart = std::make_unique<QPolarChart>();
    styleChart(*chart, radar, forPrinting);
    QCategoryAxis* spokes = spokeAxis(radar, forPrinting);
    QValueAxis* values = valueAxis(radar, forPrinting);
    chart->addAxis(spokes, QPolarChart::PolarOrientationAngular);
    chart->addAxis(values, QPolarChart::PolarOrientationRadial);
    auto add = [&](QLineSeries* line) {
        chart->addSeries(line);
        line->attachAxis(spokes);
        line->attachAxis(values);
    };
    // Each series' first line in series order, then the further lines of the
    // series broken by an empty value, which the legend does not name again.
    QVector<QVector<QList<QPointF>>> runs;
    for (int i = 0; i < radar.series.size(); ++i) {
        runs.append(runsOf(radar.series.at(i), radar.spokes.size()));
        add(lineOf(radar.series.at(i), i, runs.last().first()));
    }
    for (int i = 0; i < radar.series.size(); ++i) {
        for (int r = 1; r < runs.at(i).size(); ++r) {
            QLineSeries* line = lineOf(radar.series.at(i), i, runs.at(i).at(r));
            add(line);
            for (QLegendMarker* marker : chart->legend()->markers(line))
                marker->setVisible(false);
        }
    }
    addFooter(*chart, radar.footer, forPrinting);
    return chart;
}

void paintRadar(const RadarSpec& radar, QPainter& painter, const QRectF& target)
{
    const double scale = kLayoutDpi / painter.device()->logicalDpiX();
    const QSizeF layoutSize(target.width() * scale, target.height() * scale);
    QGraphicsScene scene;
    const bool printing = dynamic_cast<QPagedPaintDevice*>(painter.device()) != nullptr;
    std::unique_ptr<QChart> chart = buildRadar(radar, printing);
    QChart* shown = chart.release();
    scene.addItem(shown); // the scene owns the chart from here on
    shown->setGeometry(QRectF(QPointF(0, 0), layoutSize));
    fitTexts(*shown, radar, printing);
    painter.fillRect(target, radar.background);
    scene.render(&painter, target, QRectF(QPointF(0, 0), layoutSize), Qt::KeepAspectRatio);
}

QImage renderRadar(const RadarSpec& radar, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(kLayoutDpi / 0.0254));
    image.setDotsPerMeterY(int(kLayoutDpi / 0.0254));
    image.fill(radar.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintRadar(radar, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

report::Item radarItem(const QString& name, int left, int top, int width, int height, const RadarSpec& radar)
{
    return report::picture(name, left, top, width, height,
                           [radar](QPainter& painter, const QRectF& box) { paintRadar(radar, painter, box); });
}

void copyToClipboard(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

RadarView::RadarView(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    static const bool readable = (QAccessible::installFactory(radarViewFactory), true);
    Q_UNUSED(readable);
    clear();
}

void RadarView::draw(const RadarSpec& radar)
{
    m_spec = radar;
    replaceChart(buildRadar(radar).release());
    fitTexts(*chart(), m_spec, false);
    m_drawn = true;
    setAccessibleDescription(radarLines(radar).join(u'\n'));
}

void RadarView::clear()
{
    m_spec = RadarSpec{};
    auto* empty = new QChart;
    empty->legend()->hide();
    replaceChart(empty);
    m_drawn = false;
    setAccessibleDescription(QString());
}

// The view takes the new chart but only releases the old one.
void RadarView::replaceChart(QChart* next)
{
    QChart* previous = chart();
    setChart(next);
    delete previous;
}

void RadarView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    if (m_drawn)
        fitTexts(*chart(), m_spec, false);
}

QImage RadarView::image() const
{
    return renderRadar(m_spec, size());
}

} // namespace chart
