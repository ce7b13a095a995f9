#pragma once
// The report layouts of the check lists. They share one frame: the report
// header with the title (Label4), the subtitle (Label6) and a red no-data
// label "該当者はいません。" hidden as designed; a page header with the column
// headings and a rule; a detail band of 270 twips; the page number in the
// page footer. A run binds the fields, sets the captions, hides switched-off
// columns and shows the no-data label on a fresh copy.

#include "platform/report/Layout.h"

namespace reports {

report::Layout dataReportHHyou01Layout(); // list 01: sheet assignment
report::Layout dataReportHHyou02Layout(); // list 02: evaluators
report::Layout dataReportHHyou03Layout(); // list 03: element-group scores
report::Layout dataReportHHyou04Layout(); // list 04: element ratings
report::Layout dataReportHHyou05Layout(); // lists 05 and 07: adjustment assignment, combining methods
report::Layout dataReportHHyou14Layout(); // list 06: rating scales

} // namespace reports
