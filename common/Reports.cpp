#include "common/Reports.h"

#include "platform/db/Db.h"
#include "platform/report/Preview.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"

void previewReport(QWidget* owner, const std::function<report::Document()>& build)
{
    try {
        report::Document document = [&] {
            ui::BusyCursor busy;
            return build();
        }();
        report::preview(document, owner);
    } catch (const db::DbError& error) {
        ui::message(error.description());
    } catch (const report::ReportError& error) {
        ui::message(error.description());
    }
}
