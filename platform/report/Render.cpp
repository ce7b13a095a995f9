#include "platform/report/Render.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/Japanese.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <optional>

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

// How a text is set in a box's width: as it is when it fits, else condensed,
// and cut only when even the narrowest setting is too wide.
struct SetText {
    std::optional<QFont> condensed; // the font when it had to be condensed
    QString shown;
    double width = 0;
};

SetText setInWidth(const QString& text, double natural, const QFont& font, const QPaintDevice* device, double width)
{
    if (natural <= width)
        return {std::nullopt, text, natural};
    QFont narrow = font;
    for (int stretch = std::max(kNarrowestStretch, int(100 * width / natural)); stretch >= kNarrowestStretch;
         --stretch) {
        narrow.setStretch(stretch);
        const double condensed = QFontMetricsF(narrow, device).horizontalAdvance(text);
        if (condensed <= width)
            return {narrow, text, condensed};
    }
    const QFontMetricsF narrowest(narrow, device);
    const QString shown = fitting(text, narrowest, width);
    return {narrow, shown, narrowest.horizontalAdvance(shown)};
}

// Widths of texts remembered per font up to this many, then forgotten: the
// same texts (ratings, element names, headings) recur on every page.
constexpr int kRememberedWidths = 4096;

class PagePainter {
public:
    PagePainter(QPainter& painter, const Document& document, const PrintFonts& fonts)
        : m_painter(painter), m_document(document), m_fonts(fonts),
          m_x(painter.device()->logicalDpiX() / ui::kTwipsPerInch),
          m_y(painter.device()->logicalDpiY() / ui::kTwipsPerInch)
    {
        for (const QFont& font : fonts.fonts)
            m_metrics.append(QFontMetricsF(font, painter.device()));
        m_widths.resize(fonts.fonts.size());
    }

    void paint(const Page& page, int pageNumber)
    {
        for (const Band& band : page)
            paint(band, pageNumber);
    }

private:
    void paint(const Band& band, int pageNumber)
    {
        const QVector<Item>& items = m_document.layout().section(band.section).items;
        const QVector<int>& fonts = m_fonts.ofItem[static_cast<int>(band.section)];
        for (int i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (!item.visible)
                continue;
            switch (item.kind) {
            case ItemKind::Label:
                paintText(item, fonts[i], band.top, m_document.labelText(item, pageNumber));
                break;
            case ItemKind::Field:
                paintText(item, fonts[i], band.top, m_document.fieldText(item, band.row));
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

    void paintText(const Item& item, int fontIndex, int bandTop, const QString& text)
    {
        const QRectF box = boxOf(item, bandTop);
        if (item.background.isValid())
            m_painter.fillRect(box, item.background);
        if (text.isEmpty())
            return;
        const QFont& font = m_fonts.fonts[fontIndex];
        const SetText set = setInWidth(text, naturalWidth(fontIndex, text), font, m_painter.device(), box.width());
        useFont(set.condensed ? *set.condensed : font, set.condensed ? -1 : fontIndex);
        double x = box.left();
        if (item.align == Align::Centre)
            x += (box.width() - set.width) / 2;
        else if (item.align == Align::Right)
            x += box.width() - set.width;
        const double em = font.pointSizeF() * m_painter.device()->logicalDpiY() / 72.0;
        const QPointF baseline(x, box.top() + kAscentEm * em);
        const QFontMetricsF& metrics = m_metrics[fontIndex];
        // The text is set no wider than its box; when its line, from its
        // ascent to its descent, also lies inside the box's height (as in
        // nearly every layout), it needs no clip, which would cost the page a
        // saved state and a clip path for every text.
        const bool inside =
            baseline.y() - metrics.ascent() >= box.top() && baseline.y() + metrics.descent() <= box.bottom();
        if (!inside) {
            m_painter.save();
            m_painter.setClipRect(box);
        }
        m_painter.setPen(item.colour);
        m_painter.drawText(baseline, set.shown);
        if (!inside)
            m_painter.restore();
    }

    double naturalWidth(int fontIndex, const QString& text)
    {
        QHash<QString, double>& widths = m_widths[fontIndex];
        if (const auto found = widths.constFind(text); found != widths.cend())
            return *found;
        if (widths.size() >= kRememberedWidths)
            widths.clear();
        return widths[text] = m_metrics[fontIndex].horizontalAdvance(text);
    }

    // Setting the painter's font makes a font for its device each time: a
    // font already set (by its index; -1 for a condensed one) is kept.
    void useFont(const QFont& font, int index)
    {
        if (index >= 0 && index == m_fontSet)
            return;
        m_painter.setFont(font);
        m_fontSet = index;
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
    const PrintFonts& m_fonts;
    QVector<QFontMetricsF> m_metrics;         // of each font on the painter's device
    QVector<QHash<QString, double>> m_widths; // of texts measured, by font
    int m_fontSet = -1;                       // the font the painter has, by index
    double m_x;                               // device units per twip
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

// Finding the installed family of a font asks the font database, which is
// slow: each distinct font of the layout is resolved once, and its text
// items refer to it by its index.
PrintFonts::PrintFonts(const Layout& layout)
{
    QVector<FontSpec> specs;
    auto indexOf = [&](const FontSpec& wanted) {
        const qsizetype found = specs.indexOf(wanted);
        if (found >= 0)
            return int(found);
        specs.append(wanted);
        fonts.append(printFont(wanted));
        return int(fonts.size() - 1);
    };
    for (std::size_t s = 0; s < layout.sections.size(); ++s) {
        for (const Item& item : layout.sections[s].items) {
            const bool text = item.kind == ItemKind::Label || item.kind == ItemKind::Field;
            ofItem[s].append(text ? indexOf(item.font.value_or(layout.font)) : -1);
        }
    }
}

Pages::Pages(const Document& document) : m_document(document), m_fonts(document.layout())
{
    document.validate();
    m_pages = paginate(document.layout(), document.rows().recordCount());
}

void Pages::paint(QPainter& painter, int index) const
{
    PagePainter(painter, m_document, m_fonts).paint(m_pages.at(index), index + 1);
}

void Pages::paintAll(QPainter& painter, QPagedPaintDevice& device) const
{
    PagePainter pagePainter(painter, m_document, m_fonts);
    for (int i = 0; i < m_pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("改ページできません。(%1)").arg(m_document.layout().name));
        }
        pagePainter.paint(m_pages[i], i + 1);
    }
}

int render(const Pages& pages, QPagedPaintDevice& device)
{
    const Layout& layout = pages.document().layout();
    applyPage(layout, device);

    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("印刷先を開けません。(%1)").arg(layout.name));
    pages.paintAll(painter, device);
    if (!painter.end())
        throw ReportError(QStringLiteral("印刷を終了できません。(%1)").arg(layout.name));
    return pages.count();
}

} // namespace report
