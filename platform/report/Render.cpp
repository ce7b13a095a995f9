#include "platform/report/Render.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/Japanese.h"
#include "platform/ui/PdfFaces.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QVarLengthArray>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace report {

namespace {

// Thin rules, as the layouts draw them.
constexpr double kRuleTwips = 10;
// Where the baseline of a line of text lies below its top, in ems: the ascent
// of the Japanese faces, so that text stands at the top of its box as laid out.
constexpr double kAscentEm = 0.88;
// The distance between the baselines of a text broken over two lines, in ems
// of its size.
constexpr double kTwoLineSpacingEm = 1.1;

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

// A text still too wide at the narrowest stretch is set smaller, down to this
// share of its size, so that the page shows it whole: a master allows names
// longer than some columns hold, and a cut name can read as another (a
// relationship 「配偶者の祖父」 cut to 「配偶者の祖」). Only a text too
// long even then is cut, and ends in "…".
constexpr int kSmallestSize = 50;

// The longest start of `text` whose width fits `width`, ending after a whole
// character: a kana cut from its voiced mark reads as another (ﾀﾞ as ﾀ).
QString fitting(const QString& text, const QFontMetricsF& metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype fits = 0;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(text.left(end)) > width)
            break;
        fits = end;
    }
    return text.left(fits);
}

// Whether shaping sets the character as it stands, as wide as it is alone:
// not a half of a surrogate pair, a combining or enclosing mark, a format or
// control character, nor a letter of a script whose letters join or reorder.
bool setAlone(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return false;
    }
}

// What kerning may add to a text's width, at most, per character, in ems.
constexpr double kKerningAllowanceEm = 0.1;

// How a text is set in a box's width: as it is when it fits, else condensed
// (its stretch below 100), then smaller (its size below 100, in percent of
// the font's), then over two lines where the box is tall enough, and cut only
// when even that is too wide. The width is known only where it was measured.
struct SetText {
    int stretch = 100;
    QString shown;
    double width = 0;
    int size = 100;
    QString secondLine = QString(); // the rest of a text broken over two lines
    double secondWidth = 0;
};

// Widths of texts remembered per font up to this many, then forgotten: the
// same texts (ratings, element names, headings) recur on every page.
constexpr int kRememberedWidths = 4096;

// A font of the layout as the painter's device measures it.
struct Face {
    QFont font;
    QFontMetricsF metrics;
    double em;                            // device units
    QHash<QString, double> widths;        // of texts measured
    QHash<char16_t, double> letterWidths; // of characters measured alone

    Face(const QFont& f, const QPaintDevice* device)
        : font(f), metrics(f, device), em(f.pointSizeF() * device->logicalDpiY() / 72.0)
    {
    }
};

// The row of a page's first detail band (-1 on a page without one) and the
// row whose carried fields that band prints.
struct PageTop {
    int row = -1;
    int groupRow = -1;
};

PageTop pageTopOf(const Document& document, const Page& page)
{
    const auto detail =
        std::find_if(page.begin(), page.end(), [](const Band& band) { return band.section == SectionKind::Detail; });
    if (detail == page.end())
        return {};
    return {detail->row, document.groupRowAtPageTop(detail->row)};
}

// What a field prints in a band of a page that begins at `top`.
QString fieldTextOn(const Document& document, const Item& field, const Band& band, const PageTop& top)
{
    return document.fieldText(field, field.carried && band.row == top.row ? top.groupRow : band.row);
}

class PagePainter {
public:
    PagePainter(QPainter& painter, const Document& document, const PrintFonts& fonts)
        : m_painter(painter), m_document(document), m_fonts(fonts),
          m_x(painter.device()->logicalDpiX() / ui::kTwipsPerInch),
          m_y(painter.device()->logicalDpiY() / ui::kTwipsPerInch)
    {
        for (const QFont& font : fonts.fonts)
            m_faces.emplace_back(font, painter.device());
    }

    void paint(const Page& page, int pageNumber)
    {
        m_pageTop = pageTopOf(m_document, page);
        for (const Band& band : page)
            paint(band, pageNumber);
        drawColumnRules();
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
            if (item.kind != ItemKind::Line) {
                drawRules();
                keepClearOfColumnRules(item, fonts[i], band.top);
            }
            switch (item.kind) {
            case ItemKind::Line:
                addRule(item, band.top);
                break;
            case ItemKind::Label:
                paintText(item, fonts[i], band.top, m_document.labelText(item, pageNumber));
                break;
            case ItemKind::Field:
                paintText(item, fonts[i], band.top, fieldTextOn(m_document, item, band, m_pageTop));
                break;
            case ItemKind::Picture:
                paintPicture(item, band.top);
                break;
            }
        }
        drawRules();
    }

    QRectF boxOf(const Item& item, int bandTop) const
    {
        return QRectF(item.left * m_x, (bandTop + item.top) * m_y, item.width * m_x, item.height * m_y);
    }

    // Texts, rules and borders of one colour share one pen, as wide as a
    // rule (a text takes only the pen's colour): the page then changes its
    // pen only where the colour changes, not at every rule after a text.
    void usePen(const QColor& colour)
    {
        if (m_penSet && m_pen.color() == colour)
            return;
        m_pen = QPen(colour);
        m_pen.setWidthF(kRuleTwips * m_y);
        m_painter.setPen(m_pen);
        m_penSet = true;
    }

    void paintText(const Item& item, int fontIndex, int bandTop, const QString& text)
    {
        const QRectF box = boxOf(item, bandTop);
        if (item.background.isValid())
            m_painter.fillRect(box, item.background);
        if (text.isEmpty())
            return;
        Face& face = m_faces[fontIndex];
        const SetText set = item.align == Align::Left && surelyFits(face, text, box.width())
                                ? SetText{.shown = text}
                                : setInWidth(fontIndex, text, box);
        useFont(fontIndex, set.stretch, set.size);
        usePen(item.colour);
        if (!set.secondLine.isEmpty()) {
            paintTwoLines(item.align, box, condensedFace(fontIndex, set.stretch, set.size), set);
            return;
        }
        const QPointF baseline(lineLeft(item.align, box, set.width), box.top() + kAscentEm * face.em);
        paintLines(box, face.metrics, {{baseline, set.shown}});
    }

    void paintTwoLines(Align align, const QRectF& box, const Face& face, const SetText& set)
    {
        const double first = box.top() + kAscentEm * face.em;
        const double second = first + kTwoLineSpacingEm * face.em;
        paintLines(box, face.metrics,
                   {{QPointF(lineLeft(align, box, set.width), first), set.shown},
                    {QPointF(lineLeft(align, box, set.secondWidth), second), set.secondLine}});
    }

    static double lineLeft(Align align, const QRectF& box, double width)
    {
        if (align == Align::Centre)
            return box.left() + (box.width() - width) / 2;
        if (align == Align::Right)
            return box.left() + box.width() - width;
        return box.left();
    }

    // The lines are set no wider than their box; when they, from the first's
    // ascent to the last's descent, also lie inside the box's height (as in
    // nearly every layout), they need no clip, which would cost the page a
    // saved state and a clip path for every text.
    void paintLines(const QRectF& box, const QFontMetricsF& metrics,
                    std::initializer_list<std::pair<QPointF, QString>> lines)
    {
        const bool inside = lines.begin()->first.y() - metrics.ascent() >= box.top() &&
                            (lines.end() - 1)->first.y() + metrics.descent() <= box.bottom();
        if (!inside) {
            m_painter.save();
            m_painter.setClipRect(box);
        }
        for (const auto& [baseline, text] : lines)
            m_painter.drawText(baseline, text);
        if (!inside)
            m_painter.restore();
    }

    // Whether `text` fits `width` for certain, told from the widths of its
    // characters alone: measuring a text shapes it, which costs as much as
    // printing it, and a left-aligned text needs its width only to know
    // that it fits. The characters' widths add up to the text's but for
    // kerning, which the allowance covers; a text with a character that
    // shaping may join to another is measured.
    bool surelyFits(Face& face, const QString& text, double width)
    {
        const double allowance = kKerningAllowanceEm * face.em;
        double sum = 0;
        for (const QChar c : text) {
            if (!setAlone(c))
                return false;
            sum += letterWidth(face, c) + allowance;
            if (sum > width)
                return false;
        }
        return true;
    }

    double letterWidth(Face& face, QChar c)
    {
        if (const auto found = face.letterWidths.constFind(c.unicode()); found != face.letterWidths.cend())
            return *found;
        return face.letterWidths[c.unicode()] = face.metrics.horizontalAdvance(c);
    }

    double naturalWidth(Face& face, const QString& text)
    {
        if (const auto found = face.widths.constFind(text); found != face.widths.cend())
            return *found;
        if (face.widths.size() >= kRememberedWidths)
            face.widths.clear();
        return face.widths[text] = face.metrics.horizontalAdvance(text);
    }

    SetText setInWidth(int fontIndex, const QString& text, const QRectF& box)
    {
        const double width = box.width();
        const double natural = naturalWidth(m_faces[fontIndex], text);
        if (natural <= width)
            return {.shown = text, .width = natural};
        for (int stretch = std::max(kNarrowestStretch, int(100 * width / natural)); stretch >= kNarrowestStretch;
             --stretch) {
            const double condensed = condensedFace(fontIndex, stretch).metrics.horizontalAdvance(text);
            if (condensed <= width)
                return {.stretch = stretch, .shown = text, .width = condensed};
        }
        return setSmaller(fontIndex, text, box);
    }

    // Sets at the narrowest stretch a text too wide for it, at the largest
    // size that fits (a glyph's width follows its size, which rounding of
    // the device's font sizes may not quite), else over two lines, else cut
    // at the smallest.
    SetText setSmaller(int fontIndex, const QString& text, const QRectF& box)
    {
        const double width = box.width();
        const double narrowest = condensedFace(fontIndex, kNarrowestStretch).metrics.horizontalAdvance(text);
        for (int size = std::max(kSmallestSize, int(100 * width / narrowest)); size >= kSmallestSize; --size) {
            const double smaller = condensedFace(fontIndex, kNarrowestStretch, size).metrics.horizontalAdvance(text);
            if (smaller <= width)
                return {.stretch = kNarrowestStretch, .shown = text, .width = smaller, .size = size};
        }
        if (const std::optional<SetText> twoLines = setOnTwoLines(fontIndex, text, box))
            return *twoLines;
        // What is cut is marked: the reader of the page knows the text goes on.
        const QFontMetricsF& smallest = condensedFace(fontIndex, kNarrowestStretch, kSmallestSize).metrics;
        const QString mark = QStringLiteral("…");
        const QString shown = fitting(text, smallest, std::max(0.0, width - smallest.horizontalAdvance(mark))) + mark;
        return {.stretch = kNarrowestStretch,
                .shown = shown,
                .width = smallest.horizontalAdvance(shown),
                .size = kSmallestSize};
    }

    // A text too long for one line even at the smallest size, in a box tall
    // enough for two lines of it, is broken over two at the largest size at
    // which both fit: a word cut short can read as another (やや良い and
    // やや悪い both cut to 「や…」 in a one-character column).
    std::optional<SetText> setOnTwoLines(int fontIndex, const QString& text, const QRectF& box)
    {
        const int tallest = std::min(100, int(100 * box.height() / (2 * kTwoLineSpacingEm * m_faces[fontIndex].em)));
        for (int size = tallest; size >= kSmallestSize; --size) {
            const QFontMetricsF& metrics = condensedFace(fontIndex, kNarrowestStretch, size).metrics;
            const QString first = fitting(text, metrics, box.width());
            const QString second = text.mid(first.size());
            const double secondWidth = metrics.horizontalAdvance(second);
            if (!first.isEmpty() && secondWidth <= box.width())
                return SetText{.stretch = kNarrowestStretch,
                               .shown = first,
                               .width = metrics.horizontalAdvance(first),
                               .size = size,
                               .secondLine = second,
                               .secondWidth = secondWidth};
        }
        return std::nullopt;
    }

    Face& condensedFace(int fontIndex, int stretch, int size = 100)
    {
        const std::tuple<int, int, int> key(fontIndex, stretch, size);
        if (const auto found = m_condensed.find(key); found != m_condensed.end())
            return found->second;
        QFont narrow = m_faces[fontIndex].font;
        narrow.setStretch(stretch);
        if (size != 100)
            narrow.setPointSizeF(narrow.pointSizeF() * size / 100);
        return m_condensed.try_emplace(key, narrow, m_painter.device()).first->second;
    }

    // Setting the painter's font makes a font for its device each time: the
    // font already set (by its index, stretch and size) is kept.
    void useFont(int index, int stretch, int size)
    {
        if (index == m_fontSet && stretch == m_stretchSet && size == m_sizeSet)
            return;
        m_painter.setFont(stretch == 100 && size == 100 ? m_faces[index].font
                                                        : condensedFace(index, stretch, size).font);
        m_fontSet = index;
        m_stretchSet = stretch;
        m_sizeSet = size;
    }

    // A band's consecutive lines of one colour are drawn as one path, in
    // their order. A vertical rule waits, lengthened by the rules of the next
    // bands that continue it (a column's edge down the page), until an item
    // to be painted comes near it or the page ends: the page then draws each
    // column's edge once rather than once a row. Rules of one colour may be
    // drawn in any order; one that waits is drawn before anything it meets.
    void addRule(const Item& item, int bandTop)
    {
        const QRectF box = boxOf(item, bandTop);
        const QLineF line(box.topLeft(), box.bottomRight());
        if (item.width == 0 && item.height > 0) {
            addColumnRule(line, item.colour);
            return;
        }
        if (!m_rules.isEmpty() && item.colour != m_rulesColour)
            drawRules();
        m_rules.append(line);
        m_rulesColour = item.colour;
    }

    void addColumnRule(const QLineF& line, const QColor& colour)
    {
        if (!m_columnRules.isEmpty() && colour != m_columnColour)
            drawColumnRules();
        m_columnColour = colour;
        for (QLineF& waiting : m_columnRules) {
            if (waiting.p2() == line.p1()) {
                waiting.setP2(line.p2());
                return;
            }
        }
        m_columnRules.append(line);
    }

    void drawRules()
    {
        if (m_rules.isEmpty())
            return;
        if (m_rulesColour != m_columnColour)
            drawColumnRules();
        drawLines(m_rules, m_rulesColour);
    }

    // Draws the waiting rules before an item that may paint near them: one
    // that comes within a rule's width of the item's box, or for a text of
    // a quarter of an em about it (a glyph may reach a little beyond its
    // advance and its line).
    void keepClearOfColumnRules(const Item& item, int fontIndex, int bandTop)
    {
        if (m_columnRules.isEmpty())
            return;
        const double rule = kRuleTwips * m_y;
        const double margin = rule + (fontIndex >= 0 ? m_faces[fontIndex].em / 4 : 0);
        const QRectF near = boxOf(item, bandTop).adjusted(-margin, -margin, margin, margin);
        for (const QLineF& waiting : std::as_const(m_columnRules)) {
            // The rule's stroke, with its square ends.
            if (QRectF(waiting.p1(), waiting.p2())
                    .adjusted(-rule / 2, -rule / 2, rule / 2, rule / 2)
                    .intersects(near)) {
                drawColumnRules();
                return;
            }
        }
    }

    void drawColumnRules() { drawLines(m_columnRules, m_columnColour); }

    // Draws the lines that wait, in one path, and forgets them.
    void drawLines(QVarLengthArray<QLineF, 16>& lines, const QColor& colour)
    {
        if (lines.isEmpty())
            return;
        usePen(colour);
        m_painter.drawLines(lines.constData(), int(lines.size()));
        lines.clear();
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
    std::vector<Face> m_faces;                             // of each font, by index
    std::map<std::tuple<int, int, int>, Face> m_condensed; // by font index, stretch and size, made when needed
    PageTop m_pageTop;                                     // of the page being painted
    int m_fontSet = -1;                                    // the font the painter has, by index
    int m_stretchSet = 100;
    int m_sizeSet = 100;
    QPen m_pen; // the painter's, when m_penSet
    bool m_penSet = false;
    QVarLengthArray<QLineF, 16> m_rules; // drawn at the next other item or the band's end
    QColor m_rulesColour;
    QVarLengthArray<QLineF, 16> m_columnRules; // vertical rules that wait
    QColor m_columnColour;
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

// Made as printFont() made them, from the families it resolved: the font
// database is not asked again but for the copies of the faces, made once.
PrintFonts PrintFonts::forPrinting() const
{
    PrintFonts copy = *this;
    for (QFont& font : copy.fonts) {
        QFont own;
        own.setFamilies(ui::pdfFamilies(font.families()));
        own.setPointSizeF(font.pointSizeF());
        own.setBold(font.bold());
        own.setItalic(font.italic());
        font = own;
    }
    return copy;
}

Pages::Pages(const Document& document) : m_document(document), m_fonts(document.layout())
{
    document.validate();
    m_pages = paginate(document.layout(), document.rows().recordCount());
    for (const Section& section : document.layout().sections) {
        for (const Item& item : section.items)
            m_hasPictures = m_hasPictures || (item.kind == ItemKind::Picture && item.visible && item.draw);
    }
}

void Pages::paint(QPainter& painter, int index) const
{
    PagePainter(painter, m_document, m_fonts).paint(m_pages.at(index), index + 1);
}

namespace {

// A text that says nothing without its column: marks such as "*", "**" or
// "○", which a row prints under one heading of several.
bool isMark(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetterOrNumber(); });
}

// What a screen reader hears for an empty cell between values of its row,
// so that each value after it is heard in its own column.
const QString kEmptyCell = QStringLiteral("空欄");

// A text of a page as a screen reader reads it, where it stands (twips from
// the top of the margins) and the band it belongs to (its place in the page);
// or an empty cell of a row.
struct Placed {
    int top, bottom, left, right;
    QString text;
    int band = -1;
    bool mark = false;  // read with its column's heading
    bool empty = false; // a row's field without text

    int middle() const { return (left + right) / 2; }
    bool covers(int x) const { return left <= x && x <= right; }
};

// Two labels over the same column: they share at least three quarters of the
// wider one's width. A label over a group of columns ("上司" over "１ ２ ３")
// heads none of them alone.
bool sameColumn(const Placed& a, const Placed& b)
{
    const int shared = std::min(a.right, b.right) - std::max(a.left, b.left);
    return 4 * shared >= 3 * std::max(a.right - a.left, b.right - b.left);
}

// The heading of the column of a row's text: the header label over its middle
// nearest above it, with the labels of the same band stacked above that one
// over the same column, read top to bottom as one ("自" over "己" is "自己").
// Empty when no such label says more than a mark.
QString columnHeading(const QVector<Placed>& headings, const Placed& placed)
{
    const Placed* nearest = nullptr;
    for (const Placed& heading : headings) {
        if (heading.top < placed.top && heading.covers(placed.middle()) && (!nearest || heading.top > nearest->top))
            nearest = &heading;
    }
    if (!nearest || isMark(nearest->text))
        return {};
    QVector<const Placed*> stack;
    for (const Placed& heading : headings) {
        if (heading.band == nearest->band && heading.top <= nearest->top && sameColumn(heading, *nearest))
            stack.append(&heading);
    }
    std::stable_sort(stack.begin(), stack.end(), [](const Placed* a, const Placed* b) { return a->top < b->top; });
    QString joined;
    for (const Placed* heading : std::as_const(stack))
        joined += heading->text;
    return joined;
}

// A heading set out a letter at a time ("所 属 大", "氏　　名",
// "【　評　価　段　階　】") as a screen reader reads it well, as one word: the
// blanks beside a single letter go, one blank stays between two words
// ("【　上段：評価者　　下段：全員　】" is "【上段：評価者 下段：全員】").
QString spokenHeading(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    const auto single = [](const QString& word) { return word.toUcs4().size() == 1; };
    QString spoken;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0 && !single(words[i - 1]) && !single(words[i]))
            spoken += u' ';
        spoken += words[i];
    }
    return spoken;
}

// A line's texts left to right. An empty cell is read as kEmptyCell where a
// value of the line stands before it and the next value after it is no mark
// (a mark names its column itself); others, as at the end of a row or in the
// code column a row leaves empty under the one above, are left out.
QString readLine(QVector<Placed> line)
{
    std::stable_sort(line.begin(), line.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
    QStringList read;
    for (auto it = line.begin(); it != line.end(); ++it) {
        if (!it->empty) {
            read << it->text;
            continue;
        }
        const auto next = std::find_if(it, line.end(), [](const Placed& p) { return !p.empty; });
        if (!read.isEmpty() && next != line.end() && !next->mark)
            read << kEmptyCell;
    }
    return read.join(u' ');
}

// The texts and empty cells read as one line, and the height they stand over.
struct Line {
    QVector<Placed> items;
    int top = 0;
    int bottom = 0;

    // The band of every item, or -1 where the items belong to more than one.
    int band() const
    {
        const int first = items.front().band;
        const auto inFirst = [first](const Placed& p) { return p.band == first; };
        return std::all_of(items.begin(), items.end(), inFirst) ? first : -1;
    }

    // Whether no item of this line stands over or under an item of `other`.
    bool besides(const Line& other) const
    {
        return std::none_of(items.begin(), items.end(), [&other](const Placed& p) {
            return std::any_of(other.items.begin(), other.items.end(),
                               [&p](const Placed& o) { return p.left < o.right && o.left < p.right; });
        });
    }

    // Where the line's leftmost item begins.
    int left() const
    {
        const auto byLeft = [](const Placed& a, const Placed& b) { return a.left < b.left; };
        return std::min_element(items.begin(), items.end(), byLeft)->left;
    }
};

// Whether `line` stands between the lines above and below it in one band, from
// within the one's height into the other's, in columns of its own: a record's
// code and name set halfway down its two lines of dates and scores, or the
// marks beside an evaluator's two lines of figures.
bool standsBetween(const Line& above, const Line& line, const Line& below)
{
    const int band = line.band();
    return band >= 0 && above.band() == band && below.band() == band && line.top < above.bottom &&
           below.top < line.bottom && line.besides(above) && line.besides(below);
}

} // namespace

QStringList Pages::lines(int index) const
{
    QVector<Placed> texts;
    QVector<Placed> headings; // the header bands' texts, over the columns
    QVector<Placed> cells;    // the rows' empty cells
    const Page& page = m_pages.at(index);
    const PageTop top = pageTopOf(m_document, page);
    for (int b = 0; b < page.size(); ++b) {
        const Band& band = page.at(b);
        const bool header = band.section == SectionKind::PageHeader || band.section == SectionKind::ReportHeader;
        for (const Item& item : m_document.layout().section(band.section).items) {
            QString text;
            if (item.visible && item.kind == ItemKind::Label)
                text = m_document.labelText(item, index + 1);
            else if (item.visible && item.kind == ItemKind::Field)
                text = fieldTextOn(m_document, item, band, top);
            // Only the page header's labels are headings: a value keeps its
            // blanks, as between a family and a given name.
            text = band.section == SectionKind::PageHeader && item.kind == ItemKind::Label ? spokenHeading(text)
                                                                                           : text.trimmed();
            const bool emptyCell =
                text.isEmpty() && item.visible && item.kind == ItemKind::Field && band.section == SectionKind::Detail;
            const int top = band.top + item.top;
            const int right = item.left + item.width;
            if (emptyCell)
                cells.push_back({top, top + item.height, item.left, right, {}, b, false, true});
            if (text.isEmpty())
                continue;
            const Placed placed{top, top + item.height, item.left, right, text, b};
            texts.push_back(placed);
            if (header && item.kind == ItemKind::Label)
                headings.push_back(placed);
        }
    }
    // A row's mark is read with the heading of its column: "*" after the
    // scores did not tell under which of four headings it stood.
    for (Placed& placed : texts) {
        if (!isMark(placed.text))
            continue;
        placed.mark = true;
        const QString heading = columnHeading(headings, placed);
        if (!heading.isEmpty())
            placed.text = heading + u' ' + placed.text;
    }
    std::stable_sort(texts.begin(), texts.end(), [](const Placed& a, const Placed& b) { return a.top < b.top; });
    // The texts of one row stand at nearly the same height: within half a
    // line of the row's first. Its empty cells join it likewise.
    constexpr int kSameLine = 120;
    QVector<Line> rows;
    for (auto first = texts.begin(); first != texts.end();) {
        const int top = first->top;
        const auto sameLine = [top](const Placed& p) { return p.top >= top && p.top - top < kSameLine; };
        const auto end = std::find_if_not(first, texts.end(), sameLine);
        Line row{QVector<Placed>(first, end), top, top};
        std::copy_if(cells.begin(), cells.end(), std::back_inserter(row.items), sameLine);
        for (const Placed& p : std::as_const(row.items))
            row.bottom = std::max(row.bottom, p.bottom);
        rows << row;
        first = end;
    }
    // The texts of a line between two others that stand left of the line
    // above are read first on it, as in a record of one line: read after it,
    // a record's scores came before whose they were. Texts between them at
    // their right (marks) are read after the line above, in their place.
    QVector<QVector<Placed>> read;
    bool between = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVector<Placed> own = rows[i].items;
        between = !between && i > 0 && i + 1 < rows.size() && standsBetween(rows[i - 1], rows[i], rows[i + 1]);
        if (between) {
            const int start = rows[i - 1].left();
            const auto leftEnd =
                std::stable_partition(own.begin(), own.end(), [start](const Placed& p) { return p.right <= start; });
            read.last().append(QVector<Placed>(own.begin(), leftEnd));
            own.erase(own.begin(), leftEnd);
        }
        if (std::any_of(own.begin(), own.end(), [](const Placed& p) { return !p.empty; }))
            read << own;
    }
    QStringList lines;
    for (const QVector<Placed>& line : std::as_const(read))
        lines << readLine(line);
    return lines;
}

PageOrder Pages::everyPage() const
{
    return pageOrder(PageChoice(), count());
}

// The preview may paint its pages on the program's thread meanwhile: this
// painting uses fonts of its own, and reads the rows, which are safe to read
// from two threads at once.
void Pages::paintAll(QPainter& painter, QPagedPaintDevice& device, const PageOrder& order,
                     const PageProgress& progress) const
{
    const PrintFonts fonts = m_fonts.forPrinting();
    PagePainter pagePainter(painter, m_document, fonts);
    for (int i = 0; i < order.size(); ++i) {
        if (i > 0 && !device.newPage())
            throw ReportError(QStringLiteral("改ページできません。(%1)").arg(m_document.layout().name));
        const int index = order[i];
        pagePainter.paint(m_pages.at(index), index + 1);
        if (progress)
            progress(i + 1, int(order.size()));
    }
}

PageOrder pageOrder(const PageChoice& choice, int count)
{
    PageOrder copy;
    for (int page = 1; page <= count; ++page) {
        const bool inRange = choice.pages.isEmpty() || choice.pages.contains(page);
        const bool inSet = choice.set == PageSet::All || (page % 2 == 1) == (choice.set == PageSet::Odd);
        if (inRange && inSet)
            copy.append(page - 1);
    }
    if (choice.lastFirst)
        std::reverse(copy.begin(), copy.end());
    const int copies = std::max(choice.copies, 1);
    PageOrder order;
    if (choice.collate) {
        for (int c = 0; c < copies; ++c)
            order += copy;
        return order;
    }
    for (const int index : std::as_const(copy))
        order.insert(order.size(), copies, index);
    return order;
}

int render(const Pages& pages, const PageOrder& order, QPagedPaintDevice& device, const PageProgress& progress,
           const std::function<void()>& beforeEnding)
{
    const Layout& layout = pages.document().layout();
    applyPage(layout, device);

    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("印刷先を開けません。(%1)").arg(layout.name));
    try {
        pages.paintAll(painter, device, order, progress);
    } catch (...) {
        if (beforeEnding)
            beforeEnding();
        painter.end();
        throw;
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("印刷を終了できません。(%1)").arg(layout.name));
    return int(order.size());
}

} // namespace report
