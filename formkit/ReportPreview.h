#pragma once
// Showing a list report from a menu: the document is built in a worker while
// the windows wait (ui::runInWorker), then previewed with the normal pointer; a database or report
// failure is shown as the guarded handler shows it (formkit/Guarded.h).

#include "platform/report/Document.h"

#include <functional>

class QWidget;

// Builds the document with `build` and previews it over `owner`.
void previewReport(QWidget* owner, const std::function<report::Document()>& build);
