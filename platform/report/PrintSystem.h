#pragma once
// Printing on a printer of the print system: the job handed over whole or not
// at all, and what the print system answered to it.

#include "platform/report/Render.h"

#include <QString>

class QPrinter;

namespace report {

// What to tell the user when the print system refused the last request
// that the calling thread made of it, the print of a job on `printer`: a
// printer's print hands the job over as its painter ends, on the painting
// thread, and the toolkit reads no answer. Empty when the print system took
// the job, or when no printer of the print system was used.
QString printSystemRefusal(const QString& printer);

// Paints the pages of `order` on `printer`, a printer of the print system,
// telling `progress` of each page, and hands them over as one job. Where
// painting fails part of the way (the rows could not be read), the pages
// painted so far, which the printer hands over as its painter ends, are
// handed over held and withdrawn at once, so that nothing of the print comes
// out, and the failure is thrown on. Throws ReportError where the print
// system refused the job.
void printWhole(const Pages& pages, const PageOrder& order, QPrinter& printer, const PageProgress& progress);

} // namespace report
