#include "platform/report/PageView.h"

#include "platform/report/Render.h"
#include "platform/ui/ReadOnlyText.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace report {

namespace {

// Pixels of grey around and between the sheets, and the width of a sheet's shadow.
constexpr int kGap = 10;
constexpr int kShadow = 3;
constexpr double kZoomStep = 1.1;
// The zoom stays between a tenth and ten times the paper's size: beyond, the
// pages of a long report would no longer fit the scroll bar's range.
constexpr double kSmallestZoom = 0.1;
constexpr double kLargestZoom = 10;
constexpr int kLineStep = 20;
// The resolution the pages are painted at before they are scaled to the
// screen: that of the saved PDF, so that text is measured (condensed, cut)
// exactly as on paper.
constexpr double kPaperDpi = 1200;
constexpr double kPointsPerInch = 72;
constexpr double kInchesPerMetre = 1 / 0.0254;

// Qt's raster painter hands a fill of more than 95 lines out to the threads
// of its pool, whose waking costs far more than the fill of a narrow
// scroll bar: the pages' vertical scroll bar, painted whole, took longer than
// the page beside it. This style paints it in bands of fewer lines, each on
// an image of its own, which come out pixel for pixel as the bar painted
// whole: the bar's groove covers its whole rectangle before anything else is
// painted, so a band does not depend on what lies under it.
class BandedScrollBarStyle : public QProxyStyle {
public:
    BandedScrollBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control != CC_ScrollBar || !paintsInBands(*option, *painter)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect bar = option->rect;
        for (int top = bar.top(); top <= bar.bottom(); top += kBandLines) {
            QImage band(bar.width(), std::min(kBandLines, bar.bottom() + 1 - top), QImage::Format_ARGB32_Premultiplied);
            band.fill(Qt::transparent);
            QPainter bandPainter(&band);
            bandPainter.translate(-bar.left(), -top);
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
            bandPainter.end();
            painter->drawImage(QPoint(bar.left(), top), band);
        }
    }

private:
    // The raster painter keeps a fill of this many lines in its own thread.
    static constexpr int kBandLines = 95;

    // Only where a band lands on the very pixels it was painted for: a
    // plain painter at the screen's own resolution.
    static bool paintsInBands(const QStyleOptionComplex& option, const QPainter& painter)
    {
        return option.rect.height() > kBandLines && painter.device()->devicePixelRatio() == 1 &&
               painter.transform().type() <= QTransform::TxTranslate && painter.opacity() == 1 &&
               painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    }
};

// The memory the sheets are painted in before they are drawn on the screen,
// kept from paint to paint and from window to window (the program's thread
// alone paints them) at the largest size asked for: memory just allocated
// costs more to fill than the painting of a short list's page.
QImage sheetImage(const QSize& size)
{
    static QImage memory;
    if (memory.width() < size.width() || memory.height() < size.height())
        memory = QImage(size.expandedTo(memory.size()), QImage::Format_ARGB32_Premultiplied);
    return QImage(memory.bits(), size.width(), size.height(), memory.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied);
}

QStyle* bandedScrollBarStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new BandedScrollBarStyle;
        style->setParent(qApp);
    }
    return style;
}

// The page view to screen readers: named as every widget (by the preview,
// with report, page and zoom) and holding the text of the page shown, which
// a reader reads aloud or reviews line by line. The text cannot be edited
// or selected; its caret is the view's, which Up and Down move line by line.
class PageViewAccessible : public ui::ReadOnlyText {
public:
    explicit PageViewAccessible(PageView* view) : ReadOnlyText(view, QAccessible::Document) {}

    int cursorPosition() const override { return view()->caretPosition(); }
    void setCursorPosition(int position) override { view()->setCaretPosition(position); }

protected:
    QString readText() const override { return view()->pageText(); }

private:
    PageView* view() const { return static_cast<PageView*>(widget()); }
};

// Where the line that holds `offset` starts in `text`.
int lineStart(const QString& text, int offset)
{
    return offset <= 0 ? 0 : int(text.lastIndexOf(u'\n', offset - 1)) + 1;
}

QAccessibleInterface* pageViewFactory(const QString& className, QObject* object)
{
    auto* view = qobject_cast<PageView*>(object);
    return className == QLatin1String("report::PageView") && view ? new PageViewAccessible(view) : nullptr;
}

} // namespace

PageView::PageView(const Pages& pages, QWidget* parent)
    : QAbstractScrollArea(parent), m_pages(pages), m_paper(pages.document().layout().pageLayout())
{
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setStyle(bandedScrollBarStyle());
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setSingleStep(kLineStep);
    static const bool readable = (QAccessible::installFactory(pageViewFactory), true);
    Q_UNUSED(readable);
}

QString PageView::pageText() const
{
    if (m_textPage != m_current) {
        m_text = m_pages.lines(m_current - 1).join(u'\n');
        m_textPage = m_current;
    }
    return m_text;
}

int PageView::pageCount() const
{
    return m_pages.count();
}

void PageView::setCurrentPage(int page)
{
    if (page < 1 || page > pageCount())
        return;
    scrollTo(sheetTop(page - 1) - kGap);
    showPage(page, false);
}

void PageView::setCaretPosition(int position)
{
    m_caret = std::clamp(position, 0, int(pageText().size()));
}

// The page becomes the current one with the caret on its first line, or on
// its last: the preview shows the position, then screen readers hear of the
// caret.
void PageView::showPage(int page, bool atLastLine)
{
    m_current = page;
    m_caret = atLastLine ? lastLineStart() : 0;
    emit positionChanged();
    moveCaret(m_caret);
}

int PageView::lastLineStart() const
{
    const QString text = pageText();
    return lineStart(text, int(text.size()));
}

// Tells screen readers where the caret went; they read the line it is on.
void PageView::moveCaret(int position)
{
    m_caret = position;
    QAccessibleTextCursorEvent event(this, position);
    QAccessible::updateAccessibility(&event);
}

void PageView::zoomIn()
{
    m_fitsWidth = false;
    setZoom(m_zoom * kZoomStep);
}

void PageView::zoomOut()
{
    m_fitsWidth = false;
    setZoom(m_zoom / kZoomStep);
}

// The current page keeps its place: the view shows the same part of it
// (in proportion) at its top after the change.
void PageView::setZoom(double zoom)
{
    const int pitch = sheetSize().height() + kGap;
    const double within = double(verticalScrollBar()->value() - sheetTop(m_current - 1) + kGap) / pitch;
    m_zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    updateScrollRange();
    scrollTo(sheetTop(m_current - 1) - kGap + qRound(within * (sheetSize().height() + kGap)));
    viewport()->update();
    emit positionChanged();
}

void PageView::fitWidth()
{
    const double paperPixels = m_paper.fullRectPoints().width() * logicalDpiX() / kPointsPerInch;
    const int room = viewport()->width() - 2 * kGap - kShadow;
    if (paperPixels > 0 && room > 0)
        setZoom(room / paperPixels);
}

QSize PageView::sheetSize() const
{
    const QSizeF points = m_paper.fullRectPoints().size();
    const double pixelsPerPoint = m_zoom * logicalDpiX() / kPointsPerInch;
    return QSize(std::max(1, qRound(points.width() * pixelsPerPoint)),
                 std::max(1, qRound(points.height() * pixelsPerPoint)));
}

int PageView::sheetTop(int index) const
{
    return kGap + index * (sheetSize().height() + kGap);
}

int PageView::contentWidth() const
{
    return sheetSize().width() + 2 * kGap + kShadow;
}

// Sheets narrower than the view stand in its middle.
QRect PageView::sheetRect(int index) const
{
    const int room = viewport()->width() - contentWidth();
    const int left = room > 0 ? room / 2 : -horizontalScrollBar()->value();
    return QRect(QPoint(left + kGap, sheetTop(index) - verticalScrollBar()->value()), sheetSize());
}

void PageView::updateScrollRange()
{
    const QSize view = viewport()->size();
    const qint64 height = qint64(sheetTop(pageCount())) + kShadow;
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - view.height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
}

void PageView::scrollTo(int value)
{
    m_scrolling = true;
    verticalScrollBar()->setValue(value);
    m_scrolling = false;
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_fitsWidth)
        fitWidth();
    else
        updateScrollRange();
}

void PageView::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
    // The focus mark stays at the view's edge: where it was scrolled to and
    // where it belongs are painted again.
    if (hasFocus()) {
        const QRegion mark = QRegion(viewport()->rect()).subtracted(viewport()->rect().adjusted(4, 4, -4, -4));
        viewport()->update(mark.united(mark.translated(dx, dy)));
    }
    if (!m_scrolling)
        followScrolling();
}

// After the user scrolled: the current page is the one that fills most of
// the view (the first of equals).
void PageView::followScrolling()
{
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const int pitch = sheetSize().height() + kGap;
    int best = m_current;
    int bestShown = -1;
    for (int index = std::max(0, (top - kGap) / pitch); index < pageCount() && sheetTop(index) < bottom; ++index) {
        const int shown = std::min(bottom, sheetTop(index) + sheetSize().height()) - std::max(top, sheetTop(index));
        if (shown > bestShown) {
            bestShown = shown;
            best = index + 1;
        }
    }
    if (best != m_current)
        showPage(best, false);
}

// Each pixel is filled once: the grey only around the sheets and their
// shadows, a shadow only where its sheet does not cover it (a sheet's image is
// opaque). Filling the grey and the shadow under the whole sheet first wrote
// each of its pixels twice before its image covered them.
void PageView::paintEvent(QPaintEvent* event)
{
    QPainter screen(viewport());
    const QRect exposed = event->rect();
    QRegion grey(exposed);
    const int pitch = sheetSize().height() + kGap;
    const int top = verticalScrollBar()->value() + exposed.top();
    for (int index = std::max(0, (top - kGap) / pitch); index < pageCount(); ++index) {
        const QRect sheet = sheetRect(index);
        if (sheet.top() > exposed.bottom())
            break;
        const QRect shadow = sheet.translated(kShadow, kShadow);
        grey -= QRegion(sheet).united(shadow);
        for (const QRect& part : QRegion(shadow & exposed).subtracted(sheet))
            screen.fillRect(part, Qt::darkGray);
        const QRect shown = sheet & exposed;
        if (!shown.isEmpty())
            paintSheet(screen, index, sheet, shown);
    }
    for (const QRect& part : grey)
        screen.fillRect(part, Qt::gray);
    if (hasFocus())
        paintFocusMark(screen);
}

// The view's edge drawn in the highlight colour while it has the focus, as a
// focused text box's frame is, so that a keyboard user sees where the focus
// is; the page itself is not tinted.
void PageView::paintFocusMark(QPainter& screen) const
{
    screen.save();
    screen.setPen(QPen(palette().color(QPalette::Highlight), 2));
    screen.setBrush(Qt::NoBrush);
    screen.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    screen.restore();
}

void PageView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void PageView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Up and Down scroll a step as a scroll area does and move the caret to the
// previous or the next line of the page's text, from the first line of a
// page to the last of the page before it and on from the last to the next;
// Ctrl+Home and Ctrl+End move it to the first and the last line of the page,
// showing that part of the page, as they go to the start and the end of a
// text (where screen readers read the line). Home and End go to the first
// and the last page; the page keys scroll.
void PageView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (plain && event->key() == Qt::Key_Down)
        caretToNextLine();
    else if (plain && event->key() == Qt::Key_Up)
        caretToPreviousLine();
    else if (ctrl && event->key() == Qt::Key_Home)
        caretToFirstLine();
    else if (ctrl && event->key() == Qt::Key_End)
        caretToLastLine();
    else if (plain && event->key() == Qt::Key_Home)
        setCurrentPage(1);
    else if (plain && event->key() == Qt::Key_End)
        setCurrentPage(pageCount());
    else
        QAbstractScrollArea::keyPressEvent(event);
}

// A step of the arrows that keeps the current page: the caret walks through
// its lines whichever page the step brings into sight.
void PageView::scrollLine(QAbstractSlider::SliderAction step)
{
    m_scrolling = true;
    verticalScrollBar()->triggerAction(step);
    m_scrolling = false;
}

// On from the last line to the first of the next page, which is brought into
// sight if the steps left it out.
void PageView::caretToNextLine()
{
    scrollLine(QAbstractSlider::SliderSingleStepAdd);
    const qsizetype end = pageText().indexOf(u'\n', m_caret);
    if (end >= 0) {
        moveCaret(int(end) + 1);
    } else if (m_current < pageCount()) {
        if (sheetRect(m_current).top() >= viewport()->height())
            scrollTo(sheetTop(m_current) - kGap);
        showPage(m_current + 1, false);
    }
}

// Back from the first line to the last of the page before, brought into
// sight if the steps left it out.
void PageView::caretToPreviousLine()
{
    scrollLine(QAbstractSlider::SliderSingleStepSub);
    const QString text = pageText();
    const int start = lineStart(text, m_caret);
    if (start > 0) {
        moveCaret(lineStart(text, start - 1));
    } else if (m_current > 1) {
        const int previous = m_current - 1;
        if (sheetRect(previous - 1).bottom() < 0)
            scrollTo(sheetTop(previous - 1) + sheetSize().height() + kGap - viewport()->height());
        showPage(previous, true);
    }
}

void PageView::caretToFirstLine()
{
    scrollTo(sheetTop(m_current - 1) - kGap);
    moveCaret(0);
}

void PageView::caretToLastLine()
{
    scrollTo(sheetTop(m_current - 1) + sheetSize().height() + kGap - viewport()->height());
    moveCaret(lastLineStart());
}

// Paints the part `exposed` of the sheet of page `index`: the page is painted
// at the paper's resolution, scaled down to the screen.
void PageView::paintSheet(QPainter& screen, int index, const QRect& sheet, const QRect& exposed) const
{
    const qreal ratio = devicePixelRatioF();
    QImage image = sheetImage(exposed.size() * ratio);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(qRound(kPaperDpi * kInchesPerMetre));
    image.setDotsPerMeterY(qRound(kPaperDpi * kInchesPerMetre));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(sheet.topLeft() - exposed.topLeft());
    const double scale = double(sheet.width()) / (m_paper.fullRectPoints().width() * kPaperDpi / kPointsPerInch);
    painter.scale(scale, scale);
    const QRectF margins = m_paper.paintRectPoints();
    painter.translate(margins.left() * kPaperDpi / kPointsPerInch, margins.top() * kPaperDpi / kPointsPerInch);
    m_pages.paint(painter, index);
    painter.end();
    screen.drawImage(exposed.topLeft(), image);
}

} // namespace report
