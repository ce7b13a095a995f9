/*
 * Builds the items of a layout, finds them by name and turns the layout's twips into the page
 * geometry that printing needs. The factories return an item by value with the remaining settings
 * at their defaults; a caller may chain setters on it before Section::add copies it into a
 * section.
 */
#include "platform/report/Layout.h"

#include <QMarginsF>
#include <QSizeF>

namespace report {

ReportError::ReportError(const QString& description)
    : std::runtime_error(description.toStdString()), m_description(description)
{
}

namespace {

Item makeItem(ItemKind kind, const QString& name, int left, int top, int width, int height)
{
    Item item;
    item.kind = kind;
    item.name = name;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    return item;
}

double twipsToPoints(int twips)
{
    return double(twips) / kTwipsPerPoint;
}

} // namespace

Item label(const QString& name, int left, int top, int width, int height, const QString& caption)
{
    Item item = makeItem(ItemKind::Label, name, left, top, width, height);
    item.caption = caption;
    return item;
}

Item field(const QString& name, int left, int top, int width, int height, const QString& column)
{
    Item item = makeItem(ItemKind::Field, name, left, top, width, height);
    item.column = column;
    return item;
}

Item line(const QString& name, int left, int top, int width, int height)
{
    return makeItem(ItemKind::Line, name, left, top, width, height);
}

Item picture(const QString& name, int left, int top, int width, int height, PictureDraw draw)
{
    Item item = makeItem(ItemKind::Picture, name, left, top, width, height);
    item.draw = std::move(draw);
    return item;
}

// Returns the first match in section order. The pointer holds only until items are added to or
// removed from that section.
const Item* Layout::findItem(const QString& itemName) const
{
    for (const Section& s : sections) {
        for (const Item& item : s.items) {
            if (item.name == itemName)
                return &item;
        }
    }
    return nullptr;
}

Item& Layout::item(const QString& itemName)
{
    // Casting const away is sound here: this layout is not const, and the item found is its own.
    if (const Item* found = findItem(itemName))
        return const_cast<Item&>(*found);
    throw ReportError(QStringLiteral("コントロール「%1」がありません。(%2)").arg(itemName, name));
}

QPageLayout Layout::pageLayout() const
{
    const QMarginsF points(twipsToPoints(margins.left), twipsToPoints(margins.top), twipsToPoints(margins.right),
                           twipsToPoints(margins.bottom));
    QPageLayout page(QPageSize(paper), orientation, points, QPageLayout::Point);
    // In this mode the paint rectangle leaves out the margins, and the page view places a page's
    // content by it.
    page.setMode(QPageLayout::StandardMode);
    return page;
}

int Layout::contentHeight() const
{
    const QSizeF full = QPageSize(paper).size(QPageSize::Point);
    // Paper sizes are given upright, so a landscape page is as high as the paper is wide. With the
    // default margins, paper 842 points high leaves 16840 - 1440 - 720 = 14680 twips in portrait.
    const double height = orientation == QPageLayout::Portrait ? full.height() : full.width();
    return qRound(height * kTwipsPerPoint) - margins.top - margins.bottom;
}

} // namespace report
