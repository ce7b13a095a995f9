#pragma once
// The time-series rows of HHyou13 as a workbook: the title, the run's
// conditions, the chosen dates and the headings over one row per employee.
// Codes and rating words are text, dates are dates, scores and years are
// numbers, "評価なし" stays text; the columns of an empty slot stay blank.

#include "evaluation/history/HistoryStore.h"

namespace history {

// The name of the sheet and of the files it is written to.
inline const QString kWorkbookName = QStringLiteral("時系列評価結果");

// Writes the workbook at `path`. False, with the reason in *error, when it
// could not be written.
bool writeTimeSeriesWorkbook(db::CompanyConnection& conn, const Run& run, const QString& path, QString* error);

} // namespace history
