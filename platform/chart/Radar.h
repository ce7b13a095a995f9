#pragma once
// Radar charts on Qt Charts: one spoke per item (an element, a group), one
// closed line per series, a value axis from a lower to an upper bound, a
// header above, a footer below and a legend beside. A chart is described by
// a plain RadarSpec; the same description is shown in a window, painted onto
// a printer or PDF page and rendered to an image (clipboard, workbooks).

#include "platform/report/Layout.h"

#include <QChartView>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class QChart;
class QPainter;
class QRectF;

namespace db {
class Recordset;
}

namespace chart {

// A text of the chart in the face the layouts name (printed with the
// installed Japanese face of its kind).
struct TextSpec {
    QString text;
    double pointSize = 9;
    bool bold = false;
    QColor colour = Qt::black;
    QString family = QString::fromUtf8(report::kGothicFace);
};

// One closed line: its legend text and one value per spoke; an empty value
// leaves that point out. An invalid colour takes the palette's colour of the
// series' position.
struct Series {
    QString name;
    QVector<std::optional<double>> values;
    QColor colour;
};

struct RadarSpec {
    TextSpec header;
    TextSpec footer;
    double legendPointSize = 9;
    double spokeLabelPointSize = 10;
    QColor background = Qt::white; // around the chart
    QColor chartArea = Qt::white;  // behind the axes and legend
    QColor plotArea;               // inside the spokes; none when invalid
    QColor legendBackground;       // none when invalid
    QStringList spokes;            // one label per spoke, clockwise from the top
    QVector<Series> series;
    double axisMin = 0;
    std::optional<double> axisMax; // the largest value (rounded up) when unset
};

// The colour the palette gives the series at `index`.
QColor seriesColour(int index);

// The point marker of each series, so that series are told apart by shape as
// well as by colour.
enum class MarkerShape {
    Circle,
    Square,
    TriangleUp,
    Diamond,
    TriangleDown,
    Cross,
    Plus,
    Star,
    HollowCircle,
    HollowSquare
};
constexpr int kMarkerShapes = 10;
MarkerShape seriesMarker(int index);
// The marker drawn in the colour, as the series' points and legend show it.
QImage markerImage(MarkerShape shape, const QColor& colour);

// Spoke labels from a text column of the rows, in row order.
QStringList labelsFromRows(const db::Recordset& rows, const QString& column);
// A series from a numeric column of the rows, in row order; NULL and empty
// text give empty values.
Series seriesFromRows(const db::Recordset& rows, const QString& column, const QString& name);

// The upper bound the value axis takes for the radar.
double axisTop(const RadarSpec& radar);

// The chart in words, as screen readers read it: the header, the footer, the
// range of the value axis, then a line for each series: its legend text and
// each spoke's label with the series' value there to two decimals, rounded
// as the graph's workbook shows it ("なし" where it has none).
QStringList radarLines(const RadarSpec& radar);

// A new chart of the radar; the caller owns it. A chart for a printer or a
// PDF sets its text in the faces whose text a PDF reads back as drawn
// (ui::pdfFamilies).
std::unique_ptr<QChart> buildRadar(const RadarSpec& radar, bool forPrinting = false);

// Paints the chart into `target` (device units of the painter's device): a
// window, an image, a printer or PDF page.
void paintRadar(const RadarSpec& radar, QPainter& painter, const QRectF& target);
// The chart as an image of `size` pixels on the radar's background.
QImage renderRadar(const RadarSpec& radar, const QSize& size);
// A report item that prints the chart in its box.
report::Item radarItem(const QString& name, int left, int top, int width, int height, const RadarSpec& radar);
// Leaves the image on the clipboard.
void copyToClipboard(const QImage& image);

// The chart as a window shows it. Empty (nothing drawn) until draw(). To
// screen readers it is a chart described by the lines of the chart drawn.
class RadarView : public QChartView {
    Q_OBJECT
public:
    explicit RadarView(QWidget* parent = nullptr);

    // Replaces whatever was drawn before by the radar's chart.
    void draw(const RadarSpec& radar);
    // Removes the chart: the view is empty again.
    void clear();
    bool isDrawn() const { return m_drawn; }
    const RadarSpec& radar() const { return m_spec; }
    // The drawn chart at the view's size.
    QImage image() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void replaceChart(QChart* next);

    RadarSpec m_spec;
    bool m_drawn = false;
};

} // namespace chart
