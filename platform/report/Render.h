#pragma once
// Printing a report document onto pages: the report header once at the top
// of the first page, the page header at the top of every page, one detail
// band per row in the rows' order (a band that does not fit above the page
// footer starts the next page), the page footer at the foot of every page and
// the report footer after the last band. No rows still give one page.

#include "platform/report/Document.h"

#include <QPagedPaintDevice>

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

// Sets the device to the layout's paper, orientation and margins and paints
// every page. Returns the number of pages; throws ReportError when the
// document is not valid or the device cannot be painted on.
int render(const Document& document, QPagedPaintDevice& device);

} // namespace report
