/*
 * Builds and previews reports, with database and report errors from either step shown as a message
 * over the owner. previewReport runs both steps through showingReportFailures and ignores its
 * answer.
 */
#include "common/Reports.h"

#include "platform/db/Db.h"
#include "platform/report/Preview.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"

void previewReport(QWidget* owner, const std::function<report::Document()>& build)
{
    showingReportFailures(owner, [&] {
        // The inner lambda limits the busy cursor to the build, so it is gone before the preview
        // opens.
        report::Document document = [&] {
            ui::BusyCursor busy;
            return build();
        }();
        report::preview(document, owner);
    });
}

bool showingReportFailures(QWidget* owner, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const db::DbError& error) {
        ui::message(error.description(), {}, ui::Icon::None, ui::Buttons::Ok, owner);
    } catch (const report::ReportError& error) {
        ui::message(error.description(), {}, ui::Icon::None, ui::Buttons::Ok, owner);
    }
    return false;
}
