#pragma once
// The dictionary exports of the evaluation menu: the element (viewpoint)
// dictionary and the competency dictionary, each flattened by one statement
// (one row per minor category or competency, its first 30 items side by side)
// and laid out as a worksheet: the title in A1, 34 headers in row 3, the rows
// from row 4.

#include "common/SheetExport.h"
#include "platform/db/Db.h"

#include <QString>

namespace workflow {

enum class Dictionary { Element, Competency };

// "評価要素ディクショナリ" or "コンピテンシーディクショナリ".
QString dictionaryTitle(Dictionary dictionary);

// The dictionary's worksheet, named after its title. Drops a work table Hsheet
// an interrupted export left. Throws db::DbError when the dictionary cannot be
// read.
sheets::Sheet dictionarySheet(db::CompanyConnection& conn, Dictionary dictionary);

} // namespace workflow
