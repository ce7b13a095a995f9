#include "formkit/Guarded.h"

#include "formkit/RecordForms.h"
#include "platform/db/Db.h"
#include "platform/report/Layout.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"

#include <optional>

namespace {

void showFailure(QWidget* owner, const QString& description, OnError policy, Pointer pointer)
{
    if (pointer == Pointer::Hourglass)
        ui::restoreCursor();
    if (policy == OnError::ShowChangeCancelled)
        showChangeCancelled(owner, description);
    else
        ui::message(description, {}, ui::Icon::None, ui::Buttons::Ok, owner);
}

} // namespace

bool guarded(QWidget* owner, const std::function<void()>& work, OnError policy)
{
    return guarded(owner, work, policy, Pointer::Hourglass);
}

bool guarded(QWidget* owner, const std::function<void()>& work, OnError policy, Pointer pointer)
{
    try {
        std::optional<ui::BusyCursor> busy;
        if (pointer == Pointer::Hourglass)
            busy.emplace();
        work();
        return true;
    } catch (const db::DbError& error) {
        showFailure(owner, error.description(), policy, pointer);
    } catch (const report::ReportError& error) {
        showFailure(owner, error.description(), policy, pointer);
    }
    return false;
}
