/*
 * Builds a report in a worker and then previews it, both steps under one error guard.
 */
#include "formkit/ReportPreview.h"

#include "formkit/Guarded.h"
#include "platform/report/Preview.h"
#include "platform/ui/Wait.h"

void previewReport(QWidget* owner, const std::function<report::Document()>& build)
{
    guarded(
        owner,
        [&] {
            // `build` runs off the GUI thread, so it must not touch widgets.
            report::Document document = ui::runInWorker(owner, ui::kListWait, build);
            report::preview(document, owner);
        },
        OnError::ShowDescription, Pointer::Unchanged);
}
