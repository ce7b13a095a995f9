#pragma once
// The adjustment-group check list: every adjustment category shown at a
// reference date with its shown adjustment groups, as the preparation carried
// them into the date. The rows go through the work table HHyou07.

#include "reports/ListRunner.h"

#include <QDate>

namespace workflow {

// The list at `date`: HHyou07 is emptied and filled with one row per
// category and group code at the date, ordered by the codes as numbers; the
// category's name stands on its first row only.
reports::ListDefinition adjustmentGroupList(const QDate& date);

} // namespace workflow
