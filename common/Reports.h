#pragma once
// Showing a list report from a menu: the document is built under a busy
// cursor, then previewed; a database or report failure is shown as a message
// instead.

#include "platform/report/Document.h"

#include <functional>

class QWidget;

// Builds the document with `build` and previews it over `owner`.
void previewReport(QWidget* owner, const std::function<report::Document()>& build);

// Runs `work`; a database or report failure ends it and shows its description
// over `owner` (OK button, no title). False after a failure.
bool showingReportFailures(QWidget* owner, const std::function<void()>& work);
