#pragma once
// What the print system answered to a print.

#include <QString>

namespace report {

// What to tell the user when the print system refused the last request
// that the calling thread made of it, the print of a job on `printer`: a
// printer's print hands the job over as its painter ends, on the painting
// thread, and the toolkit reads no answer. Empty when the print system took
// the job, or when no printer of the print system was used.
QString printSystemRefusal(const QString& printer);

} // namespace report
