#include "platform/report/Render.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/Japanese.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace report {

namespace {

// Thin rules, as the layouts draw them.
constexpr double kRuleTwips = 10;
// Where the baseline of a line of text lies below its top, in ems: the ascent
// of the Japanese faces, so that text stands at the top of its box as laid out.
constexpr double kAscentEm = 0.88;

void checkFits(const Layout& layout, int height, const QString& what)
{
    if (height > layout.contentHeight() - layout.section(SectionKind::PageFooter).height)
        throw ReportError(QStringLiteral("%1がページに収まりません。(%2)").arg(what, layout.name));
}

QFont printFont(const FontSpec& wanted)
{
    QFont font = ui::japaneseFont(wanted.family, wanted.pointSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    return font;
}

// A text a little too wide for its box is set condensed, down to this share
// of its width, before anything of it is cut: the faces the program prints
// with set digits and Latin letters wider than the faces the layouts were
// measured for.
constexpr int kNarrowestStretch = 80;

void condenseToFit(QPainter& painter, const QString& text, double width)
{
    QFont font = painter.font();
    const double natural = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    if (natural <= width)
        return;
    for (int stretch = std::max(kNarrowestStretch, int(100 * width / natural)); stretch >= kNarrowestStretch; --stretch) {
        font.setStretch(stretch);
        if (QFontMetricsF(font, painter.device()).horizontalAdvance(text) <= width)
            break;
    }
    painter.setFont(font);
}

// The longest start of `text` whose width fits `width`.
QString fitting(const QString& text, const QFontMetricsF& metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    int fits = 0;
    for (int end = 1; end <= text.size(); ++end) {
        if (end < text.size() && text.at(end).isLowSurrogate())
            continue;
        if (metrics.horizontalAdvance(text.left(end)) > width)
            break;
        fits = end;
    }
    return text.left(fits);
}

class PagePainter {
public:
    PagePainter(QPainter& painter, const Document& document)
        : m_painter(painter)
        , m_document(document)
        , m_x(painter.device()->logicalDpiX() / ui::kTwipsPerInch)
        , m_y(painter.device()->logicalDpiY() / ui::kTwipsPerInch)
    {
    }

    void paint(const Band& band, int pageNumber)
    {
        for (const Item& item : m_document.layout().section(band.section).items) {
            if (!item.visible)
                continue;
            switch (item.kind) {
            case ItemKind::Label:
                paintText(item, band.top, m_document.labelText(item, pageNumber));
                break;
            case ItemKind::Field:
                paintText(item, band.top, m_document.fieldText(item, band.row));
                break;
            case ItemKind::Line:
                paintLine(item, band.top);
                break;
            case ItemKind::Box:
                paintBox(item, band.top);
                break;
            case ItemKind::Picture:
                paintPicture(item, band.top);
                break;
            }
        }
    }

private:
    QRectF boxOf(const Item& item, int bandTop) const
    {
        return QRectF(item.left * m_x, (bandTop + item.top) * m_y, item.width * m_x, item.height * m_y);
    }

    QPen rule(const Item& item) const
    {
        QPen pen(item.colour);
        pen.setWidthF(kRuleTwips * m_y);
        return pen;
    }

    void paintText(const Item& item, int bandTop, const QString& text)
    {
        const QRectF box = boxOf(item, bandTop);
        if (item.background.isValid())
            m_painter.fillRect(box, item.background);
        if (text.isEmpty())
            return;
        const QFont font = printFont(item.font.value_or(m_document.layout().font));
        m_painter.setFont(font);
        condenseToFit(m_painter, text, box.width());
        const QFontMetricsF metrics(m_painter.font(), m_painter.device());
        const QString shown = fitting(text, metrics, box.width());
        const double width = metrics.horizontalAdvance(shown);
        double x = box.left();
        if (item.align == Align::Centre)
            x += (box.width() - width) / 2;
        else if (item.align == Align::Right)
            x += box.width() - width;
        const double em = font.pointSizeF() * m_painter.device()->logicalDpiY() / 72.0;
        m_painter.save();
        m_painter.setClipRect(box);
        m_painter.setPen(item.colour);
        m_painter.drawText(QPointF(x, box.top() + kAscentEm * em), shown);
        m_painter.restore();
    }

    void paintLine(const Item& item, int bandTop)
    {
        const QRectF box = boxOf(item, bandTop);
        m_painter.setPen(rule(item));
        m_painter.drawLine(box.topLeft(), box.bottomRight());
    }

    void paintBox(const Item& item, int bandTop)
    {
        const QRectF box = boxOf(item, bandTop);
        if (item.background.isValid())
            m_painter.fillRect(box, item.background);
        m_painter.setPen(rule(item));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(box);
    }

    void paintPicture(const Item& item, int bandTop)
    {
        if (!item.draw)
            return;
        const QRectF box = boxOf(item, bandTop);
        m_painter.save();
        m_painter.setClipRect(box);
        item.draw(m_painter, box);
        m_painter.restore();
    }

    QPainter& m_painter;
    const Document& m_document;
    double m_x; // device units per twip
    double m_y;
};

void applyPage(const Layout& layout, QPagedPaintDevice& device)
{
    const QPageLayout page = layout.pageLayout();
    if (device.setPageLayout(page))
        return;
    // A printer whose hardware margins are wider than the layout's keeps its
    // own margins; the paper and its orientation still follow the layout.
    device.setPageSize(page.pageSize());
    device.setPageOrientation(page.orientation());
}

} // namespace

QVector<Page> paginate(const Layout& layout, int rowCount)
{
    const int reportHeader = layout.section(SectionKind::ReportHeader).height;
    const int pageHeader = layout.section(SectionKind::PageHeader).height;
    const int detail = layout.section(SectionKind::Detail).height;
    const int reportFooter = layout.section(SectionKind::ReportFooter).height;
    const int footerTop = layout.contentHeight() - layout.section(SectionKind::PageFooter).height;
    checkFits(layout, reportHeader + pageHeader, QStringLiteral("レポートヘッダーとページヘッダー"));
    checkFits(layout, pageHeader + detail, QStringLiteral("詳細セクション"));
    checkFits(layout, pageHeader + reportFooter, QStringLiteral("レポートフッター"));

    QVector<Page> pages;
    Page page;
    int y = 0;
    auto place = [&](SectionKind kind, int height, int row = -1) {
        page.append({kind, y, row});
        y += height;
    };
    auto nextPage = [&]() {
        page.append({SectionKind::PageFooter, footerTop, -1});
        pages.append(page);
        page.clear();
        y = 0;
        place(SectionKind::PageHeader, pageHeader);
    };

    place(SectionKind::ReportHeader, reportHeader);
    place(SectionKind::PageHeader, pageHeader);
    for (int row = 0; row < rowCount; ++row) {
        if (y + detail > footerTop)
            nextPage();
        place(SectionKind::Detail, detail, row);
    }
    if (y + reportFooter > footerTop)
        nextPage();
    place(SectionKind::ReportFooter, reportFooter);
    page.append({SectionKind::PageFooter, footerTop, -1});
    pages.append(page);
    return pages;
}

int render(const Document& document, QPagedPaintDevice& device)
{
    document.validate();
    const QVector<Page> pages = paginate(document.layout(), document.rows().recordCount());
    applyPage(document.layout(), device);

    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("印刷先を開けません。(%1)").arg(document.layout().name));
    PagePainter pagePainter(painter, document);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("改ページできません。(%1)").arg(document.layout().name));
        }
        for (const Band& band : pages[i])
            pagePainter.paint(band, i + 1);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("印刷を終了できません。(%1)").arg(document.layout().name));
    return pages.size();
}

} // namespace report
