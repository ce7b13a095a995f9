#include "formkit/Guarded.h"

#include "common/Shell.h"
#include "formkit/RecordForms.h"
#include "platform/db/Db.h"
#include "platform/report/Layout.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QDir>

#include <optional>

namespace {

void showFailure(QWidget* owner, const QString& description, OnError policy, Pointer pointer)
{
    // A form whose reading failed as it was made does not open.
    if (auto* form = owner ? qobject_cast<ui::Form*>(owner->window()) : nullptr)
        form->refuseOpening();
    if (pointer == Pointer::Hourglass)
        ui::restoreCursor();
    if (policy == OnError::ShowChangeCancelled)
        showChangeCancelled(owner, description);
    else
        ui::message(description, {}, ui::Icon::None, ui::Buttons::Ok, owner);
}

const ui::WaitText kDamageCheckWait{QStringLiteral("データの確認"),
                                    QStringLiteral("データベース ファイルを調べています。しばらくお待ちください。")};

// The error's description, and for a damaged page a statement of the open
// company found, the file it lies in, which the user restores from a backup:
// the engine names none, and the company's files are checked for it
// (seconds on a large evaluation file).
QString describe(QWidget* owner, const db::DbError& error)
{
    if (!error.damagedFile() || ui::waitRunning() || !shell::companyConnection().isOpen())
        return error.description();
    // A form that fails as it reads, before it shows, leaves the wait over
    // the window the user sees.
    QWidget* over = owner && owner->window()->isVisible() ? owner : nullptr;
    try {
        const QString file =
            ui::runInWorker(over, kDamageCheckWait, [] { return shell::companyConnection().damagedFile(); });
        if (!file.isEmpty())
            return error.description() + QStringLiteral("\nファイル: ") + QDir::toNativeSeparators(file);
    } catch (const db::DbError&) {
        // A check that cannot run leaves the error as the statement told it.
    }
    return error.description();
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
        showFailure(owner, describe(owner, error), policy, pointer);
    } catch (const report::ReportError& error) {
        showFailure(owner, error.description(), policy, pointer);
    }
    return false;
}
