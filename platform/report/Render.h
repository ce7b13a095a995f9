#pragma once
// Printing a report document onto pages: the report header once at the top
// of the first page, the page header at the top of every page, one detail
// band per row in the rows' order (a band that does not fit above the page
// footer starts the next page), the page footer at the foot of every page and
// the report footer after the last band. No rows still give one page. A page
// whose first row goes on with a group of rows above it prints the group's
// carried fields there again (Item::carried).

#include "platform/report/Document.h"

#include <QFont>
#include <QPageRanges>
#include <QPagedPaintDevice>

#include <array>
#include <functional>

class QPainter;

namespace report {

// A section printed at `top` twips below the top margin; `row` is the
// printed row for a detail band, -1 otherwise.
struct Band {
    SectionKind section;
    int top = 0;
    int row = -1;
};

using Page = QVector<Band>;

// The pages of a layout for a number of rows. Throws ReportError when the
// bands cannot fit on a page.
QVector<Page> paginate(const Layout& layout, int rowCount);

// The fonts a layout's text items print with: each distinct font once, and
// for each item (by section and its place in the section) the index of its
// font, -1 for an item without text.
struct PrintFonts {
    explicit PrintFonts(const Layout& layout);
    // The same fonts for a printer or a PDF, made anew, sharing nothing with
    // these: a font keeps the engine it was last drawn with for its thread,
    // so a painter on another thread than these fonts' needs fonts of its
    // own. Each is set in the copy of its face that a PDF's text reads back
    // from as drawn (ui::pdfFamilies), with the same glyphs and metrics.
    PrintFonts forPrinting() const;

    QVector<QFont> fonts;
    std::array<QVector<int>, 5> ofItem;
};

// Told after each page painted: the pages painted so far and their number.
using PageProgress = std::function<void(int painted, int count)>;

// The pages to print, each by its index (from 0), in the order they print; a
// page comes again for each copy the printer does not make itself.
using PageOrder = QVector<int>;

// Which of the pages chosen print, by their page number.
enum class PageSet { All, Odd, Even };

// What the user chose to print of a document's pages: the pages of `pages`
// (from 1; when empty, every page) that `set` takes, each copy whole before
// the next when `collate` (1 2 1 2, else 1 1 2 2), and the last page first
// when `lastFirst`.
struct PageChoice {
    QPageRanges pages;
    PageSet set = PageSet::All;
    int copies = 1;
    bool collate = true;
    bool lastFirst = false;
};

// The order in which a document of `count` pages prints the choice: pages
// outside the document are left out.
PageOrder pageOrder(const PageChoice& choice, int count);

// A document laid out once, without painting anything: where each page
// breaks, and the font of every text item, each font resolved once for the
// whole document rather than once per printed text. Any page can then be
// painted on its own, in any order, as often as it is looked at. The
// document must outlive it unchanged.
class Pages {
public:
    // Throws ReportError when a visible field is unbound or the bands do not
    // fit a page.
    explicit Pages(const Document& document);

    const Document& document() const { return m_document; }
    int count() const { return m_pages.size(); }
    // Every page once, first to last.
    PageOrder everyPage() const;

    // Whether the pages may be painted on another thread than the program's
    // (printed or saved in a worker while the preview stays painted): not
    // with a picture, which may draw with what only the program's thread may
    // use (a chart's graphics scene).
    bool paintOnAnyThread() const { return !m_hasPictures; }

    // Paints page `index` (from 0) on the program's thread with a painter
    // whose origin is the top left corner of the layout's margins and whose
    // units are the pixels of its device: its resolution sets the size of a
    // twip and of a point.
    void paint(QPainter& painter, int index) const;
    // The texts page `index` (from 0) prints, a line for each height they
    // stand at, top to bottom, each line's texts left to right (a record's
    // first columns set between its two lines, its code and name, read first
    // on the upper one): the page as a screen reader reads it.
    QStringList lines(int index) const;
    // Paints the pages of `order` one after the other on the painter's paged
    // device, a new page after each, on the calling thread, telling
    // `progress` of each page; throws ReportError when the device cannot
    // start one.
    void paintAll(QPainter& painter, QPagedPaintDevice& device, const PageOrder& order,
                  const PageProgress& progress = {}) const;

private:
    const Document& m_document;
    PrintFonts m_fonts; // the program's thread's
    QVector<Page> m_pages;
    bool m_hasPictures = false;
};

// Sets the device to the layout's paper, orientation and margins and paints
// the pages of `order`, one after the other. Returns the number of pages
// painted; throws ReportError when the device cannot be painted on. Where
// painting fails after it began, `beforeEnding` is called before the painter
// ends, which hands a printer's pages over as they stand, and the failure is
// thrown on.
int render(const Pages& pages, const PageOrder& order, QPagedPaintDevice& device, const PageProgress& progress = {},
           const std::function<void()>& beforeEnding = {});

} // namespace report
