#pragma once
// The opening of a company from the company choice, in a worker thread
// (ui::runInWorker): the link refresh, the connection and the index building
// run there while the windows stay painted, and an opening that lasts shows
// a progress window over the company choice that says which index of how
// many is being made ("索引を作成しています… 3 / 15").

#include "company/CompanyOpener.h"

class QWidget;

namespace company {

// CompanyOpener::open with the progress window over `opener`.
OpenOutcome openWithProgressWindow(QWidget* opener, const QString& folderName);

// The window's line while index `index` (from 1) of `count` is being made.
QString indexProgressLine(int index, int count);

} // namespace company
