#include "platform/ui/Style.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <cmath>

namespace ui {

namespace {

// Where a frame's caption starts, in pixels from the frame's left edge.
constexpr int kCaptionIndent = 6;

// The selection of a list or grid that the keys do not go to.
const QColor kUnfocusedSelection(0xd0, 0xd0, 0xd0);

// Fusion draws a frame's caption above the frame and starts the frame below
// it, which takes a caption's height out of every frame; the forms place their
// controls from the frame's top edge and would cross the frame's line.
class FrameCaptionStyle : public QProxyStyle {
public:
    FrameCaptionStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control == CC_GroupBox && sub == SC_GroupBoxLabel && box && !box->text.isEmpty()) {
            // The advance of the whole caption: a closing bracket ("】") has
            // blank ink on its right that a bounding box leaves out.
            const QFontMetrics metrics = widget ? widget->fontMetrics() : option->fontMetrics;
            const int width = metrics.size(Qt::TextShowMnemonic, box->text).width() + 2;
            rect.setWidth(qMax(rect.width(), qMin(width, option->rect.right() - rect.left() + 1)));
            // Set in from the frame's corner, so the line shows on both sides.
            const int indent = qMin(kCaptionIndent - rect.left(), option->rect.right() - rect.right());
            if (indent > 0)
                rect.translate(indent, 0);
        }
        return rect;
    }

    // A label shows its text as typed: many show the company's own names
    // (a free master's, an employee's), which a label left to guess would
    // take for markup when they look like it ("<b></b>" shows nothing).
    // A label that is meant to hold markup says so.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
    }
    using QProxyStyle::polish;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || box->text.isEmpty() || (box->subControls & SC_GroupBoxCheckBox)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        drawCaptionOnFrame(*box, painter, widget);
    }

    // The selected rows of a list or grid without the keyboard are grey, as
    // the desktop shows them: the blue of the selection then marks the one
    // list the keys go to, which a list's own focus frame, drawn inside the
    // blue, does not.
    //
    // The list or grid the keys go to has its frame drawn in that blue too:
    // a chooser entered with nothing chosen has no current row whose focus
    // frame would show where the keys go.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ShapedFrame) {
            const bool keyboardView = qobject_cast<const QAbstractItemView*>(widget) && holdsKeyboard(widget);
            if (isViewportFrame(option, widget) && scaledByFraction(*painter)) {
                fillFrameBand(*option, painter, keyboardView);
                return;
            }
            if (keyboardView) {
                QProxyStyle::drawControl(element, option, painter, widget);
                painter->save();
                painter->setPen(option->palette.color(QPalette::Highlight));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
                return;
            }
        }
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (element != CE_ItemViewItem || !item || !(item->state & State_Selected) || holdsKeyboard(widget)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionViewItem unfocused(*item);
        unfocused.palette.setColor(QPalette::Highlight, kUnfocusedSelection);
        unfocused.palette.setColor(QPalette::HighlightedText, item->palette.color(QPalette::Text));
        QProxyStyle::drawControl(element, &unfocused, painter, widget);
    }

private:
    static bool holdsKeyboard(const QWidget* view)
    {
        const QWidget* focus = QApplication::focusWidget();
        return view && focus && (focus == view || view->isAncestorOf(focus));
    }

    // The frame of a list, grid or text box, which its viewport (the child
    // that shows its rows or text) stands inside.
    static bool isViewportFrame(const QStyleOption* option, const QWidget* widget)
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        return frame && frame->frameShape == QFrame::StyledPanel && qobject_cast<const QAbstractScrollArea*>(widget);
    }

    // A desktop scaled by a fraction (150 %) puts a logical pixel across one
    // and a half of the screen's: the viewport's edges, rounded outwards,
    // then cover the frame's one-pixel line on the sides where the list's
    // place falls between two of the screen's pixels, so a list showed
    // without its right and bottom edges, or its left and top ones. There
    // the frame fills its whole band, whose outer pixel no viewport covers,
    // in the shade of Fusion's own frame or, with the keyboard, in blue.
    static void fillFrameBand(const QStyleOption& option, QPainter* painter, bool keyboard)
    {
        const QColor colour = keyboard ? option.palette.color(QPalette::Highlight)
                                       : option.palette.window().color().darker(140).lighter(108);
        const QRect& r = option.rect;
        for (const QRect& band : {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
                                  QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())})
            painter->fillRect(band, colour);
    }

    static bool scaledByFraction(const QPainter& painter)
    {
        const qreal scale = painter.deviceTransform().m11();
        return !qFuzzyCompare(scale, std::round(scale));
    }

    void drawCaptionOnFrame(const QStyleOptionGroupBox& box, QPainter* painter, const QWidget* widget) const
    {
        const QRect caption = subControlRect(CC_GroupBox, &box, SC_GroupBoxLabel, widget);
        // Fusion's own group-box frame keeps a caption's height free above it,
        // so the frame is drawn here: a thin line in the shade Fusion uses.
        const QRect frame = box.rect.adjusted(0, caption.center().y(), -1, -1);
        painter->save();
        // The line stops on either side of the caption.
        painter->setClipRegion(QRegion(box.rect).subtracted(caption.adjusted(-2, 0, 2, 0)));
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(box.palette.window().color().darker(140));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
        painter->restore();
        proxy()->drawItemText(painter, caption, Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter, box.palette,
                              box.state & State_Enabled, box.text, QPalette::WindowText);
    }
};

// The light colours the forms were designed among (the toolkit's own where
// the desktop gives none): a light grey window, white fields, black text.
QPalette designedPalette()
{
    const struct {
        QPalette::ColorRole role;
        QColor colour;
        QColor disabled;
    } roles[] = {
        {QPalette::WindowText, QColor::fromRgb(0x000000), QColor::fromRgb(0xbebebe)},
        {QPalette::Button, QColor::fromRgb(0xefefef), QColor::fromRgb(0xefefef)},
        {QPalette::Light, QColor::fromRgb(0xffffff), QColor::fromRgb(0xffffff)},
        {QPalette::Midlight, QColor::fromRgb(0xcacaca), QColor::fromRgb(0xcacaca)},
        {QPalette::Dark, QColor::fromRgb(0x9f9f9f), QColor::fromRgb(0xbebebe)},
        {QPalette::Mid, QColor::fromRgb(0xb8b8b8), QColor::fromRgb(0xb8b8b8)},
        {QPalette::Text, QColor::fromRgb(0x000000), QColor::fromRgb(0xbebebe)},
        {QPalette::BrightText, QColor::fromRgb(0xffffff), QColor::fromRgb(0xffffff)},
        {QPalette::ButtonText, QColor::fromRgb(0x000000), QColor::fromRgb(0xbebebe)},
        {QPalette::Base, QColor::fromRgb(0xffffff), QColor::fromRgb(0xefefef)},
        {QPalette::Window, QColor::fromRgb(0xefefef), QColor::fromRgb(0xefefef)},
        {QPalette::Shadow, QColor::fromRgb(0x767676), QColor::fromRgb(0xb1b1b1)},
        {QPalette::Highlight, QColor::fromRgb(0x308cc6), QColor::fromRgb(0x919191)},
        {QPalette::HighlightedText, QColor::fromRgb(0xffffff), QColor::fromRgb(0xffffff)},
        {QPalette::Link, QColor::fromRgb(0x0000ff), QColor::fromRgb(0x0000ff)},
        {QPalette::LinkVisited, QColor::fromRgb(0xff00ff), QColor::fromRgb(0xff00ff)},
        {QPalette::AlternateBase, QColor::fromRgb(0xf7f7f7), QColor::fromRgb(0xf7f7f7)},
        {QPalette::ToolTipBase, QColor::fromRgb(0xffffdc), QColor::fromRgb(0xffffdc)},
        {QPalette::ToolTipText, QColor::fromRgb(0x000000), QColor::fromRgb(0x000000)},
        {QPalette::PlaceholderText, QColor(0, 0, 0, 128), QColor(0, 0, 0, 128)},
    };
    QPalette palette;
    for (const auto& [role, colour, disabled] : roles) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    return palette;
}

} // namespace

void installStyle(QApplication& app)
{
    app.setStyle(new FrameCaptionStyle);
    // The forms are drawn in colours of their own (a peach record bar, blue
    // hints, white menus) among these: a desktop in a dark colour scheme
    // would set the rest of them, their texts among them, in its own.
    app.setPalette(designedPalette());
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void fillBackground(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void greyField(QWidget* field, bool greyed)
{
    // The style's disabled text is as light as the grey itself.
    field->setStyleSheet(greyed ? QStringLiteral("background-color: rgb(192, 192, 192); color: rgb(64, 64, 64);")
                                : QString());
}

void fitCaptionToWidth(QWidget* widget)
{
    static const char* const kMadeFont = "madeFont";
    if (!widget->property(kMadeFont).isValid())
        widget->setProperty(kMadeFont, widget->font());
    QFont font = widget->property(kMadeFont).value<QFont>();
    widget->setFont(font);
    const double made = font.pointSizeF();
    if (made <= 0)
        return;
    for (int percent = 95; percent >= 50 && widget->sizeHint().width() > widget->width(); percent -= 5) {
        font.setPointSizeF(made * percent / 100);
        widget->setFont(font);
    }
}

} // namespace ui
