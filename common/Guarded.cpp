/*
 * Runs work under a busy cursor and turns a database or report error into a message and false;
 * other exceptions reach the caller.
 */
#include "common/Guarded.h"

#include "common/RecordForms.h"
#include "platform/db/Db.h"
#include "platform/report/Layout.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"

namespace {

void showFailure(QWidget* owner, const QString& description, OnError policy)
{
    ui::restoreCursor();
    // Under ShowChangeCancelled the error's description is not passed on.
    if (policy == OnError::ShowChangeCancelled)
        showChangeCancelled();
    else
        ui::message(description, {}, ui::Icon::None, ui::Buttons::Ok, owner);
}

} // namespace

bool guarded(QWidget* owner, const std::function<void()>& work, OnError policy)
{
    try {
        // Declared inside the try block, so that unwinding destroys it before a handler shows its
        // message.
        ui::BusyCursor busy;
        work();
        return true;
    } catch (const db::DbError& error) {
        showFailure(owner, error.description(), policy);
    } catch (const report::ReportError& error) {
        showFailure(owner, error.description(), policy);
    }
    return false;
}
