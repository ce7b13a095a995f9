#pragma once
// Report layouts: five banded sections (report header, page header, detail,
// page footer, report footer) holding labels, fields, lines and pictures
// placed in twips from the section's top left corner, printed on paper of a
// given size and orientation within the layout's margins. Pure data: a layout
// is built in code, adjusted for one showing and handed to a report::Document.

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

class QPainter;
class QRectF;

namespace report {

// An error of the report layer. description() is what a handler shows.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& description);
    QString description() const { return m_description; }

private:
    QString m_description;
};

inline constexpr int kTwipsPerPoint = 20;

// The faces the layouts name; they print with the installed Japanese faces
// of the same kind (gothic or mincho).
inline constexpr const char* kGothicFace = "ＭＳ Ｐゴシック";
inline constexpr const char* kMinchoFace = "ＭＳ 明朝";

struct FontSpec {
    QString family = QString::fromUtf8(kGothicFace);
    double pointSize = 9;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontSpec&) const = default;
};

enum class ItemKind { Label, Field, Line, Picture };

// Draws a picture into its box on the page, in the page's device units.
using PictureDraw = std::function<void(QPainter& painter, const QRectF& box)>;
enum class Align { Left, Centre, Right };

// One control of a section. Text prints on one line from the box's top,
// aligned within the box; a text too wide for it is set condensed, then
// smaller, and only what does not fit even then is cut, ending in "…".
struct Item {
    ItemKind kind = ItemKind::Label;
    QString name;                                 // unique within the layout
    int left = 0, top = 0, width = 0, height = 0; // twips
    QString caption;                              // Label: "%p" prints the page number, "%i" the title
    QString column;                               // Field: the column it prints, by name
    QString format;                               // Field: display format (see Format.h)
    Align align = Align::Left;
    std::optional<FontSpec> font; // the layout's font when unset
    QColor colour = Qt::black;    // text, line or border colour
    QColor background;            // fills the box when valid; transparent otherwise
    bool visible = true;
    // Field: a group's value that the rows after the group's first leave
    // NULL (an evaluatee's code and name over the lines of its ratings); a
    // page whose first row goes on with a group prints it there again.
    bool carried = false;
    PictureDraw draw; // Picture: paints the box's content

    Item& setFormat(const QString& f)
    {
        format = f;
        return *this;
    }
    Item& setAlign(Align a)
    {
        align = a;
        return *this;
    }
    Item& setFont(const FontSpec& f)
    {
        font = f;
        return *this;
    }
    Item& setColour(const QColor& c)
    {
        colour = c;
        return *this;
    }
    Item& setBackground(const QColor& c)
    {
        background = c;
        return *this;
    }
    Item& setVisible(bool v)
    {
        visible = v;
        return *this;
    }
    Item& setCarried()
    {
        carried = true;
        return *this;
    }
};

Item label(const QString& name, int left, int top, int width, int height, const QString& caption = {});
Item field(const QString& name, int left, int top, int width, int height, const QString& column = {});
// A line from (left, top) to (left + width, top + height): height 0 is a
// horizontal line, width 0 a vertical one.
Item line(const QString& name, int left, int top, int width, int height);
// A box whose content `draw` paints (a chart, an image), clipped to the box.
Item picture(const QString& name, int left, int top, int width, int height, PictureDraw draw);

enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

struct Section {
    int height = 0; // twips
    QVector<Item> items;

    Section& add(const Item& item)
    {
        items.append(item);
        return *this;
    }
};

// Margins in twips.
struct Margins {
    int left = 1440;
    int right = 1440;
    int top = 1440;
    int bottom = 720;
};

struct Layout {
    QString name;  // the layout's own name, e.g. "DataReportHData"
    QString title; // printed by "%i"; the caption of the preview window
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Margins margins;
    FontSpec font; // the report font
    std::array<Section, 5> sections;

    Section& section(SectionKind kind) { return sections[static_cast<int>(kind)]; }
    const Section& section(SectionKind kind) const { return sections[static_cast<int>(kind)]; }

    Item& item(const QString& name); // throws ReportError when absent
    const Item* findItem(const QString& name) const;

    // The printable height inside the margins, in twips.
    int contentHeight() const;
    QPageLayout pageLayout() const;
};

} // namespace report
