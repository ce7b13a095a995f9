#pragma once
// What a user waits for once a long list's rows are filled and read, as two
// cases of one list: the preview window painted with its first page, and the
// PDF of every page. The list is built once, untimed, as the list runner
// builds it before the preview opens (its fill and the reading of its rows
// are timed by the list's own case). The baselines draw the same texts
// plainly, in one font: the first page's texts painted on a page's image, and
// every page's texts written through QPdfWriter on the pages the list breaks
// into. A baseline's text is every caption and field value of each band
// (headings and rows), each where it prints, as the value reads: without the
// list's fonts, formats, fitting, alignment, backgrounds or rules.

#include "bench/Bench.h"
#include "reports/ListRunner.h"

namespace bench {

// Builds the list's definition on the company (its snapshot prepared).
using ListMaker = std::function<reports::ListDefinition(db::CompanyConnection&)>;

// The preview's first page: the window built, shown and painted. Both sides
// leave the number of pages the list breaks into.
Case firstPageCase(const QString& name, ListMaker make);

// Saving the document's PDF. Both sides leave the number of pages written.
Case pdfCase(const QString& name, ListMaker make);

} // namespace bench
