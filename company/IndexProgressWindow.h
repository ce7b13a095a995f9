#pragma once
// The progress window of the index building on opening a company: the
// building runs in a worker thread (ui::runInWorker), and a building that
// lasts shows which index of how many is being made ("索引を作成しています…
// 3 / 15") over the company choice.

#include "company/IndexBuilding.h"

class QWidget;

namespace company {

// Runs `build`, the making of `count` indexes, as an IndexBuildRunner does,
// with the window over `opener`; rethrows what the building threw.
void buildWithProgressWindow(QWidget* opener, int count, const IndexBuild& build);

// The window's line while index `index` (from 1) of `count` is being made.
QString indexProgressLine(int index, int count);

} // namespace company
