#pragma once
// The question before work on a company's files (backup, compaction).

#include <QString>

namespace company {

// Asks with Yes and No under `title`: when the company in `folderName` is the
// open one, `inUseQuestion` (whether to close it first), and on Yes closes it,
// so that no connection holds its files; otherwise `question`. True when the
// work may go on.
bool confirmFileWork(const QString& folderName, const QString& title, const QString& inUseQuestion,
                     const QString& question);

} // namespace company
